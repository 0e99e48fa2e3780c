// Stand-in for the shared 2-D math helpers (vector, matrix, float clamp) that the simulation
// core provides to every subsystem; the save code uses only these. Remove this file and include
// the shared header once it exists: the names and meanings are the same.
#pragma once

struct Vector2
{
	float x, y;
	Vector2(float x_, float y_) : x(x_), y(y_) {}
};

struct Matrix2
{
	float a, b, c, d; // rows (a, b) and (c, d)
	Matrix2(float a_, float b_, float c_, float d_) : a(a_), b(b_), c(c_), d(d_) {}
};

inline Vector2 VectorAdd(Vector2 p, Vector2 q) { return Vector2(p.x + q.x, p.y + q.y); }
inline Vector2 VectorSubtract(Vector2 p, Vector2 q) { return Vector2(p.x - q.x, p.y - q.y); }
inline Vector2 MatrixMultiplyVector(Matrix2 m, Vector2 v) { return Vector2(m.a * v.x + m.b * v.y, m.c * v.x + m.d * v.y); }
inline float ClampFloat(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }
