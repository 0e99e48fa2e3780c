#include "client/FileTypeRegistration.h"
#include "client/FileHelpers.h"

#include "client/ProgramPath.h"
#include "graphics/ProgramIcon.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

const char kSaveType[] = "application/x-vantorel-save";
const char kStampType[] = "application/x-vantorel-stamp";
const char kLinkType[] = "x-scheme-handler/vtsave";
const char kFileEntry[] = "vantorel.desktop";
const char kLinkEntry[] = "vantorel-vtsave.desktop";

// A path with a control character could end a line of the files below and add lines of its
// own; no sane program or working folder has one, so such paths are refused.
bool HasControlCharacters(const std::string& text)
{
	for (unsigned char c : text)
		if (c < 0x20 || c == 0x7F)
			return true;
	return false;
}

// One Exec argument in double quotes, escaped for both levels a launcher undoes: the quoting
// rules of the Exec key, then the escapes of a desktop-file string value.
std::string ExecArgument(const std::string& text)
{
	std::string quoted = "\"";
	for (char c : text)
	{
		if (c == '"' || c == '`' || c == '$' || c == '\\')
			quoted += '\\';
		if (c == '%')
			quoted += '%'; // a literal percent sign is doubled so it is not taken as a field code
		quoted += c;
	}
	quoted += '"';
	std::string escaped;
	for (char c : quoted)
	{
		if (c == '\\')
			escaped += '\\';
		escaped += c;
	}
	return escaped;
}

