// The build's icon step: writes the window's own icon as FOLDER/<N>x<N>/apps/vantorel.png at
// every hicolor size, the tree that is installed under share/icons/hicolor.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>
#include "graphics/ProgramIcon.h"

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
		return 2;
	}
	for (int size : ProgramIconSizes())
	{
		const std::string name = std::to_string(size) + "x" + std::to_string(size);
		const std::filesystem::path folder = std::filesystem::path(argv[1]) / name / "apps";
		std::error_code error;
		std::filesystem::create_directories(folder, error);
		const std::vector<char> png = ProgramIconPNG(size);
		std::ofstream out(folder / "vantorel.png", std::ios::binary | std::ios::trunc);
		out.write(png.data(), (std::streamsize)png.size());
		out.close();
		if (png.empty() || !out)
		{
			std::fprintf(stderr, "%s: cannot write the %s icon in %s\n", argv[0], name.c_str(), folder.c_str());
			return 1;
		}
	}
	return 0;
}
