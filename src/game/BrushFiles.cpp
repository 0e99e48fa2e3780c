#include "game/BrushFiles.h"
#include <sys/stat.h>
#include <cmath>
#include "client/Client.h"
#include "game/BitmapBrush.h"

namespace
{
	constexpr size_t kMaxBrushFileBytes = (size_t)kMaxBrushFileSide * kMaxBrushFileSide;

	// Size of the file as the folder lists it now; 0 when it cannot be asked.
	size_t ListedSize(const std::string& path)
	{
		struct stat info;
		if (stat(path.c_str(), &info) != 0 || info.st_size < 0)
			return 0;
		return (size_t)info.st_size;
	}

	void Skip(std::ostream& messages, const std::string& path, const char* reason)
	{
		messages << "Brushes: Skipping " << path << ". " << reason << std::endl;
	}
}

void LoadBrushFiles(std::vector<std::unique_ptr<Brush>>& brushes, const std::string& folder,
                    std::ostream& messages)
{
	for (const std::string& path : Client::DirectorySearch(folder, "", ".vtb"))
	{
		// Checked before reading so a huge file is never loaded, and after in case it grew.
		if (ListedSize(path) > kMaxBrushFileBytes)
		{
			Skip(messages, path, "Too large");
			continue;
		}
		const std::vector<char> bytes = Client::ReadFile(path);
		if (bytes.empty())
		{
			Skip(messages, path, "Could not open");
			continue;
		}
		if (bytes.size() > kMaxBrushFileBytes)
		{
			Skip(messages, path, "Too large");
			continue;
		}
		const int side = (int)std::sqrt((float)bytes.size());
		if ((size_t)side * side != bytes.size())
		{
			Skip(messages, path, "Invalid bitmap size");
			continue;
		}
		brushes.push_back(std::make_unique<BitmapBrush>(std::vector<unsigned char>(bytes.begin(), bytes.end()), side, side));
	}
}
