/*
 * Runs RegisterFileTypes against a made-up home and compares the files it leaves, mostly byte for
 * byte. The fixture points the XDG folders, HOME and PATH into a scratch folder, so the real
 * desktop settings stay untouched and no installed tool is found. A test that wants tools writes
 * small shell scripts that log their arguments. The working folder matters as well, because it
 * becomes part of the Exec lines; tests change it and TearDown goes back.
 */
#include "client/FileTypeRegistration.h"

#include "client/ProgramPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnvironment
{
public:
	// Keeps the name as a pointer, so it must outlive the object; the callers pass literals. The
	// old value is copied, because setenv may invalidate what getenv returned.
	ScopedEnvironment(const char* name, const std::string& value) : name_(name)
	{
		if (const char* old = getenv(name))
			old_ = old;
		setenv(name, value.c_str(), 1);
	}
	~ScopedEnvironment()
	{
		// A variable that was not set before is removed again, which is not the same as setting it
		// to an empty text.
		if (old_)
			setenv(name_, old_->c_str(), 1);
		else
			unsetenv(name_);
	}

private:
	const char* name_;
	std::optional<std::string> old_;
};

std::string Contents(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Cwd()
{
	// Given no buffer, getcwd allocates one of the right size, which the caller has to free.
	char* folder = getcwd(nullptr, 0);
	std::string text = folder;
	free(folder);
	return text;
}

class FileTypeRegistrationTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		char pattern[] = "/tmp/vantorel-xdg-XXXXXX";
		ASSERT_NE(mkdtemp(pattern), nullptr);
		root_ = pattern;
		data_ = root_ + "/data";
		config_ = root_ + "/config";
		bin_ = root_ + "/bin";
		// Only the tool folder is made here. The data and config folders stay missing, so
		// registration has to create them itself.
		std::filesystem::create_directory(bin_);
		startFolder_ = Cwd();
		environment_.emplace_back("XDG_DATA_HOME", data_);
		environment_.emplace_back("XDG_CONFIG_HOME", config_);
		environment_.emplace_back("HOME", root_ + "/home");
		environment_.emplace_back("PATH", bin_); // no XDG tools unless a test puts some there
	}
	void TearDown() override
	{
		// Leaves the scratch folder before it is deleted; otherwise the next test would start in a
		// working folder that no longer exists.
		ASSERT_EQ(chdir(startFolder_.c_str()), 0);
		environment_.clear();
		std::error_code ignored;
		std::filesystem::remove_all(root_, ignored);
	}

	// A stand-in tool that logs its arguments one per line and exits with status.
	void FakeTool(const std::string& name, int status)
	{
		std::string path = bin_ + "/" + name;
		// Brackets around each argument show where it begins and ends, so one argument with blanks
		// cannot pass for several. The script runs although PATH holds only bin_, since it names
		// /bin/sh in full and uses shell built-ins. The stream is closed at the end of the
		// statement, before the script can be started.
		std::ofstream(path) << "#!/bin/sh\necho \"" << name << "\" >> '" << root_ << "/tools.log'\n"
		                    << "for a in \"$@\"; do echo \"[$a]\" >> '" << root_ << "/tools.log'; done\n"
		                    << "exit " << status << "\n";
		chmod(path.c_str(), 0755);
	}

	// A missing file reads as an empty text here and in the two below.
	std::string FileEntry() const { return Contents(data_ + "/applications/vantorel.desktop"); }
	std::string LinkEntry() const { return Contents(data_ + "/applications/vantorel-vtsave.desktop"); }
	std::string Defaults() const { return Contents(config_ + "/mimeapps.list"); }

	std::string root_, data_, config_, bin_, startFolder_;
	// A list, because its elements stay where they are. A growing vector would copy them and
	// destroy the originals, whose destructors would put the old values back too early.
	std::list<ScopedEnvironment> environment_;
};

// Compared as one block, so the order of the lines counts.
const char kOurDefaults[] = "application/x-vantorel-save=vantorel.desktop;\n"
                            "application/x-vantorel-stamp=vantorel.desktop;\n"
                            "x-scheme-handler/vtsave=vantorel-vtsave.desktop;\n";

