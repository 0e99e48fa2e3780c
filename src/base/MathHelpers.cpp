/*
 * Converts colours between HSV and RGB and reduces floats to bytes, signs or ranges. The functions
 * share no state, and the colour results drop their fractions, so a round trip need not return the
 * exact colour.
 */
#include "base/MathHelpers.h"
#include <cmath>

void HsvToRgb(int h, int s, int v, int* r, int* g, int* b)
{
	// Any hue maps into one of the six sectors, so every output is always written.
	h %= 360;
	if (h < 0)
		h += 360;
	// Position in 60-degree sectors: hue 300 gives about 5, where red and blue both get the full
	// chroma, which is magenta.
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
	// Grey has no hue, and returning here keeps the divisions below from dividing by zero.
	if (mn == mx)
	{
		*h = 0;
		*s = 0;
		*v = (int)(mn * 255.0f);
		return;
	}
	float k, d;
	// The smallest channel picks the hue range around k x 60 degrees. Pure green: red is smallest,
	// k = 3, d = 1, so (3 - 1) x 60 = 120.
	if (rf == mn)      { k = 3.0f; d = gf - bf; }
	else if (bf == mn) { k = 1.0f; d = rf - gf; }
	else               { k = 5.0f; d = bf - rf; }
	*h = (int)((k - d / (mx - mn)) * 60.0f);
	*s = (int)((mx - mn) / mx * 255.0f);
	*v = (int)(mx * 255.0f);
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
	// Not-a-number fails both tests and is returned unchanged.
	if (value < low)
		return low;
	if (value > high)
		return high;
	return value;
}
