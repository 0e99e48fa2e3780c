/*
 * Pins down the exact bytes and listing text the particle-program compiler emits for short
 * sources. Sources go through CompileSource, and the resulting image is compared with hex text
 * that Bytes turns into binary. An image is a 16-byte header, a macro table, a property table and
 * then the code, so a change in one instruction's size also moves table positions and lengths. The
 * remaining tests cover the limit on name length and the copy of the image written to disk.
 */
#include "CompileHelpers.h"

#include "particle_programs/CompileErrors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// Spaces and bars may stand between byte pairs but not inside one, because two characters are
// taken at a time. Pairs may also touch, which lets callers join strings without a separator.
std::vector<uint8_t> Bytes(const std::string& hex)
{
	std::vector<uint8_t> bytes;
	for (size_t at = 0; at < hex.size();)
	{
		if (hex[at] == ' ' || hex[at] == '|')
		{
			at++;
			continue;
		}
		bytes.push_back(uint8_t(std::stoi(hex.substr(at, 2), nullptr, 16)));
		at += 2;
	}
	return bytes;
}

} // namespace

TEST(Generator, SmallProgramsCompileToExactImagesAndListings)
{
	struct Case
	{
		const char* source;
		const char* image;   // hex, spaces and bars for reading
		const char* listing;
	};
	// The second program shows how the numbers hang together. Its code is four instructions of an
	// opcode byte and a four-byte operand, 20 bytes or 14 in hex. The operand of storeprop is at
	// byte 11, after two whole instructions and its own opcode, and that is the position in the
	// property entry. The entry takes 4 + 1 + 4 = 9 bytes: position, name length and "temp". The
	// operand itself stays 0 until the image is loaded. The return operand 12 is three parameters
	// of four bytes.
	const Case cases[] = {
		{"function f(integer i, integer x, integer y) end",
		 "51564D31 | 00000000 | 00000000 | 05000000 | 1A 0C000000",
		 ".f\n#declare i 0\n#declare x 4\n#declare y 8\nreturn 12\n"},
		{"function cool(integer i, integer x, integer y) i.temp = 0 end",
		 "51564D31 | 00000000 | 09000000 | 14000000 | 0B000000 04 74656D70 |"
		 " 02 00000000 | 00 00000000 | 12 00000000 | 1A 0C000000",
		 ".cool\n#declare i 0\n#declare x 4\n#declare y 8\nconst 0\nload i\nstoreprop temp\nreturn 12\n"},
		{"function grow(integer i, integer x, integer y) create(-1, x, y - 1, [default_pt_dust]) end",
		 "51564D31 | 14000000 | 00000000 | 21000000 | 16000000 0F 44454641554C545F50545F44555354 |"
		 " 02 FFFFFFFF | 00 04000000 | 00 08000000 | 02 01000000 | 07 | 02 00000000 | 0C | 04 | 1A 0C000000",
		 ".grow\n#declare i 0\n#declare x 4\n#declare y 8\nconst -1\nload x\nload y\nconst 1\nsub\n"
		 "const DEFAULT_PT_DUST\ncreate\ndiscard\nreturn 12\n"},
		// A forward jump is patched with the index of the instruction after its label.
		{"function f(particle p) if p < 1 then p.life = 3. end end",
		 "51564D31 | 00000000 | 09000000 | 23000000 | 1A000000 04 6C696665 |"
		 " 00 00000000 | 02 01000000 | 16 06000000 | 02 03000000 | 00 00000000 | 12 00000000 | 1A 04000000",
		 ".f\n#declare p 0\nload p\nconst 1\njumpge if_0_0\nconst 3.\nload p\nstoreprop life\n.if_0_0\n"
		 "return 4\nSetting placeholder at 11 with 6 forif_0_0\n"},
		// A block's variables follow the visible ones, and enter takes the block's final frame size.
		{"function f() neighbour n of 0 do integer k end end",
		 "51564D31 | 00000000 | 00000000 | 9C000000 |"
		 " 1B 1C000000 | 02 00000000 | 0F | 05 | 03 FFFFFFFF | 01 08000000 | 03 01000000 | 01 14000000 |"
		 " 05 | 03 FFFFFFFF | 05 | 01 04000000 | 01 0C000000 | 03 01000000 | 01 10000000 |"
		 " 00 04000000 | 00 10000000 | 18 1A000000 | 00 0C000000 | 01 04000000 | 00 08000000 | 03 01000000 |"
		 " 05 | 01 08000000 | 00 14000000 | 15 22000000 |"
		 " 00 04000000 | 00 08000000 | 0E | 01 00000000 |"
		 " 00 04000000 | 03 01000000 | 01 04000000 | 19 0F000000 | 1A 1C000000 | 1A 00000000",
		 ".f\n.neighbour_0_Start\n#declare n 0\n#declare neighbour_0_X 4\n#declare neighbour_0_Y 8\n"
		 "#declare neighbour_0_minX 12\n#declare neighbour_0_maxX 16\n#declare neighbour_0_maxY 20\n"
		 "enter #\nconst 0\ngetpos\nduplicate\ninc -1\nstore neighbour_0_Y\ninc 1\nstore neighbour_0_maxY\n"
		 "duplicate\ninc -1\nduplicate\nstore neighbour_0_X\nstore neighbour_0_minX\ninc 1\n"
		 "store neighbour_0_maxX\n.neighbour_0_Next\nload neighbour_0_X\nload neighbour_0_maxX\n"
		 "jumple neighbour_0_Begin\nload neighbour_0_minX\nstore neighbour_0_X\nload neighbour_0_Y\ninc 1\n"
		 "duplicate\nstore neighbour_0_Y\nload neighbour_0_maxY\njumpg neighbour_0_End\n"
		 ".neighbour_0_Begin\nload neighbour_0_X\nload neighbour_0_Y\ngetpart\nstore n\n#declare k 24\n"
		 ".neighbour_0_Step\nload neighbour_0_X\ninc 1\nstore neighbour_0_X\njump neighbour_0_Next\n"
		 ".neighbour_0_End\nreturn 28\nreturn 0\n"
		 "Setting placeholder at 70 with 26 forneighbour_0_Begin\n"
		 "Setting placeholder at 106 with 34 forneighbour_0_End\n"
		 "Setting placeholder at 142 with 15 forneighbour_0_Next\n"
		 "Setting value placeholder at 1 with 28\n"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.source);
		const Compiled compiled = CompileSource(c.source);
		EXPECT_EQ(compiled.image, Bytes(c.image));
		EXPECT_EQ(compiled.listing, c.listing);
	}
}

