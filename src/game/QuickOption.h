// The small toggle buttons at the top of the game screen's right edge. An option knows its
// state (read from the model each time) and what pressing it does; views hang listeners on it
// to refresh their buttons. The model makes the six options and owns them.
#pragma once
#include <string>
#include <vector>

class GameModel;
class QuickOption;

class QuickOptionListener
{
public:
	virtual ~QuickOptionListener() = default;
	virtual void OnValueChanged(QuickOption* option) { (void)option; }
};

class QuickOption
{
public:
	enum Kind
	{
		Toggle = 0, // on or off; every option here
		Multi = 1,  // one of several choices; none uses it yet
	};

	QuickOption(const std::string& icon, const std::string& description, GameModel* model, int kind);
	virtual ~QuickOption() = default;
	QuickOption(const QuickOption&) = delete;
	QuickOption& operator=(const QuickOption&) = delete;

	virtual void Perform() {}
	virtual bool GetToggle() { return true; }
	virtual int GetMultiIndex() { return 0; }
	virtual int GetMultiCount() { return 0; }

	// Listeners are not owned and must outlive the option or be dropped with it.
	void AddListener(QuickOptionListener* listener) { listeners.push_back(listener); }
	// Tells every listener, in registration order.
	void Update();

	int GetKind() const { return kind; }
	std::string GetIcon() const { return icon; }
	std::string GetDescription() const { return description; }

protected:
	std::vector<QuickOptionListener*> listeners;
	GameModel* model; // outlives its options: it owns them
	int kind;
	std::string icon;        // one glyph
	std::string description; // the tool tip; may hold the font's colour codes
};
