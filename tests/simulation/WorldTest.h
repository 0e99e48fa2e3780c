// A fresh world from a seeded generator, with the few helpers the stepping tests share.
#pragma once
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"

class WorldTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		SeedRand(1);
		sim.reset(new Simulation());
	}

	// Every test ends with the maps matching the particles as they do after a pass.
	void TearDown() override
	{
		if (sim)
		{
			EXPECT_EQ(sim->CheckMaps(true), "");
		}
	}

	void Step(int frames = 1)
	{
		for (int f = 0; f < frames; f++)
			sim->Update();
		EXPECT_EQ(sim->CheckMaps(true), "") << "after a step";
	}

	// Index of a live particle of the element within the box (inclusive), or -1.
	int Find(int type, int x0, int y0, int x1, int y1)
	{
		for (int i = 0; i <= sim->lastActiveIndex; i++)
		{
			const Particle& p = sim->parts[i];
			if (p.type == type && p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1)
				return i;
		}
		return -1;
	}

	// Live particles of the element.
	int Count(int type)
	{
		int n = 0;
		for (int i = 0; i <= sim->lastActiveIndex; i++)
			n += sim->parts[i].type == type ? 1 : 0;
		return n;
	}

	//-------------------------------------------------------------------------
	// Element tests: fresh worlds for tables of cases, held temperatures, and pictures (a
	// small block of the field as text, one string per row)
	//-------------------------------------------------------------------------

	// A world as SetUp makes it, for the next case of a table.
	void Reset()
	{
		SeedRand(1);
		sim.reset(new Simulation());
	}

	// Steps while particle i keeps its element, setting its temperature before every frame,
	// for at most maxFrames frames; returns the element it has then.
	int StepHeldAt(int i, float temp, int maxFrames)
	{
		const int start = sim->parts[i].type;
		for (int f = 0; f < maxFrames && sim->parts[i].type == start; f++)
		{
			sim->parts[i].temp = temp;
			Step();
		}
		return sim->parts[i].type;
	}

	// A particle made by force (slot selector -3), so that it may stand anywhere; its index.
	int MakeForced(int x, int y, int t)
	{
		const int i = sim->PartCreate(-3, x, y, t);
		EXPECT_GE(i, 0) << "element " << t << " at " << x << "," << y;
		return i;
	}

	// Runs the element rule of particle i once, as the pass would, with the pass's counts nt and
	// surroundSpace (none counted by default).
	int RunRule(int i, int nt = 0, int surroundSpace = 0)
	{
		Particle& p = sim->parts[i];
		const UpdateFunc rule = sim->elements[p.type].Update;
		EXPECT_NE(rule, nullptr);
		if (!rule)
			return 0;
		return rule(sim.get(), i, PixelOf(p.x), PixelOf(p.y), surroundSpace, nt, sim->parts, sim->pmap);
	}

	// The element each character of a picture stands for; '.' is always an empty pixel.
	using Legend = std::map<char, int>;

	// Creates the particles of a picture whose top-left pixel is (x0, y0), forced (slot
	// selector -3) so that a picture can put anything anywhere; '.' leaves a pixel alone.
	void Paint(int x0, int y0, const std::vector<std::string>& rows, const Legend& legend)
	{
		for (int r = 0; r < (int)rows.size(); r++)
			for (int c = 0; c < (int)rows[r].size(); c++)
			{
				const char ch = rows[r][c];
				if (ch == '.')
					continue;
				auto it = legend.find(ch);
				if (it == legend.end())
				{
					ADD_FAILURE() << "no element for '" << ch << "' in the picture";
					continue;
				}
				if (sim->PartCreate(-3, x0 + c, y0 + r, it->second) < 0)
					ADD_FAILURE() << "could not paint '" << ch << "' at " << x0 + c << "," << y0 + r;
			}
	}

	// '#' where the particle map holds a particle, '.' elsewhere.
	std::vector<std::string> Picture(int x0, int y0, int w, int h) const
	{
		std::vector<std::string> rows;
		for (int y = y0; y < y0 + h; y++)
		{
			std::string row;
			for (int x = x0; x < x0 + w; x++)
				row += sim->pmap[y][x] ? '#' : '.';
			rows.push_back(row);
		}
		return rows;
	}

	// The block in the legend's characters: the energy map's particle where there is one, else
	// the particle map's; '?' for an element the legend does not name.
	std::vector<std::string> Picture(int x0, int y0, int w, int h, const Legend& legend) const
	{
		std::vector<std::string> rows;
		for (int y = y0; y < y0 + h; y++)
		{
			std::string row;
			for (int x = x0; x < x0 + w; x++)
			{
				const int entry = sim->photons[y][x] ? sim->photons[y][x] : sim->pmap[y][x];
				char ch = entry ? '?' : '.';
				for (const auto& [key, element] : legend)
					if (entry && TYP(entry) == element)
						ch = key;
				row += ch;
			}
			rows.push_back(row);
		}
		return rows;
	}

	std::unique_ptr<Simulation> sim;
};