// Width and height from a PNG's header, or (0, 0) when the file is no PNG.
std::pair<int, int> PngSize(const std::string& bytes)
{
	// The 24 bytes are the signature (8), the chunk length (4), "IHDR" (4), the width at 16 and
	// the height at 20.
	if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
		return {0, 0};
	auto word = [&](size_t at) {
		// Big-endian, with each byte made unsigned first so that values from 0x80 up do not spread
		// their sign. The bytes 0, 0, 1, 0 give 1 << 8 = 256.
		return (int)((unsigned char)bytes[at] << 24 | (unsigned char)bytes[at + 1] << 16 |
		             (unsigned char)bytes[at + 2] << 8 | (unsigned char)bytes[at + 3]);
	};
	return {word(16), word(20)};
}

// The key=value lines of a desktop entry, without the keys named in skipped.
std::map<std::string, std::string> EntryKeys(const std::string& text, const std::set<std::string>& skipped)
{
	std::map<std::string, std::string> keys;
	std::stringstream lines(text);
	std::string line;
	while (std::getline(lines, line))
	{
		// Splits at the first "=", so a value may contain more of them. The "[Desktop Entry]"
		// heading has none and is left out.
		size_t equals = line.find('=');
		if (equals != std::string::npos && !skipped.count(line.substr(0, equals)))
			keys[line.substr(0, equals)] = line.substr(equals + 1);
	}
	return keys;
}

} // namespace

TEST_F(FileTypeRegistrationTest, WritesEntriesAndTypesWithoutTools)
{
	const std::string program = ProgramPath();
	// Taken before registering, as the Exec lines must name the folder the program was started
	// from.
	const std::string folder = Cwd();

	ASSERT_TRUE(RegisterFileTypes());

	// "ddir" comes first, so that a start from the menu, where %f is dropped, leaves "open" last.
	EXPECT_EQ(FileEntry(), "[Desktop Entry]\nType=Application\nName=Vantorel\nIcon=vantorel\n"
	                       "Exec=\"" + program + "\" ddir \"" + folder + "\" open %f\nTerminal=false\n"
	                       "GenericName=Particle Sandbox\n"
	                       "Comment=Draw with sand, water, fire and electronics and watch them interact\n"
	                       "Categories=Game;Simulation;\nKeywords=sandbox;particles;physics;powder;\n"
	                       "MimeType=application/x-vantorel-save;application/x-vantorel-stamp;\n"
	                       "StartupWMClass=vantorel\n");
	// Save links get an entry of their own with %u, since they arrive as a URL and not as a file;
	// NoDisplay keeps it out of the menu.
	EXPECT_EQ(LinkEntry(), "[Desktop Entry]\nType=Application\nName=Vantorel\nIcon=vantorel\n"
	                       "Exec=\"" + program + "\" ddir \"" + folder + "\" vtsave %u\nTerminal=false\n"
	                       "Comment=Opens Vantorel save links\nNoDisplay=true\nMimeType=x-scheme-handler/vtsave;\n"
	                       "StartupWMClass=vantorel\n");
	// The menu shows the same launcher as the package's; only how it starts the program differs.
	EXPECT_EQ(EntryKeys(FileEntry(), {"Exec", "MimeType"}),
	          EntryKeys(Contents(VANTOREL_SOURCE_DIR "/desktop/vantorel.desktop"), {"Exec", "TryExec", "MimeType"}));
	// The same types as the package installs.
	std::string types = Contents(data_ + "/mime/packages/vantorel.xml");
	EXPECT_EQ(types, Contents(VANTOREL_SOURCE_DIR "/desktop/vantorel.xml"));
	// The size in the folder name has to agree with the picture's own header.
	for (int size : {16, 32, 48, 64, 128, 256})
	{
		std::string icon = data_ + "/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/vantorel.png";
		EXPECT_EQ(PngSize(Contents(icon)), std::make_pair(size, size)) << icon;
	}
	// With no xdg-mime to be found, the defaults are written to the file directly.
	EXPECT_EQ(Defaults(), std::string("[Default Applications]\n") + kOurDefaults);

	// Registering again gives the same files.
	const std::string fileEntry = FileEntry(), defaults = Defaults();
	ASSERT_TRUE(RegisterFileTypes());
	EXPECT_EQ(FileEntry(), fileEntry);
	EXPECT_EQ(Contents(data_ + "/mime/packages/vantorel.xml"), types);
	EXPECT_EQ(Defaults(), defaults);
}

