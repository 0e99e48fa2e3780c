// Program entry. Until the window exists this only reports what it is.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
	for (int i = 1; i < argc; i++)
		if (!std::strcmp(argv[i], "--version"))
		{
			std::printf("Vantorel 0.1.0\n");
			return 0;
		}
	std::printf("Vantorel 0.1.0: the interactive window is not built yet.\n");
	return 0;
}
