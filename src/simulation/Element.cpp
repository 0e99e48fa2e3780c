/*
 * Supplies the neutral defaults of an element record, the tables that let outside code reach
 * element and particle fields by name, and two rules that elements share. The tables hold a name,
 * a storage type and a byte offset for each field, so a reader adds the offset to a record's
 * address and must access the field as the stated type. The default drawing rule derives its
 * effects from the element's property bits. The legacy rule switches on the particle's type and
 * changes it by random contact with neighbours or by the air pressure of its cell.
 */
#include "simulation/Element.h"
#include <cstddef>
#include <cstring>
#include <type_traits>
#include "graphics/RenderConstants.h"
#include "simulation/DrawingContext.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

// Transitions start at -1, which is neither an element number nor the 256 that hands the decision
// to a rule function, so setting a threshold alone names nothing to turn into. The default
// temperature of 273.15 is 0 degrees Celsius in kelvin.
Element::Element() :
	Identifier("DEFAULT_INVALID"),
	Name(""),
	Colour(0xFF00FF),
	Advection(0.0f),
	AirDrag(-0.0f),
	AirLoss(1.0f),
	Loss(1.0f),
	Collision(0.0f),
	Gravity(0.0f),
	Diffusion(0.0f),
	HotAir(0.0f),
	Falldown(0),
	Flammable(0),
	Explosive(0),
	Meltable(0),
	Hardness(30),
	MenuVisible(0),
	Enabled(0),
	Weight(50),
	MenuSection(SC_WALL),
	Temperature(273.15f),
	HeatConduct(128),
	Description("No description"),
	State(ST_SOLID),
	Properties(TYPE_SOLID),
	Update(nullptr),
	Graphics(&Element::DefaultGraphics),
	Create(nullptr),
	HeatTransition(nullptr),
	PressureTransition(nullptr),
	IconGenerator(nullptr),
	HighPressure(257.0f),
	HighPressureTransition(-1),
	LowPressure(-257.0f),
	LowPressureTransition(-1),
	HighTemperature(10000.0f),
	HighTemperatureTransition(-1),
	LowTemperature(-1.0f),
	LowTemperatureTransition(-1),
	TemperatureShift(PRESSURE_SHIFTS_NONE)
{
}

// Giving the record a virtual method, or fields under different access levels, makes the build
// stop here.
static_assert(std::is_standard_layout<Element>::value, "the property offsets need a standard-layout record");

std::vector<PropertyDescriptor> Element::GetPropertyList()
{
	// The type tag must match the field's real size: HeatConduct and State are single bytes, and a
	// 4-byte write through a wrong tag would spill into what follows them. Both spellings of the
	// colour lead to the same field.
	return {
		{ "Name", StructProperty_String, (int)offsetof(Element, Name) },
		{ "Colour", StructProperty_Colour, (int)offsetof(Element, Colour) },
		{ "Color", StructProperty_Colour, (int)offsetof(Element, Colour) },
		{ "MenuVisible", StructProperty_Integer, (int)offsetof(Element, MenuVisible) },
		{ "MenuSection", StructProperty_Integer, (int)offsetof(Element, MenuSection) },
		{ "Advection", StructProperty_Float, (int)offsetof(Element, Advection) },
		{ "AirDrag", StructProperty_Float, (int)offsetof(Element, AirDrag) },
		{ "AirLoss", StructProperty_Float, (int)offsetof(Element, AirLoss) },
		{ "Loss", StructProperty_Float, (int)offsetof(Element, Loss) },
		{ "Collision", StructProperty_Float, (int)offsetof(Element, Collision) },
		{ "Gravity", StructProperty_Float, (int)offsetof(Element, Gravity) },
		{ "Diffusion", StructProperty_Float, (int)offsetof(Element, Diffusion) },
		{ "HotAir", StructProperty_Float, (int)offsetof(Element, HotAir) },
		{ "Falldown", StructProperty_Integer, (int)offsetof(Element, Falldown) },
		{ "Flammable", StructProperty_Integer, (int)offsetof(Element, Flammable) },
		{ "Explosive", StructProperty_Integer, (int)offsetof(Element, Explosive) },
		{ "Meltable", StructProperty_Integer, (int)offsetof(Element, Meltable) },
		{ "Hardness", StructProperty_Integer, (int)offsetof(Element, Hardness) },
		{ "Weight", StructProperty_Integer, (int)offsetof(Element, Weight) },
		{ "Temperature", StructProperty_Float, (int)offsetof(Element, Temperature) },
		{ "HeatConduct", StructProperty_UChar, (int)offsetof(Element, HeatConduct) },
		{ "Description", StructProperty_String, (int)offsetof(Element, Description) },
		{ "State", StructProperty_Char, (int)offsetof(Element, State) },
		{ "Properties", StructProperty_Integer, (int)offsetof(Element, Properties) },
		{ "LowPressure", StructProperty_Float, (int)offsetof(Element, LowPressure) },
		{ "LowPressureTransition", StructProperty_Integer, (int)offsetof(Element, LowPressureTransition) },
		{ "HighPressure", StructProperty_Float, (int)offsetof(Element, HighPressure) },
		{ "HighPressureTransition", StructProperty_Integer, (int)offsetof(Element, HighPressureTransition) },
		{ "LowTemperature", StructProperty_Float, (int)offsetof(Element, LowTemperature) },
		{ "LowTemperatureTransition", StructProperty_Integer, (int)offsetof(Element, LowTemperatureTransition) },
		{ "HighTemperature", StructProperty_Float, (int)offsetof(Element, HighTemperature) },
		{ "HighTemperatureTransition", StructProperty_Integer, (int)offsetof(Element, HighTemperatureTransition) },
	};
}

