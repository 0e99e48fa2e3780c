#include "graphics/RenderConstants.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/SimulationConfig.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/Sparks.h"

Element_STOR::Element_STOR()
{
	Identifier = "DEFAULT_PT_STOR";
	Name = "STOR";
	Colour = 0x50DFDF;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Captures and stores a single particle. releases when charged with PSCN, also passes to PIPE.";
	State = ST_NONE;
	Properties = TYPE_SOLID | PROP_NOCTYPEDRAW;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_STOR::update;
	Graphics = &Element_STOR::graphics;
}

namespace
{
	// Takes particle n into the empty store: its element, temperature, life, tmp and ctype.
	void Capture(Simulation* sim, Particle& store, int n)
	{
		Particle& caught = sim->parts[n];
		if (caught.type == PT_SOAP)
			sim->Detach(n);
		store.tmp = caught.type;
		store.temp = caught.temp;
		store.tmp2 = caught.life;
		Element_PIPE::StoreLoadInt(store.pavg[0], caught.tmp);
		Element_PIPE::StoreLoadInt(store.pavg[1], caught.ctype);
		sim->PartKill(n);
	}

	// Puts the stored particle back beside the store, below first; the store keeps it when no
	// pixel takes it.
	void GiveOut(Simulation* sim, Particle& store, int x, int y)
	{
		// A stored element that is no element at all is never created.
		if (store.tmp <= 0 || store.tmp >= PT_NUM)
			return;
		for (int ry = 1; ry >= -1; ry--)
			for (int rx : { 0, 1, -1 })
			{
				const int np = sim->PartCreate(SLOT_NORMAL, x + rx, y + ry, store.tmp);
				if (np < 0)
					continue;
				Particle& made = sim->parts[np];
				made.temp = store.temp;
				made.life = store.tmp2;
				made.tmp = Element_PIPE::LoadInt(store.pavg[0]);
				made.ctype = Element_PIPE::LoadInt(store.pavg[1]);
				store.tmp = 0;
				store.life = 10;
				return;
			}
	}
}

// tmp holds the stored element (0 empty), life the frames before it may capture again, ctype
// the only element it takes (0 any). A fresh silicon spark lets the particle out.
int Element_STOR::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	if (self.life != 0 && self.tmp == 0)
		self.life = WrappingAdd(self.life, -1);
	ScanNeighbours(pmap, x, y, 2, [&](int, int, int r) {
		const int n = ID(r), t = TYP(r);
		if (self.tmp == 0)
		{
			if (self.life == 0 && t != PT_STOR && !(sim->elements[t].Properties & TYPE_SOLID) &&
				(self.ctype == 0 || self.ctype == t))
				Capture(sim, self, n);
			if (self.tmp == 0)
				return;
		}
		if (sparks::IsSparkIn(parts[n], sparks::Window::OneTo3) && parts[n].ctype == PT_PSCN)
			GiveOut(sim, self, x, y);
	});
	return 0;
}

int Element_STOR::graphics(GRAPHICS_FUNC_ARGS)
{
	if (cpart->tmp)
	{
		*pixel_mode |= PMODE_GLOW;
		*colr = 0x50;
		*colg = 0xDF;
		*colb = 0xDF;
	}
	else
	{
		*colr = 0x20;
		*colg = 0xAF;
		*colb = 0xAF;
	}
	return 0;
}
