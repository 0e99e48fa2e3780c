/*
 * Connects each toggle to the state it shows. The options keep no copy of that state: GetToggle
 * reads it afresh, so a change made elsewhere shows at the next call. Perform flips it, either
 * directly in the simulation, renderer or gravity object, or through the model's setters. No
 * Perform here calls Update, so listeners are told when other code calls it.
 */
#include "game/QuickOptions.h"
#include "game/GameModel.h"
#include "renderer/Renderer.h"
#include "simulation/Gravity.h"
#include "simulation/Simulation.h"

QuickOption::QuickOption(const std::string& icon, const std::string& description, GameModel* model, int kind) :
	model(model), kind(kind), icon(icon), description(description)
{
}

void QuickOption::Update()
{
	// A listener must not add another one to this option during the call, since growing the vector
	// would invalidate the loop.
	for (QuickOptionListener* listener : listeners)
		listener->OnValueChanged(this);
}

// The key hints in the tool tips are drawn grey: "\bg" is byte 8 then 'g', the font's grey.

SandEffectOption::SandEffectOption(GameModel* model) : QuickOption("P", "Sand effect", model, Toggle) {}

bool SandEffectOption::GetToggle()
{
	return model->GetSimulation()->prettyPowders != 0;
}

void SandEffectOption::Perform()
{
	Simulation* sim = model->GetSimulation();
	// The negation yields 0 or 1, so any non-zero setting is switched to 0.
	sim->prettyPowders = !sim->prettyPowders;
}

DrawGravOption::DrawGravOption(GameModel* model) : QuickOption("G", "Draw gravity field \bg(ctrl+g)", model, Toggle) {}

bool DrawGravOption::GetToggle()
{
	return model->GetRenderer()->gravityFieldEnabled;
}

void DrawGravOption::Perform()
{
	Renderer* renderer = model->GetRenderer();
	renderer->gravityFieldEnabled = !renderer->gravityFieldEnabled;
	// Read after the flip, so the tip names the new state.
	model->SetInfoTip(renderer->gravityFieldEnabled ? "Gravity Grid: On" : "Gravity Grid: Off");
}

DecorationsOption::DecorationsOption(GameModel* model) :
	QuickOption("D", "Draw decorations \bg(ctrl+b)", model, Toggle)
{
}

bool DecorationsOption::GetToggle()
{
	return model->GetDecoration();
}

void DecorationsOption::Perform()
{
	model->SetDecoration(!model->GetDecoration());
}

NGravityOption::NGravityOption(GameModel* model) : QuickOption("N", "Newtonian Gravity \bg(n)", model, Toggle) {}

bool NGravityOption::GetToggle()
{
	return model->GetSimulation()->grav->IsEnabled();
}

void NGravityOption::Perform()
{
	Gravity& gravity = *model->GetSimulation()->grav;
	// Gravity is switched through Start and Stop rather than by a flag, so the current state
	// decides which one to call.
	if (gravity.IsEnabled())
	{
		gravity.Stop();
		model->SetInfoTip("Newtonian Gravity: Off");
	}
	else
	{
		gravity.Start();
		model->SetInfoTip("Newtonian Gravity: On");
	}
}

AHeatOption::AHeatOption(GameModel* model) : QuickOption("A", "Ambient heat \bg(u)", model, Toggle) {}

bool AHeatOption::GetToggle()
{
	return model->GetAmbientHeat();
}

void AHeatOption::Perform()
{
	model->SetAmbientHeat(!model->GetAmbientHeat());
}

ConsoleShowOption::ConsoleShowOption(GameModel* model, std::function<void()> showConsole) :
	QuickOption("C", "Show Console \bg(~)", model, Toggle), showConsole(std::move(showConsole))
{
}

void ConsoleShowOption::Perform()
{
	// Calling an empty std::function would throw.
	if (showConsole)
		showConsole();
}
