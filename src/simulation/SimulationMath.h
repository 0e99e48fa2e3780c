// Small math and platform helpers shared across the program: HSV colour conversion, URL
// escaping, opening a URL with the desktop, the program's own path, scaling, sign, clamp,
// byte masks, POSIX regular expressions, and the 2-vector / 2 x 2 matrix of save transforms.
#pragma once
#include <string>

// Colour conversion. Hues are degrees (any int; reduced modulo 360), s and v 0..255.
void HsvToRgb(int h, int s, int v, int* r, int* g, int* b);
void RgbToHsv(int r, int g, int b, int* h, int* s, int* v);

// Percent-escapes every byte except ASCII letters and digits, for URL query values.
std::string UrlEscape(const std::string& text);

// Opens a URL or file in the desktop's handler ("xdg-open") without waiting for it. The text is
// passed as one argument to the program, never through a shell.
void OpenWithShell(const std::string& target);
// Replaces the program OpenWithShell starts; tests point it at a stand-in.
void SetShellOpenProgram(const std::string& program);

// Path of the running program as a malloc'd NUL-terminated string (free() it), or null.
char* GetExecutablePath();

// 0 below low, 255 above high, else the linear position truncated to 0..255.
int ScaleToByte(float value, float low, float high);
// -1, 0 or 1; 0 for not-a-number.
int SignOf(float value);
float ClampFloat(float value, float low, float high);

// buffer[i] &= mask[i % maskLength] for i < length; a zero maskLength changes nothing.
void MaskBytes(char* buffer, const void* mask, unsigned length, unsigned maskLength);

// Tests text against a POSIX basic regular expression: 0 on a match, regexec's code when there
// is none, 1 when the pattern does not compile.
int RegexMatch(const char* text, const char* pattern);

struct Vector2
{
	float x, y;
	Vector2(float x, float y) : x(x), y(y) {}
};

// Row-major: first row a, b; second row c, d.
struct Matrix2
{
	float a, b, c, d;
	Matrix2(float a, float b, float c, float d) : a(a), b(b), c(c), d(d) {}
};

inline Vector2 VectorAdd(Vector2 p, Vector2 q) { return Vector2(p.x + q.x, p.y + q.y); }
inline Vector2 VectorSubtract(Vector2 p, Vector2 q) { return Vector2(p.x - q.x, p.y - q.y); }
inline Vector2 MatrixMultiplyVector(Matrix2 m, Vector2 v)
{
	return Vector2(m.a * v.x + m.b * v.y, m.c * v.x + m.d * v.y);
}