bool MakeDirectories(const std::string& path)
{
	for (size_t at = 1; at <= path.size(); at++)
	{
		if (at < path.size() && path[at] != '/')
			continue;
		std::string prefix = path.substr(0, at);
		if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
			return false;
		struct stat info;
		if (stat(prefix.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
			return false;
	}
	return true;
}

// Writes to a neighbour first and renames it over the target, so that a reader never sees a
// half-written file.
bool WriteFile(const std::string& path, const char* bytes, size_t length)
{
	std::string temporary = path + ".new";
	{
		std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
		if (!out)
			return false;
		out.write(bytes, (std::streamsize)length);
		out.close();
		if (!out)
		{
			remove(temporary.c_str());
			return false;
		}
	}
	if (rename(temporary.c_str(), path.c_str()) != 0)
	{
		remove(temporary.c_str());
		return false;
	}
	return true;
}

bool WriteTextFile(const std::string& path, const std::string& text)
{
	return WriteFile(path, text.data(), text.size());
}

// A FIFO or device in its place reads as no file, without waiting on it.
bool ReadTextFile(const std::string& path, std::string& text)
{
	return ReadRegularFile(path, text) == RegularRead::Read;
}

std::string BaseFolder(const char* variable, const char* fallbackUnderHome)
{
	// Relative values are invalid by the XDG rules and are ignored.
	const char* value = getenv(variable);
	if (value && value[0] == '/')
		return value;
	const char* home = getenv("HOME");
	if (!home || home[0] != '/')
		return std::string();
	return std::string(home) + fallbackUnderHome;
}

// The full path of an executable named name in $PATH, or empty when none is installed.
std::string FindTool(const std::string& name)
{
	const char* path = getenv("PATH");
	if (!path)
		return std::string();
	std::stringstream folders(path);
	std::string folder;
	while (std::getline(folders, folder, ':'))
	{
		if (folder.empty() || folder[0] != '/')
			continue; // a relative PATH entry would run whatever lies in the working folder
		std::string candidate = folder + "/" + name;
		struct stat info;
		if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
			return candidate;
	}
	return std::string();
}

// Runs a tool with an argument vector (never through a shell) and waits for it. True when it
// exited with status 0.
bool RunTool(const std::string& tool, const std::vector<std::string>& arguments)
{
	std::vector<char*> argv;
	argv.push_back(const_cast<char*>(tool.c_str()));
	for (const std::string& argument : arguments)
		argv.push_back(const_cast<char*>(argument.c_str()));
	argv.push_back(nullptr);

	pid_t child = fork();
	if (child < 0)
		return false;
	if (child == 0)
	{
		execv(tool.c_str(), argv.data());
		_exit(127);
	}
	int status = 0;
	while (waitpid(child, &status, 0) < 0)
		if (errno != EINTR)
			return false;
	return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The lines both entries share around the ones of their own.
std::string DesktopEntry(const std::string& exec, const std::string& ownLines)
{
	return "[Desktop Entry]\nType=Application\nName=Vantorel\nIcon=vantorel\nExec=" + exec + "\nTerminal=false\n" +
	       ownLines + "StartupWMClass=vantorel\n";
}

// The menu's launcher, which also opens save and stamp files.
std::string MainEntry(const std::string& exec)
{
	return DesktopEntry(exec, std::string("GenericName=Particle Sandbox\n"
	                                      "Comment=Draw with sand, water, fire and electronics and watch them interact\n"
	                                      "Categories=Game;Simulation;\n"
	                                      "Keywords=sandbox;particles;physics;powder;\n"
	                                      "MimeType=") +
	                              kSaveType + ";" + kStampType + ";\n");
}

// Opens save links only; kept out of the menu.
std::string LinkEntry(const std::string& exec)
{
	return DesktopEntry(exec, std::string("Comment=Opens Vantorel save links\nNoDisplay=true\nMimeType=") + kLinkType + ";\n");
}

// Kept byte for byte the same as desktop/vantorel.xml, which the package installs (a test
// compares the two).
std::string MimePackage()
{
	std::string magic = "    <magic>\n"
	                    "      <match type=\"string\" value=\"ZRX\" offset=\"0\"/>\n"
	                    "      <match type=\"string\" value=\"QSv\" offset=\"0\"/>\n"
	                    "      <match type=\"string\" value=\"fuC\" offset=\"0\"/>\n"
	                    "    </magic>\n";
	auto type = [&](const char* name, const char* comment, const char* glob) {
		return std::string("  <mime-type type=\"") + name + "\">\n"
		       "    <comment>" + comment + "</comment>\n"
		       "    <icon name=\"vantorel\"/>\n" +
		       magic + "    <glob pattern=\"" + glob + "\"/>\n"
		       "  </mime-type>\n";
	};
	return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
	       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n" +
	       type(kSaveType, "Vantorel Save", "*.qcs") + type(kStampType, "Vantorel Stamp", "*.stm") + "</mime-info>\n";
}

// The icon at every hicolor size, so that Icon=vantorel shows without a system-wide install.
bool WriteIcons(const std::string& data)
{
	for (int size : ProgramIconSizes())
	{
		std::string folder = data + "/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
		std::vector<char> png = ProgramIconPNG(size);
		if (png.empty() || !MakeDirectories(folder) || !WriteFile(folder + "/vantorel.png", png.data(), png.size()))
			return false;
	}
	return true;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
	return text.compare(0, prefix.size(), prefix) == 0;
}

// Sets our two defaults in the [Default Applications] group of a mimeapps.list, keeping every
// other line as it was.
std::string MergeDefaults(const std::string& existing)
{
	const std::vector<std::string> types = {kSaveType, kStampType, kLinkType};
	const std::vector<std::string> ours = {types[0] + "=" + kFileEntry + ";", types[1] + "=" + kFileEntry + ";",
	                                       types[2] + "=" + kLinkEntry + ";"};
	std::vector<std::string> lines;
	std::stringstream in(existing);
	std::string line;
	while (std::getline(in, line))
		lines.push_back(line);

	std::vector<std::string> merged;
	bool inDefaults = false, placed = false;
	for (const std::string& current : lines)
	{
		if (!current.empty() && current[0] == '[')
		{
			inDefaults = current == "[Default Applications]";
			merged.push_back(current);
			if (inDefaults && !placed)
			{
				merged.insert(merged.end(), ours.begin(), ours.end());
				placed = true;
			}
			continue;
		}
		bool replaced = false;
		if (inDefaults)
			for (const std::string& type : types)
				replaced = replaced || StartsWith(current, type + "=");
		if (!replaced)
			merged.push_back(current);
	}
	if (!placed)
	{
		merged.push_back("[Default Applications]");
		merged.insert(merged.end(), ours.begin(), ours.end());
	}
	std::string text;
	for (const std::string& current : merged)
		text += current + "\n";
	return text;
}

bool SetDefaultsDirectly()
{
	std::string config = BaseFolder("XDG_CONFIG_HOME", "/.config");
	if (config.empty() || !MakeDirectories(config))
		return false;
	std::string path = config + "/mimeapps.list";
	std::string existing;
	ReadTextFile(path, existing); // a missing file starts empty
	return WriteTextFile(path, MergeDefaults(existing));
}

} // namespace

bool RegisterFileTypes()
{
	std::string program = ProgramPath();
	char* workingFolder = getcwd(nullptr, 0);
	std::string directory = workingFolder ? workingFolder : "";
	free(workingFolder);
	if (program.empty() || directory.empty() || HasControlCharacters(program) || HasControlCharacters(directory))
		return false;

	std::string data = BaseFolder("XDG_DATA_HOME", "/.local/share");
	if (data.empty())
		return false;
	std::string applications = data + "/applications";
	std::string packages = data + "/mime/packages";
	if (!MakeDirectories(applications) || !MakeDirectories(packages))
		return false;

	// "ddir" first: started from the menu, %f is dropped and "open" is left last, where it is
	// ignored, instead of taking "ddir" for the file to open.
	std::string start = ExecArgument(program) + " ddir " + ExecArgument(directory);
	if (!WriteTextFile(applications + "/" + kFileEntry, MainEntry(start + " open %f")) ||
	    !WriteTextFile(applications + "/" + kLinkEntry, LinkEntry(start + " vtsave %u")) ||
	    !WriteTextFile(packages + "/vantorel.xml", MimePackage()) || !WriteIcons(data))
		return false;

	// The caches only speed up lookups; the files above are the registration, so a cache tool
	// that fails does not fail it.
	std::string updateMime = FindTool("update-mime-database");
	if (!updateMime.empty())
		RunTool(updateMime, {data + "/mime"});
	std::string updateDesktop = FindTool("update-desktop-database");
	if (!updateDesktop.empty())
		RunTool(updateDesktop, {applications});

	std::string xdgMime = FindTool("xdg-mime");
	if (!xdgMime.empty() && RunTool(xdgMime, {"default", kFileEntry, kSaveType, kStampType}) &&
	    RunTool(xdgMime, {"default", kLinkEntry, kLinkType}))
		return true;
	return SetDefaultsDirectly();
}