std::vector<PropertyDescriptor> Particle::GetPropertyList()
{
	// The rows use only the four types that Simulation::FloodProperty writes, each filling 4
	// bytes.
	return {
		{ "type", StructProperty_ParticleType, (int)offsetof(Particle, type) },
		{ "life", StructProperty_ParticleType, (int)offsetof(Particle, life) },
		{ "ctype", StructProperty_ParticleType, (int)offsetof(Particle, ctype) },
		{ "x", StructProperty_Float, (int)offsetof(Particle, x) },
		{ "y", StructProperty_Float, (int)offsetof(Particle, y) },
		{ "vx", StructProperty_Float, (int)offsetof(Particle, vx) },
		{ "vy", StructProperty_Float, (int)offsetof(Particle, vy) },
		{ "temp", StructProperty_Float, (int)offsetof(Particle, temp) },
		{ "flags", StructProperty_UInteger, (int)offsetof(Particle, flags) },
		{ "tmp", StructProperty_Integer, (int)offsetof(Particle, tmp) },
		{ "tmp2", StructProperty_Integer, (int)offsetof(Particle, tmp2) },
		{ "dcolour", StructProperty_UInteger, (int)offsetof(Particle, dcolour) },
	};
}

int Element::DefaultGraphics(GRAPHICS_FUNC_ARGS)
{
	// The low 8 bits pick the record, which keeps the index within 0 to 255.
	const Element& element = ren->sim->elements[cpart->type & 0xFF];
	if (element.Properties & PROP_RADIOACTIVE)
		*pixel_mode |= PMODE_GLOW;
	if (element.Properties & TYPE_LIQUID)
		*pixel_mode |= PMODE_BLUR;
	// Gas is handled last because it clears the low 12 mode bits, including any that the tests
	// above set there. The fire colour is half the pixel colour, so a red of 200 gives a fire red
	// of 100.
	if (element.Properties & TYPE_GAS)
	{
		*pixel_mode &= ~0xFFF;
		*pixel_mode |= FIRE_BLEND | DECO_FIRE;
		*firer = *colr / 2;
		*fireg = *colg / 2;
		*fireb = *colb / 2;
		*firea = 125;
	}
	// The type is the only particle field read, which is what lets the answer be cached for the
	// element.
	return 1;
}

