// Writes the seeds of the fuzz corpus that give the world and program targets something to run:
// small scenes built here and written by our own writer, and small particle programs as source
// and as the images our compiler makes of them. Usage: make_seeds DIRECTORY
// The scenes are whole saves, so both save targets read them as they are (SaveInput.h, mode 0).
#include <cstdio>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>
#include "particle_programs/Parser.h"
#include "save/GameSave.h"
#include "save/WorldIO.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

namespace
{
	// Every element once, three pixels apart, over a floor of wall cells.
	void EveryElement(Simulation& sim)
	{
		int n = 0;
		for (int t = 1; t < sim.elementsDefined; t++)
		{
			if (!sim.elements[t].Enabled)
				continue;
			sim.PartCreate(-1, 8 + (n % 16) * 3, 8 + (n / 16) * 3, t);
			n++;
		}
		for (int cx = 1; cx < 15; cx++)
			sim.wallMap[14][cx] = WL_WALL;
	}

	// Each wall type in a row of cells under sand and water, a fan that blows, signs of every kind.
	void WallsAndSigns(Simulation& sim)
	{
		for (int w = 1; w < UI_WALLCOUNT; w++)
		{
			sim.wallMap[10][w] = (unsigned char)w;
			for (int x = w * CELL; x < w * CELL + CELL; x++)
			{
				sim.PartCreate(-1, x, 30, PT_SAND);
				sim.PartCreate(-1, x, 33, PT_WATR);
			}
		}
		sim.fanVelocityX[10][WL_FAN] = 0.5f;
		sim.fanVelocityY[10][WL_FAN] = -0.25f;
		sim.signs.push_back(Sign("plain", 10, 10, Sign::Left));
		sim.signs.push_back(Sign("{p}", 30, 50, Sign::Middle));
		sim.signs.push_back(Sign("{t}", 32, 33, Sign::Right));
		sim.signs.push_back(Sign("{c:123|link}", 5, 60, Sign::Left));
	}

	// Light at the top-left corner: glass, a filter, scanners, metal, and fast photons heading
	// for the edge beside a wall cell.
	void LightAtTheEdge(Simulation& sim)
	{
		sim.wallMap[2][1] = WL_WALL;
		for (int y = 20; y < 28; y++)
			for (int x = 20; x < 28; x++)
				sim.PartCreate(-1, x, y, PT_GLAS);
		sim.PartCreate(-1, 30, 24, PT_FILT);
		sim.PartCreate(-1, 12, 30, PT_PSCN);
		sim.PartCreate(-1, 13, 30, PT_NSCN);
		sim.PartCreate(-1, 14, 40, PT_BMTL);
		const float velocities[][2] = { { -8.0f, 0.0f }, { -8.0f, -8.0f }, { 0.0f, -8.0f }, { 5.0f, 3.0f } };
		int k = 0;
		for (auto& v : velocities)
		{
			int p = sim.PartCreate(-1, 8 + k, 10 + 2 * k, PT_PHOT);
			if (p >= 0)
			{
				sim.parts[p].vx = v[0];
				sim.parts[p].vy = v[1];
			}
			k++;
		}
		sim.PartCreate(-1, 40, 10, PT_NEUT);
		sim.PartCreate(-1, 41, 12, PT_PLUT);
	}

	// Both players, fighters, spawn points, soap and a portal pair.
	void Figures(Simulation& sim)
	{
		sim.PartCreate(-1, 10, 20, PT_STKM);
		sim.PartCreate(-1, 20, 20, PT_STKM2);
		for (int k = 0; k < 3; k++)
			sim.PartCreate(-1, 30 + 6 * k, 20, PT_FIGH);
		sim.PartCreate(-1, 10, 40, PT_SPAWN);
		sim.PartCreate(-1, 20, 40, PT_SPAWN2);
		for (int x = 10; x < 20; x++)
			sim.PartCreate(-1, x, 50, PT_SOAP);
		sim.PartCreate(-1, 40, 50, PT_PRTI);
		sim.PartCreate(-1, 50, 50, PT_PRTO);
		for (int cx = 1; cx < 15; cx++)
			sim.wallMap[6][cx] = WL_WALL;
	}