TEST_F(FileTypeRegistrationTest, KeepsOtherDefaults)
{
	std::filesystem::create_directories(config_);
	std::ofstream(config_ + "/mimeapps.list") << "[Added Associations]\ntext/plain=a.desktop;\n"
	                                             "[Default Applications]\ntext/html=b.desktop;\n"
	                                             "application/x-vantorel-save=old.desktop;\n";
	ASSERT_TRUE(RegisterFileTypes());

	// The old line for the save type is replaced, not doubled. The new lines go right below their
	// heading, and the other section and the other default are kept.
	EXPECT_EQ(Defaults(), std::string("[Added Associations]\ntext/plain=a.desktop;\n[Default Applications]\n") +
	                          kOurDefaults + "text/html=b.desktop;\n");
}

TEST_F(FileTypeRegistrationTest, UsesTheToolsWithPlainArguments)
{
	// A data folder a shell would expand: the tools must get it exactly as it is.
	data_ = root_ + "/data $(touch injected) 'x'";
	// Set on top of the fixture's value and undone when the test ends, before TearDown restores
	// the original. The data_ member has to change with it, because FileEntry reads from there.
	ScopedEnvironment data("XDG_DATA_HOME", data_);
	FakeTool("xdg-mime", 0);
	FakeTool("update-mime-database", 0);
	FakeTool("update-desktop-database", 0);
	ASSERT_EQ(chdir(root_.c_str()), 0);

	ASSERT_TRUE(RegisterFileTypes());

	// The databases are updated before the defaults are set, and xdg-mime is called once per
	// desktop entry with all of its types. The odd data folder must show up inside a single pair
	// of brackets.
	EXPECT_EQ(Contents(root_ + "/tools.log"), "update-mime-database\n[" + data_ + "/mime]\n"
	                                          "update-desktop-database\n[" + data_ + "/applications]\n"
	                                          "xdg-mime\n[default]\n[vantorel.desktop]\n[application/x-vantorel-save]\n"
	                                          "[application/x-vantorel-stamp]\n"
	                                          "xdg-mime\n[default]\n[vantorel-vtsave.desktop]\n[x-scheme-handler/vtsave]\n");
	EXPECT_FALSE(std::filesystem::exists(root_ + "/injected"));
	EXPECT_FALSE(FileEntry().empty());
	EXPECT_FALSE(std::filesystem::exists(config_ + "/mimeapps.list")); // xdg-mime did that part
}

TEST_F(FileTypeRegistrationTest, FailingToolFallsBackToWritingTheDefaults)
{
	FakeTool("xdg-mime", 1);

	// A failing xdg-mime and two absent update tools still count as success, because the files
	// themselves were written.
	ASSERT_TRUE(RegisterFileTypes());
	EXPECT_EQ(Defaults(), std::string("[Default Applications]\n") + kOurDefaults);
}

TEST_F(FileTypeRegistrationTest, ExecArgumentsAreEscaped)
{
	const std::string odd = root_ + "/we \"q\" $v %p \\b `c`";
	ASSERT_TRUE(std::filesystem::create_directory(odd));
	ASSERT_EQ(chdir(odd.c_str()), 0);

	ASSERT_TRUE(RegisterFileTypes());

	// Quoting rules of Exec first (\" \$ \\ \` and %%), then the string escape doubles backslashes.
	const std::string expected = "ddir \"" + root_ + "/we \\\\\"q\\\\\" \\\\$v %%p \\\\\\\\b \\\\`c\\\\`\" open %f\n";
	std::string entry = FileEntry();
	// Searches for the end of the Exec line only; the other keys are checked elsewhere.
	EXPECT_NE(entry.find(expected), std::string::npos) << entry;
}

TEST_F(FileTypeRegistrationTest, RefusesWhatCannotBeWrittenSafely)
{
	{
		SCOPED_TRACE("line break in the working folder");
		// Written as it is, this name would break the Exec line in two and add a second "Exec" key
		// to the entry.
		const std::string broken = root_ + "/two\nExec=lines";
		ASSERT_TRUE(std::filesystem::create_directory(broken));
		ASSERT_EQ(chdir(broken.c_str()), 0);
		EXPECT_FALSE(RegisterFileTypes());
		// The refusal comes before anything is written: not even the data folder exists.
		EXPECT_FALSE(std::filesystem::exists(data_));
		// Back to an ordinary folder, so that the next block can fail only for its own reason.
		ASSERT_EQ(chdir(root_.c_str()), 0);
	}
	{
		SCOPED_TRACE("data folder below a plain file");
		std::ofstream(root_ + "/plain") << "x";
		// Nothing can be created below a plain file, so making the data folder fails.
		ScopedEnvironment data("XDG_DATA_HOME", root_ + "/plain/data");
		EXPECT_FALSE(RegisterFileTypes());
	}
}