TEST(Generator, EmptyFunctionIsOneReturnOfNothing)
{
	// The bare "a" in g emits no code, so both bodies come down to their return: 0 bytes of
	// parameters for f and 4 for g.
	const Compiled compiled = CompileSource("function f() end function g(integer a) a end");
	EXPECT_EQ(compiled.image, Bytes("51564D31 00000000 00000000 0A000000 1A 00000000 1A 04000000"));
}

TEST(Generator, TablesKeepThePlaceholdersInTheOrderMade)
{
	// Neither table is sorted: B stays before A. The entry for life precedes tmp although tmp is
	// named first in the source, because the value is generated before the store into it. The
	// positions count from the start of the code, so B's operand is at 1 and A's at 27, or 1B in
	// hex.
	const Compiled compiled = CompileSource(
		"function f(particle p) p.tmp = [b] + p.life p.ctype = [a] end");
	EXPECT_EQ(compiled.image,
	          Bytes("51564D31 | 0C000000 | 1B000000 | 2E000000 |"
	                " 01000000 01 42 | 1B000000 01 41 |"
	                " 0B000000 04 6C696665 | 16000000 03 746D70 | 25000000 05 6374797065 |"
	                " 02 00000000 | 00 00000000 | 11 00000000 | 06 | 00 00000000 | 12 00000000 |"
	                " 02 00000000 | 00 00000000 | 12 00000000 | 1A 04000000"));
}

TEST(Generator, ConstantsReadAsDecimalIntegers)
{
	struct Case
	{
		const char* value;
		const char* operand;
	};
	// The fraction is cut off, not rounded, so 12.99 gives 12. Operands are stored low byte first,
	// which makes -7 read F9FFFFFF.
	const Case cases[] = {
		{"3.", "03000000"},
		{"12.99", "0C000000"},
		{"-7", "F9FFFFFF"},
		{"007", "07000000"},
		{"2147483647", "FFFFFF7F"},
		{"99999999999", "00000000"}, // out of range reads as 0
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.value);
		const Compiled compiled = CompileSource(std::string("function f(integer a) a = ") + c.value + " end");
		EXPECT_EQ(compiled.image, Bytes(std::string("51564D31 00000000 00000000 0F000000 02") + c.operand +
		                                "01 00000000 1A 04000000"));
	}
}

TEST(Generator, NamesLongerThanTheLengthFieldAreRefused)
{
	// An entry stores its name length in one byte, so 255 characters fit and the added "b" makes
	// 256. The three refused sources cover a property being stored, a property being loaded and a
	// macro.
	const std::string longest(255, 'a');
	EXPECT_NO_THROW(CompileSource("function f(particle p) p." + longest + " = 1 end"));
	EXPECT_NO_THROW(CompileSource("function f(particle p) p = [" + longest + "] end"));
	for (const std::string& source : {"function f(particle p) p." + longest + "b = 1 end",
	                                  "function f(particle p) p = p." + longest + "b end",
	                                  "function f(particle p) p = [" + longest + "b] end"})
	{
		SCOPED_TRACE(source.substr(0, 30));
		EXPECT_THROW(CompileSource(source), qim::compiler::NameTooLongException);
	}
}

TEST(Generator, FinishDumpsTheImageToItsFile)
{
	const std::string path = std::string(::testing::TempDir()) + "vantorel_dump_test.qvm";
	// Clearing a leftover from an earlier run means the bytes read back can only come from this
	// compile.
	std::remove(path.c_str());
	std::istringstream in("function f(integer i, integer x, integer y) i.temp = 0 end");
	std::ostringstream listing;
	qim::compiler::Parser parser(in, listing);
	parser.SetDumpPath(path);
	const std::vector<uint8_t> image = parser.Compile();
	// Binary mode matters: a text stream may translate bytes that look like line ends on some
	// platforms. The istreambuf_iterator below likewise keeps whitespace bytes, which
	// istream_iterator would skip.
	std::ifstream file(path, std::ios::binary);
	const std::vector<uint8_t> dumped{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
	EXPECT_EQ(dumped, image);
	std::remove(path.c_str());

	// A dump that cannot be written leaves the compile alone.
	std::istringstream again("function f() end");
	qim::compiler::Parser unwritable(again, listing);
	unwritable.SetDumpPath(std::string(::testing::TempDir()) + "no_such_folder/test.qvm");
	// The size is the 16-byte header plus one five-byte return.
	EXPECT_EQ(unwritable.Compile().size(), 21u);
}
