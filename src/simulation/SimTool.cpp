/*
 * Each brush effect is a subclass whose constructor fills in its name, colour and description and
 * whose Perform changes one value of the world. Heat and cool act on the particle they are handed
 * and do nothing without one. The other four ignore the particle and write the cell that holds the
 * pixel, so x and y must lie on the field. BuildToolList makes one of each, in the order the TOOL_
 * constants index.
 */
#include "simulation/SimTool.h"
#include "simulation/Simulation.h"
#include "simulation/RuleHelpers.h"
#include "simulation/elements/ElementNumbers.h"

SimTool::SimTool() :
	Identifier("DEFAULT_TOOL_INVALID"), Name(""), Colour(0xFFFFFF), Description("NULL Tool, does NOTHING")
{
}

int SimTool::Perform(Simulation*, Particle*, int, int, float)
{
	return 0;
}

namespace
{
	// Pumps hold their set temperature, so the brush moves them slowly.
	float HeatStep(const Particle* particle, float strength)
	{
		// At strength 1 a pump moves by 0.1 degrees per call, other particles by 2.
		return (particle->type == PT_PUMP || particle->type == PT_GPMP) ? strength * 0.1f : strength * 2.0f;
	}

	void AddPressure(Simulation* sim, int x, int y, float amount)
	{
		float& p = sim->pv[y / CELL][x / CELL];
		// Pixels of one cell share this value, so their calls add up: sixteen at 0.05 each raise
		// it by 0.8.
		p = ClampPressure(p + amount);
	}
}

Tool_Heat::Tool_Heat()
{
	Identifier = "DEFAULT_TOOL_HEAT";
	Name = "HEAT";
	Colour = 0xFFDD00;
	Description = "Heats the targeted element.";
}

int Tool_Heat::Perform(Simulation*, Particle* particle, int, int, float strength)
{
	if (!particle)
		return 0;
	particle->temp = ClampTemp(particle->temp + HeatStep(particle, strength));
	return 1;
}

Tool_Cool::Tool_Cool()
{
	Identifier = "DEFAULT_TOOL_COOL";
	Name = "COOL";
	Colour = 0x00DDFF;
	Description = "Cools the targeted element.";
}

int Tool_Cool::Perform(Simulation*, Particle* particle, int, int, float strength)
{
	if (!particle)
		return 0;
	particle->temp = ClampTemp(particle->temp - HeatStep(particle, strength));
	return 1;
}

Tool_Air::Tool_Air()
{
	Identifier = "DEFAULT_TOOL_AIR";
	Name = "AIR";
	Colour = 0xFFFFFF;
	Description = "Air, creates airflow and pressure.";
}

int Tool_Air::Perform(Simulation* sim, Particle*, int x, int y, float strength)
{
	AddPressure(sim, x, y, strength * 0.05f);
	return 1;
}

Tool_Vac::Tool_Vac()
{
	Identifier = "DEFAULT_TOOL_VAC";
	Name = "VAC";
	Colour = 0x303030;
	Description = "Vacuum, reduces air pressure.";
}

int Tool_Vac::Perform(Simulation* sim, Particle*, int x, int y, float strength)
{
	AddPressure(sim, x, y, -strength * 0.05f);
	return 1;
}

Tool_PGrv::Tool_PGrv()
{
	Identifier = "DEFAULT_TOOL_PGRV";
	Name = "PGRV";
	Colour = 0xCCCCFF;
	Description = "Creates a short-lasting gravity well.";
}

int Tool_PGrv::Perform(Simulation* sim, Particle*, int x, int y, float strength)
{
	// Assigned, not added: repeated strokes hold the cell at strength * 5 instead of building up,
	// and the last gravity tool to write it wins.
	sim->gravmap[(y / CELL) * XCELLS + x / CELL] = strength * 5.0f;
	return 1;
}

Tool_NGrv::Tool_NGrv()
{
	Identifier = "DEFAULT_TOOL_NGRV";
	Name = "NGRV";
	Colour = 0xAACCFF;
	Description = "Creates a short-lasting negative gravity well.";
}

int Tool_NGrv::Perform(Simulation* sim, Particle*, int x, int y, float strength)
{
	sim->gravmap[(y / CELL) * XCELLS + x / CELL] = strength * -5.0f;
	return 1;
}

std::vector<std::unique_ptr<SimTool>> BuildToolList()
{
	std::vector<std::unique_ptr<SimTool>> tools;
	// Position is the tool's index, so a reordering here must be matched in the constants and a
	// new entry in SIM_TOOL_COUNT.
	tools.push_back(std::make_unique<Tool_Heat>());
	tools.push_back(std::make_unique<Tool_Cool>());
	tools.push_back(std::make_unique<Tool_Air>());
	tools.push_back(std::make_unique<Tool_Vac>());
	tools.push_back(std::make_unique<Tool_PGrv>());
	tools.push_back(std::make_unique<Tool_NGrv>());
	return tools;
}
