// Simulation tools: act on one pixel without creating particles. The simulation owns one of
// each, in the order heat, cool, air, vacuum, positive and negative gravity.
#pragma once
#include <memory>
#include <vector>

class Simulation;
struct Particle;

class SimTool
{
public:
	const char* Identifier;
	const char* Name;
	int Colour;
	const char* Description;

	SimTool();
	virtual ~SimTool() = default;
	// particle is the one at the pixel, or null. 1 when the tool acted.
	virtual int Perform(Simulation* sim, Particle* particle, int x, int y, float strength);
};

#define DECLARE_TOOL(name) \
	class Tool_##name : public SimTool \
	{ \
	public: \
		Tool_##name(); \
		int Perform(Simulation* sim, Particle* particle, int x, int y, float strength) override; \
	};

DECLARE_TOOL(Heat)
DECLARE_TOOL(Cool)
DECLARE_TOOL(Air)
DECLARE_TOOL(Vac)
DECLARE_TOOL(PGrv)
DECLARE_TOOL(NGrv)
#undef DECLARE_TOOL

constexpr int TOOL_HEAT = 0;
constexpr int TOOL_COOL = 1;
constexpr int TOOL_AIR = 2;
constexpr int TOOL_VAC = 3;
constexpr int TOOL_PGRV = 4;
constexpr int TOOL_NGRV = 5;
constexpr int SIM_TOOL_COUNT = 6; // the list length

std::vector<std::unique_ptr<SimTool>> BuildToolList();
