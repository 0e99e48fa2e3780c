#include "client/FileTypeRegistration.h"

#include "client/ProgramPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnvironment
{
public:
	ScopedEnvironment(const char* name, const std::string& value) : name_(name)
	{
		if (const char* old = getenv(name))
			old_ = old;
		setenv(name, value.c_str(), 1);
	}
	~ScopedEnvironment()
	{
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
		std::filesystem::create_directory(bin_);
		startFolder_ = Cwd();
		environment_.emplace_back("XDG_DATA_HOME", data_);
		environment_.emplace_back("XDG_CONFIG_HOME", config_);
		environment_.emplace_back("HOME", root_ + "/home");
		environment_.emplace_back("PATH", bin_); // no XDG tools unless a test puts some there
	}
	void TearDown() override
	{
		ASSERT_EQ(chdir(startFolder_.c_str()), 0);
		environment_.clear();
		std::error_code ignored;
		std::filesystem::remove_all(root_, ignored);
	}

	// A stand-in tool that logs its arguments one per line and exits with status.
	void FakeTool(const std::string& name, int status)
	{
		std::string path = bin_ + "/" + name;
		std::ofstream(path) << "#!/bin/sh\necho \"" << name << "\" >> '" << root_ << "/tools.log'\n"
		                    << "for a in \"$@\"; do echo \"[$a]\" >> '" << root_ << "/tools.log'; done\n"
		                    << "exit " << status << "\n";
		chmod(path.c_str(), 0755);
	}

	std::string FileEntry() const { return Contents(data_ + "/applications/vantorel.desktop"); }
	std::string LinkEntry() const { return Contents(data_ + "/applications/vantorel-vtsave.desktop"); }
	std::string Defaults() const { return Contents(config_ + "/mimeapps.list"); }

	std::string root_, data_, config_, bin_, startFolder_;
	std::list<ScopedEnvironment> environment_;
};

const char kOurDefaults[] = "application/x-vantorel-save=vantorel.desktop;\n"
                            "x-scheme-handler/vtsave=vantorel-vtsave.desktop;\n";

} // namespace

TEST_F(FileTypeRegistrationTest, WritesEntriesAndTypesWithoutTools)
{
	const std::string program = ProgramPath();
	const std::string folder = Cwd();

	ASSERT_TRUE(RegisterFileTypes());

	EXPECT_EQ(FileEntry(), "[Desktop Entry]\nType=Application\nName=Vantorel\nComment=Vantorel Save\n"
	                       "Exec=\"" + program + "\" open %f ddir \"" + folder + "\"\n"
	                       "MimeType=application/x-vantorel-save;\nNoDisplay=true\nTerminal=false\n");
	EXPECT_EQ(LinkEntry(), "[Desktop Entry]\nType=Application\nName=Vantorel\nComment=Vantorel Save\n"
	                       "Exec=\"" + program + "\" ddir \"" + folder + "\" vtsave %u\n"
	                       "MimeType=x-scheme-handler/vtsave;\nNoDisplay=true\nTerminal=false\n");
	std::string types = Contents(data_ + "/mime/packages/vantorel.xml");
	EXPECT_NE(types.find("<mime-type type=\"application/x-vantorel-save\">"), std::string::npos);
	EXPECT_NE(types.find("<glob pattern=\"*.qcs\"/>"), std::string::npos);
	EXPECT_NE(types.find("<glob pattern=\"*.stm\"/>"), std::string::npos);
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

	EXPECT_EQ(Defaults(), std::string("[Added Associations]\ntext/plain=a.desktop;\n[Default Applications]\n") +
	                          kOurDefaults + "text/html=b.desktop;\n");
}

TEST_F(FileTypeRegistrationTest, UsesTheToolsWithPlainArguments)
{
	// A data folder a shell would expand: the tools must get it exactly as it is.
	data_ = root_ + "/data $(touch injected) 'x'";
	ScopedEnvironment data("XDG_DATA_HOME", data_);
	FakeTool("xdg-mime", 0);
	FakeTool("update-mime-database", 0);
	FakeTool("update-desktop-database", 0);
	ASSERT_EQ(chdir(root_.c_str()), 0);

	ASSERT_TRUE(RegisterFileTypes());

	EXPECT_EQ(Contents(root_ + "/tools.log"), "update-mime-database\n[" + data_ + "/mime]\n"
	                                          "update-desktop-database\n[" + data_ + "/applications]\n"
	                                          "xdg-mime\n[default]\n[vantorel.desktop]\n[application/x-vantorel-save]\n"
	                                          "xdg-mime\n[default]\n[vantorel-vtsave.desktop]\n[x-scheme-handler/vtsave]\n");
	EXPECT_FALSE(std::filesystem::exists(root_ + "/injected"));
	EXPECT_FALSE(FileEntry().empty());
	EXPECT_FALSE(std::filesystem::exists(config_ + "/mimeapps.list")); // xdg-mime did that part
}

TEST_F(FileTypeRegistrationTest, FailingToolFallsBackToWritingTheDefaults)
{
	FakeTool("xdg-mime", 1);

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
	const std::string expected = "ddir \"" + root_ + "/we \\\\\"q\\\\\" \\\\$v %%p \\\\\\\\b \\\\`c\\\\`\"\n";
	std::string entry = FileEntry();
	EXPECT_NE(entry.find(expected), std::string::npos) << entry;
}

TEST_F(FileTypeRegistrationTest, RefusesWhatCannotBeWrittenSafely)
{
	{
		SCOPED_TRACE("line break in the working folder");
		const std::string broken = root_ + "/two\nExec=lines";
		ASSERT_TRUE(std::filesystem::create_directory(broken));
		ASSERT_EQ(chdir(broken.c_str()), 0);
		EXPECT_FALSE(RegisterFileTypes());
		EXPECT_FALSE(std::filesystem::exists(data_));
		ASSERT_EQ(chdir(root_.c_str()), 0);
	}
	{
		SCOPED_TRACE("data folder below a plain file");
		std::ofstream(root_ + "/plain") << "x";
		ScopedEnvironment data("XDG_DATA_HOME", root_ + "/plain/data");
		EXPECT_FALSE(RegisterFileTypes());
	}
}