int Element::LegacyUpdate(UPDATE_FUNC_ARGS)
{
	// The type is read once, so the chosen case runs to its end even if the particle changes on
	// the way.
	const int t = parts[i].type;
	// Visits the occupied pixels among the 24 around the particle. Each visit rolls its own
	// chance, and the walk doesn't stop after a conversion, so a later neighbour can convert the
	// particle again.
	auto forNeighbours = [&](auto&& visit) {
		for (int dx = -2; dx <= 2; dx++)
			for (int dy = -2; dy <= 2; dy++)
			{
				if (!dx && !dy)
					continue;
				int nx = x + dx, ny = y + dy;
				if (nx < 0 || nx >= XRES || ny <= 0 || ny >= YRES)
					continue;
				int r = pmap[ny][nx];
				if (!r)
					continue;
				visit(ID(r), TYP(r), nx, ny);
			}
	};
	switch (t)
	{
	case PT_WTRV:
		forNeighbours([&](int r, int rt, int nx, int ny) {
			if (rt == PT_WATR || rt == PT_DSTW || rt == PT_SLTW)
			{
				// One chance in 1000 per neighbour: with all 24 pixels holding water, about 2.4
				// percent per call.
				if (Rand() % 1000 == 0)
				{
					sim->PartChangeType(i, x, y, PT_WATR);
					sim->PartChangeType(r, nx, ny, PT_WATR);
				}
			}
			else if (rt == PT_ICEI || rt == PT_SNOW)
			{
				if (Rand() % 1000 == 0)
				{
					sim->PartChangeType(i, x, y, PT_WATR);
					// This roll is nested in the first, so the neighbour melts in only about one
					// contact in a million.
					if (Rand() % 1000 == 0)
						sim->PartChangeType(r, nx, ny, PT_WATR);
				}
			}
		});
		// Tested after the neighbours, so high pressure overrides a change to PT_WATR made just
		// before.
		if (sim->pv[y / CELL][x / CELL] > 4.0f)
			sim->PartChangeType(i, x, y, PT_DSTW);
		break;
	case PT_WATR:
	case PT_DSTW:
		forNeighbours([&](int, int rt, int, int) {
			// Three burning neighbours give 1 - 0.9 x 0.9 x 0.9, about 27 percent per call.
			if ((rt == PT_FIRE || rt == PT_LAVA) && Rand() % 10 == 0)
				sim->PartChangeType(i, x, y, PT_WTRV);
		});
		break;
	case PT_SLTW:
		forNeighbours([&](int, int rt, int, int) {
			if ((rt == PT_FIRE || rt == PT_LAVA) && Rand() % 10 == 0)
			{
				// A quarter of the conversions leave salt and the rest steam; a later neighbour
				// that passes its roll decides anew.
				if (Rand() % 4 == 0)
					sim->PartChangeType(i, x, y, PT_SALT);
				else
					sim->PartChangeType(i, x, y, PT_WTRV);
			}
		});
		break;
	case PT_ICEI:
		forNeighbours([&](int r, int rt, int nx, int ny) {
			if ((rt == PT_WATR || rt == PT_DSTW) && Rand() % 1000 == 0)
			{
				sim->PartChangeType(i, x, y, PT_ICEI);
				sim->PartChangeType(r, nx, ny, PT_ICEI);
			}
		});
		break;
	case PT_SNOW:
		forNeighbours([&](int r, int rt, int nx, int ny) {
			if (rt == PT_WATR || rt == PT_DSTW)
			{
				if (Rand() % 1000 == 0)
				{
					sim->PartChangeType(i, x, y, PT_ICEI);
					sim->PartChangeType(r, nx, ny, PT_ICEI);
				}
				// Rolled separately from the freezing above and after it, so when both succeed the
				// particle ends as PT_WATR.
				if (Rand() % 1000 < 15)
					sim->PartChangeType(i, x, y, PT_WATR);
			}
		});
		break;
	case PT_OIL:
		// Oil turns to gas below -6 and gas turns back only above 6, so between the two limits
		// both keep their type and don't flicker.
		if (sim->pv[y / CELL][x / CELL] < -6.0f)
			sim->PartChangeType(i, x, y, PT_GAS);
		break;
	case PT_GAS:
		if (sim->pv[y / CELL][x / CELL] > 6.0f)
			sim->PartChangeType(i, x, y, PT_OIL);
		break;
	case PT_DESL:
		if (sim->pv[y / CELL][x / CELL] > 12.0f)
		{
			sim->PartChangeType(i, x, y, PT_FIRE);
			// Gives the fire a life of 120 to 169.
			parts[i].life = Rand() % 50 + 120;
		}
		break;
	default:
		break;
	}
	return 0;
}
