// The six quick options, in the order the model lists them: powder colour effect, gravity
// field display, decoration layer, Newtonian gravity, ambient heat, and the console.
#pragma once
#include <functional>
#include "game/QuickOption.h"

class SandEffectOption : public QuickOption
{
public:
	explicit SandEffectOption(GameModel* model);
	bool GetToggle() override;
	void Perform() override;
};

class DrawGravOption : public QuickOption
{
public:
	explicit DrawGravOption(GameModel* model);
	bool GetToggle() override;
	void Perform() override;
};

class DecorationsOption : public QuickOption
{
public:
	explicit DecorationsOption(GameModel* model);
	bool GetToggle() override;
	void Perform() override;
};

class NGravityOption : public QuickOption
{
public:
	explicit NGravityOption(GameModel* model);
	bool GetToggle() override;
	void Perform() override;
};

class AHeatOption : public QuickOption
{
public:
	explicit AHeatOption(GameModel* model);
	bool GetToggle() override;
	void Perform() override;
};

// Never shown as pressed; pressing it asks whoever built the options to open the console.
class ConsoleShowOption : public QuickOption
{
public:
	ConsoleShowOption(GameModel* model, std::function<void()> showConsole);
	bool GetToggle() override { return false; }
	void Perform() override;

private:
	std::function<void()> showConsole; // may be empty: nothing happens then
};