	struct Scene
	{
		const char* name;
		void (*build)(Simulation&);
	};

	// Between them every statement, action and operator of the language, neighbour loops one
	// inside another with break and continue, and a second function.
	struct Program
	{
		const char* name;
		const char* source;
	};
	const Program programs[] = {
		{ "program-cool", "function cool(integer i, integer x, integer y) i.temp = 0 end\n" },
		{ "program-grow",
		  "function grow(integer i, integer x, integer y)\n"
		  "  create(-1, x, y - 1, [default_pt_dust])\n"
		  "end\n" },
		{ "program-branches",
		  "function f(integer i, integer x, integer y)\n"
		  "  integer k\n"
		  "  if x > 104 then kill(i)\n"
		  "  elseif y < 105 then k = create(-1, x + 1, y, [default_pt_watr]) i.tmp = k\n"
		  "  else i.life = i.life - 1 end\n"
		  "end\n" },
		{ "program-neighbours",
		  "function f(integer i, integer x, integer y)\n"
		  "  neighbour n of i do\n"
		  "    if n == -1 then continue end\n"
		  "    neighbour m of n do\n"
		  "      if m != i then m.tmp2 = m.tmp2 + 1 end\n"
		  "      if m == n then break end\n"
		  "    end\n"
		  "    n.ctype = i\n"
		  "  end\n"
		  "end\n" },
		{ "program-arithmetic",
		  "function f(integer i, integer x, integer y)\n"
		  "  integer a, b\n"
		  "  a = (x * 3 - y) / 2 + -(y - x)\n"
		  "  b = abs(a, transform(i, 5)) // calls give 0\n"
		  "  if a >= b then i.dcolour = a * 65536 + b end\n"
		  "  if a <= 0 then i.vx = 0 end\n"
		  "end\n"
		  "function g(particle p) p.flags = 1 end\n" },
	};

	bool WriteFile(const std::string& path, const void* bytes, size_t size)
	{
		FILE* out = std::fopen(path.c_str(), "wb");
		bool written = out && size && std::fwrite(bytes, 1, size, out) == size;
		if (out && std::fclose(out))
			written = false;
		if (!written)
			std::fprintf(stderr, "cannot write %s\n", path.c_str());
		return written;
	}

	// Each program as its source ("program-NAME") and its image ("program-NAME-image").
	bool WritePrograms(const std::string& folder)
	{
		for (const Program& program : programs)
		{
			std::istringstream source(program.source);
			std::ostream quiet(nullptr);
			qim::compiler::Parser parser(source, quiet);
			parser.SetDumpPath("");
			const std::vector<uint8_t> image = parser.Compile();
			const std::string path = folder + "/" + program.name;
			if (!WriteFile(path, program.source, std::string(program.source).size()) ||
			    !WriteFile(path + "-image", image.data(), image.size()))
				return false;
		}
		return true;
	}
}

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
		return 2;
	}
	const Scene scenes[] = {
		{ "world-every-element", EveryElement },
		{ "world-walls-and-signs", WallsAndSigns },
		{ "world-light-at-the-edge", LightAtTheEdge },
		{ "world-figures", Figures },
	};
	std::unique_ptr<Simulation> sim(new Simulation());
	for (const Scene& scene : scenes)
	{
		SeedRand(1);
		sim->ClearSim();
		sim->player.spwn = sim->player2.spwn = 0;
		scene.build(*sim);
		std::unique_ptr<GameSave> save(SaveArea(*sim, 0, 0, 63, 63));
		const std::vector<char> bytes = save->Serialise();
		if (!WriteFile(std::string(argv[1]) + "/" + scene.name, bytes.data(), bytes.size()))
			return 1;
	}
	return WritePrograms(argv[1]) ? 0 : 1;
}
