// The fixed, seeded scenes the benchmarks share, and the window of frames the step and frame
// benchmarks time.
#pragma once
#include <benchmark/benchmark.h>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace bench_scenes
{
	// Frames one iteration of a step or frame benchmark times, always from the scene as built:
	// the scenes burn, melt and fall, so a longer run would time another field.
	constexpr int kWindowFrames = 10;

	// Times body() for each frame of the window, after prepare() (untimed) sets the scene up
	// and returns its particle count; the counters give frames per second, the particles at the
	// start of the window and the time per particle and frame.
	template <typename Prepare, typename Body>
	void TimeWindow(benchmark::State& state, Prepare prepare, Body body)
	{
		double particles = 0;
		for (auto _ : state)
		{
			state.PauseTiming();
			particles = prepare();
			state.ResumeTiming();
			for (int f = 0; f < kWindowFrames; f++)
				body();
		}
		const double frames = (double)state.iterations() * kWindowFrames;
		state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
		state.counters["particles"] = particles;
		// Inverted rate of (frames x particles) / 1e9: nanoseconds per live particle per frame.
		if (particles)
			state.counters["ns_per_particle"] = benchmark::Counter(
				frames * particles * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
	}

	// The bottom rows of the live area, percent of its height, filled: the upper half of those
	// rows sand, the lower half water. At 100 % every pixel of the live area.
	inline void FillSandWaterShare(Simulation& sim, int percent)
	{
		const int bottom = YRES - CELL;
		const int top = bottom - (bottom - CELL) * percent / 100;
		const int middle = (top + bottom) / 2;
		for (int y = top; y < bottom; y++)
			for (int x = CELL; x < XRES - CELL; x++)
				sim.PartCreate(-3, x, y, y < middle ? PT_SAND : PT_WATR);
	}

	// Every pixel of the live area, top half sand and bottom half water.
	inline void FillSandWater(Simulation& sim)
	{
		FillSandWaterShare(sim, 100);
	}

	// The field as after long play: the same particles at the same places, but which used slot
	// holds which particle follows a seeded shuffle, so slot order no longer follows position.
	// Only used slots trade places, so the free list and the highest used slot stay as they
	// were; the map entries follow their particles. Not for fields with figures, whose records
	// keep their own slot numbers.
	inline void AgeSlots(Simulation& sim, std::uint64_t seed = 0x5eed)
	{
		std::vector<int> used;
		for (int i = 0; i <= sim.lastActiveIndex; i++)
			if (sim.parts[i].type)
				used.push_back(i);
		// A generator of our own (splitmix64): the world's generator is left alone, and the
		// shuffle is the same on every standard library.
		auto next = [&seed]() {
			std::uint64_t z = (seed += 0x9e3779b97f4a7c15ull);
			z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
			z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
			return z ^ (z >> 31);
		};
		std::vector<int> target(used);
		for (size_t k = target.size(); k > 1; k--)
			std::swap(target[k - 1], target[next() % k]);
		std::vector<int> slotOf(NPART, -1);
		std::vector<Particle> moved(used.size());
		for (size_t k = 0; k < used.size(); k++)
		{
			slotOf[used[k]] = target[k];
			moved[k] = sim.parts[used[k]];
		}
		for (size_t k = 0; k < used.size(); k++)
			sim.parts[target[k]] = moved[k];
		for (int y = 0; y < YRES; y++)
			for (int x = 0; x < XRES; x++)
			{
				for (int* entry : { &sim.pmap[y][x], &sim.photons[y][x] })
					if (*entry && slotOf[ID(*entry)] >= 0)
						*entry = PMAP(slotOf[ID(*entry)], TYP(*entry));
			}
	}

	// A scene, its slots then aged (AgeSlots).
	template <void (*Fill)(Simulation&)>
	void Aged(Simulation& sim)
	{
		Fill(sim);
		AgeSlots(sim);
	}

	// Sand over water (FillSandWater), aged.
	inline void FillSandWaterAged(Simulation& sim)
	{
		Aged<FillSandWater>(sim);
	}

	// A fixed mix of powders, liquids, gases, solids, hot and cold, filling the live area, with
	// ambient heat on.
	inline void FillMixed(Simulation& sim)
	{
		const int mix[] = { PT_SAND, PT_WATR, PT_GAS, PT_DMND, PT_OIL, PT_STNE, PT_SALT, PT_ICEI, PT_LAVA,
			PT_DUST, PT_METL, PT_WTRV, PT_GLAS, PT_CNCT, PT_SLTW, PT_BRCK };
		for (int y = CELL; y < YRES - CELL; y++)
			for (int x = CELL; x < XRES - CELL; x++)
			{
				int i = sim.PartCreate(-3, x, y, mix[((x / 8) * 7 + (y / 8) * 13) % 16]);
				if (i >= 0 && (x / 32 + y / 32) % 5 == 0)
					sim.parts[i].temp += 400.0f;
			}
		sim.aheat_enable = 1;
	}

	// Blocks of the reacting elements of matter filling the live area: flames and lava, forms of
	// water, acids and gases, plants and wood, metals and glass, with neutrons and photons.
	inline void FillMatter(Simulation& sim)
	{
		const int mix[] = { PT_FIRE, PT_WATR, PT_ICEI, PT_WTRV, PT_ACID, PT_CAUS, PT_O2, PT_H2, PT_GAS, PT_PLNT,
			PT_WOOD, PT_VINE, PT_IRON, PT_METL, PT_GLAS, PT_NEUT, PT_PHOT, PT_LAVA, PT_COAL, PT_SLTW, PT_SNOW,
			PT_OIL, PT_DSTW, PT_SAND };
		constexpr int kinds = (int)(sizeof(mix) / sizeof(mix[0]));
		for (int y = CELL; y < YRES - CELL; y++)
			for (int x = CELL; x < XRES - CELL; x++)
				sim.PartCreate(-3, x, y, mix[((x / 8) * 7 + (y / 8) * 11) % kinds]);
		sim.aheat_enable = 1;
	}

	// Circuits tiled over the live area in 16 x 16 blocks: rows of batteries feeding wires,
	// silicon, switches, semiconductors, instant conductor, wire automaton, ray emitters,
	// pistons and delays, each row kept apart from the next by a row of insulator.
	inline void FillCircuits(Simulation& sim)
	{
		constexpr int E = 0; // empty pixel
		static const int rows[8][16] = {
			{ PT_BTRY, PT_METL, PT_METL, PT_METL, PT_METL, PT_METL, PT_METL, PT_METL, PT_METL, PT_METL, PT_METL,
				PT_METL, PT_METL, PT_METL, PT_METL, PT_METL },
			{ PT_BTRY, PT_PSCN, PT_PSCN, PT_PSCN, PT_SWCH, PT_SWCH, PT_SWCH, PT_SWCH, PT_METL, PT_METL, PT_METL,
				PT_METL, PT_NSCN, PT_NSCN, PT_NSCN, PT_NSCN },
			{ PT_BTRY, PT_PSCN, PT_WIRE, PT_WIRE, PT_WIRE, PT_WIRE, PT_WIRE, PT_WIRE, PT_WIRE, PT_WIRE, PT_WIRE,
				PT_WIRE, PT_WIRE, PT_WIRE, PT_WIRE, PT_NSCN },
			{ PT_BTRY, PT_METL, PT_ARAY, E, E, E, E, E, E, E, PT_METL, PT_METL, PT_METL, PT_METL, PT_METL, PT_METL },
			{ PT_BTRY, PT_PSCN, PT_PSTN, E, E, E, PT_GLAS, PT_GLAS, PT_GLAS, E, E, E, E, E, E, PT_INSL },
			{ PT_BTRY, PT_METL, PT_METL, PT_METL, PT_NTCT, PT_NTCT, PT_NTCT, PT_NTCT, PT_PSCN, PT_PSCN, PT_PSCN,
				PT_PSCN, PT_PTCT, PT_PTCT, PT_PTCT, PT_PTCT },
			{ PT_BTRY, PT_PSCN, PT_INST, PT_INST, PT_INST, PT_INST, PT_INST, PT_INST, PT_INST, PT_INST, PT_INST,
				PT_INST, PT_INST, PT_INST, PT_NSCN, PT_NSCN },
			{ PT_BTRY, PT_PSCN, PT_DLAY, PT_DLAY, PT_DLAY, PT_NSCN, PT_METL, PT_METL, PT_METL, PT_METL, PT_METL,
				PT_METL, PT_METL, PT_METL, PT_METL, PT_METL },
		};
		for (int y = CELL; y < YRES - CELL; y++)
			for (int x = CELL; x < XRES - CELL; x++)
			{
				const int ly = y % 16;
				const int t = ly % 2 ? PT_INSL : rows[ly / 2][x % 16];
				if (t)
					sim.PartCreate(-3, x, y, t);
			}
		sim.aheat_enable = 1;
	}

	// Blocks of this world's volatile elements filling the live area: explosives beside fire and
	// cold flame, single lightning heads, cloners, converters, holes and voids, life, single TRON
	// heads, radioactive and exotic matter, shields fed by a battery, the bizarre liquid painting
	// with its decoration, anti-air dust; some blocks of plain matter and some left empty.
	inline void FillVolatile(Simulation& sim)
	{
		constexpr int E = 0; // an empty block
		const int mix[] = { PT_BANG, PT_SAND, PT_FIRE, PT_C5, PT_HFLM, PT_GUNP, PT_WATR, PT_LIGH, PT_CLNE,
			PT_BCLN, PT_CONV, E, PT_NBHL, PT_NWHL, PT_VOID, PT_LIFE, PT_TRON, E, PT_PLUT, PT_URAN, PT_DEUT,
			PT_ISOZ, PT_AMTR, PT_DUST, PT_SING, PT_WARP, PT_EXOT, PT_VIBR, PT_SHLD1, PT_BIZR, PT_ANAR, PT_FWRK };
		constexpr int kinds = (int)(sizeof(mix) / sizeof(mix[0]));
		for (int y = CELL; y < YRES - CELL; y++)
			for (int x = CELL; x < XRES - CELL; x++)
			{
				const int t = mix[((x / 8) * 7 + (y / 8) * 11) % kinds];
				const int bx = x % 8, by = y % 8;
				// Lightning and TRON as one head in the middle of an empty block.
				if (t == E || ((t == PT_LIGH || t == PT_TRON) && (bx != 4 || by != 4)))
					continue;
				// A shield block holds a battery with a metal pixel beside it, to spark it.
				const int kind = t != PT_SHLD1 || by != 4 ? t : bx == 3 ? PT_BTRY : bx == 4 ? PT_METL : t;
				const int i = sim.PartCreate(-3, x, y, kind);
				if (i < 0)
					continue;
				if (kind == PT_CONV)
					sim.parts[i].ctype = PT_WATR;
				else if (kind == PT_BIZR)
					sim.parts[i].dcolour = 0xFFFF2080;
			}
		sim.aheat_enable = 1;
	}
}
