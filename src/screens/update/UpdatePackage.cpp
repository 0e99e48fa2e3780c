/*
 * Turns a downloaded package into the bytes of the program file, checking size, magic and
 * announced length before anything is decompressed. Each failure leaves the program empty and a
 * reason in error.
 */
#include "screens/update/UpdatePackage.h"

#include <bzlib.h>
#include <new>

namespace
{

constexpr size_t kHeaderBytes = 8;
constexpr size_t kShortestPackage = 16;

uint32_t ReadLittleEndian32(const char* bytes)
{
	// Read as unsigned because plain char may be signed, and a byte of 0x80 or more would then
	// spread its sign over the higher bits. Bytes 00 00 10 00 give 0x10 << 16 = 1048576.
	const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes);
	return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

} // namespace

bool UnpackUpdatePackage(const char* body, size_t length, std::vector<char>& program, std::string& error)
{
	program.clear();
	// Comes first, since the magic and length reads below need 8 bytes and length - kHeaderBytes
	// must not wrap round.
	if (length < kShortestPackage)
	{
		error = "Unsufficient data, got " + std::to_string(length) + " bytes";
		return false;
	}
	if (body[0] != 'B' || body[1] != 'u' || body[2] != 'T' || body[3] != 'T')
	{
		error = "Invalid update format";
		return false;
	}
	const uint32_t announced = ReadLittleEndian32(body + 4);
	const std::string allocationError =
		"Unable to allocate " + std::to_string(announced) + " bytes of memory for decompression";
	// Checked before the resize, so a false length cannot claim the memory; exactly 256 MiB still
	// passes.
	if (announced > kMaxUpdateProgramBytes)
	{
		error = allocationError;
		return false;
	}
	try
	{
		program.resize(announced);
	}
	catch (const std::bad_alloc&)
	{
		error = allocationError;
		return false;
	}

	char none = 0; // bzip2 refuses a null output even for no bytes
	// Goes in as the room available and comes out as the bytes written. With 100 announced, a
	// stream of 120 fails with BZ_OUTBUFF_FULL, while one of 80 returns BZ_OK and is caught by the
	// comparison below.
	unsigned int produced = announced;
	int status = BZ2_bzBuffToBuffDecompress(announced ? program.data() : &none, &produced, const_cast<char*>(body + kHeaderBytes),
	                                        (unsigned int)(length - kHeaderBytes), 0, 0);
	if (status != BZ_OK)
	{
		program.clear();
		error = "Unable to decompress update: " + std::to_string(status);
		return false;
	}
	// A stream that ends early would otherwise be started as a cut-off program.
	if (produced != announced)
	{
		program.clear();
		error = "Unpacked " + std::to_string(produced) + " bytes, the package announced " +
		        std::to_string(announced);
		return false;
	}
	return true;
}
