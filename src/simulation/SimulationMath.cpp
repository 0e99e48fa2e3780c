#include "simulation/SimulationMath.h"
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <regex.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
	// Main thread only: OpenWithShell and its test override are interface-thread calls.
	std::string& ShellOpenProgram()
	{
		static std::string program = "xdg-open";
		return program;
	}
}

void HsvToRgb(int h, int s, int v, int* r, int* g, int* b)
{
	// Any hue maps into one of the six sectors, so every output is always written.
	h %= 360;
	if (h < 0)
		h += 360;
	float d = h * 0.016666668f;
	float c = (s / 255.0f) * (v / 255.0f);
	float x = (1.0f - std::fabs(std::fmod(d, 2.0f) - 1.0f)) * c;
	float rf, gf, bf;
	if (d < 1.0f)      { rf = c; gf = x; bf = 0; }
	else if (d < 2.0f) { rf = x; gf = c; bf = 0; }
	else if (d < 3.0f) { rf = 0; gf = c; bf = x; }
	else if (d < 4.0f) { rf = 0; gf = x; bf = c; }
	else if (d < 5.0f) { rf = x; gf = 0; bf = c; }
	else               { rf = c; gf = 0; bf = x; }
	int m = (int)((v / 255.0f - c) * 255.0f);
	*r = (int)(rf * 255.0f) + m;
	*g = (int)(gf * 255.0f) + m;
	*b = (int)(bf * 255.0f) + m;
}

void RgbToHsv(int r, int g, int b, int* h, int* s, int* v)
{
	float rf = r / 255.0f, gf = g / 255.0f, bf = b / 255.0f;
	float mn = std::fmin(rf, std::fmin(gf, bf));
	float mx = std::fmax(rf, std::fmax(gf, bf));
	if (mn == mx)
	{
		*h = 0;
		*s = 0;
		*v = (int)(mn * 255.0f);
		return;
	}
	float k, d;
	if (rf == mn)      { k = 3.0f; d = gf - bf; }
	else if (bf == mn) { k = 1.0f; d = rf - gf; }
	else               { k = 5.0f; d = bf - rf; }
	*h = (int)((k - d / (mx - mn)) * 60.0f);
	*s = (int)((mx - mn) / mx * 255.0f);
	*v = (int)(mx * 255.0f);
}

std::string UrlEscape(const std::string& text)
{
	static const char hex[] = "0123456789ABCDEF";
	std::string out;
	out.reserve(text.size() * 3);
	for (char ch : text)
	{
		unsigned char c = (unsigned char)ch;
		if (c == 0)
			break;
		if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
			out += (char)c;
		else
		{
			out += '%';
			out += hex[c >> 4];
			out += hex[c & 15];
		}
	}
	return out;
}

void SetShellOpenProgram(const std::string& program)
{
	ShellOpenProgram() = program;
}

void OpenWithShell(const std::string& target)
{
	// Everything the child needs is prepared before fork: between fork and exec only
	// async-signal-safe calls are allowed in a threaded process.
	std::string program = ShellOpenProgram();
	std::string argument = target;
	char* argv[] = { &program[0], &argument[0], nullptr };

	// Double fork: the intermediate child exits at once, so the opener is adopted by init and
	// never becomes a zombie of ours, and we never wait for the browser.
	pid_t child = fork();
	if (child < 0)
		return;
	if (child == 0)
	{
		setsid();
		pid_t opener = fork();
		if (opener == 0)
		{
			execvp(argv[0], argv);
			_exit(127);
		}
		_exit(0);
	}
	int status;
	while (waitpid(child, &status, 0) < 0 && errno == EINTR)
	{
	}
}

char* GetExecutablePath()
{
	size_t size = 64;
	for (;;)
	{
		char* buffer = (char*)std::calloc(size, 1);
		if (!buffer)
			return nullptr;
		ssize_t length = readlink("/proc/self/exe", buffer, size);
		if (length <= 0)
		{
			std::free(buffer);
			return nullptr;
		}
		// readlink truncates silently: an answer that fills the buffer may be cut off.
		if ((size_t)length < size)
		{
			buffer[length] = 0;
			return buffer;
		}
		std::free(buffer);
		size *= 2;
	}
}

int ScaleToByte(float value, float low, float high)
{
	if (value < low)
		return 0;
	if (value > high)
		return 255;
	float scaled = (value - low) * 255.0f / (high - low);
	// An empty range (low == high) or a NaN value gives NaN, which has no int value.
	if (!(scaled >= 0.0f && scaled <= 255.0f))
		return 0;
	return (int)scaled;
}

int SignOf(float value)
{
	if (value < 0.0f)
		return -1;
	if (value > 0.0f)
		return 1;
	return 0;
}

float ClampFloat(float value, float low, float high)
{
	if (value < low)
		return low;
	if (value > high)
		return high;
	return value;
}

void MaskBytes(char* buffer, const void* mask, unsigned length, unsigned maskLength)
{
	if (maskLength == 0)
		return;
	// Runs once per frame over the gravity maps: walk the mask instead of dividing per byte.
	const char* m = (const char*)mask;
	unsigned j = 0;
	for (unsigned i = 0; i < length; i++)
	{
		buffer[i] &= m[j];
		if (++j == maskLength)
			j = 0;
	}
}

int RegexMatch(const char* text, const char* pattern)
{
	regex_t expression;
	if (regcomp(&expression, pattern, 0) != 0)
		return 1;
	int result = regexec(&expression, text, 0, nullptr, 0);
	regfree(&expression);
	return result;
}
