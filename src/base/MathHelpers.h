// Small math shared across the program: HSV colour conversion, scaling, sign, clamp, and the
// 2-vector / 2 x 2 matrix of save transforms.
#pragma once

// Colour conversion. Hues are degrees (any int; reduced modulo 360), s and v 0..255.
void HsvToRgb(int h, int s, int v, int* r, int* g, int* b);
void RgbToHsv(int r, int g, int b, int* h, int* s, int* v);

// 0 below low, 255 above high, else the linear position truncated to 0..255.
int ScaleToByte(float value, float low, float high);
// -1, 0 or 1; 0 for not-a-number.
int SignOf(float value);
float ClampFloat(float value, float low, float high);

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
