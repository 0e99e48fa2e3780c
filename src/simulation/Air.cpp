// The air step and the ambient-heat step. Both are a fixed number of passes over the 14,688
// cells; the order of the passes and which map each one reads are part of the behaviour.
#include "simulation/Air.h"
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace
{
	inline float Clamp256(float v)
	{
		return v < -256.0f ? -256.0f : (v > 256.0f ? 256.0f : v);
	}

	// Advection samples four cells from (i, j) to (i + 1, j + 1); it applies only when that
	// square lies inside 2..150 x 2..93. Tested on the floats (2 <= t < 150 is exactly
	// 2 <= (int)t <= 149 for these values), so a huge or NaN velocity never reaches an int cast.
	inline bool AdvectionInside(float tx, float ty)
	{
		return tx >= 2.0f && tx < 150.0f && ty >= 2.0f && ty < 93.0f;
	}
}

Air::Air(const unsigned char (*wallMap)[XCELLS], const unsigned char (*elecMap)[XCELLS],
         const float (*fanVx)[XCELLS], const float (*fanVy)[XCELLS], const int* gravityMode)
	: airMode(0), ambientAirTemp(R_TEMP + 273.15f), wallMap(wallMap), electricityMap(elecMap), fanVelocityX(fanVx),
	  fanVelocityY(fanVy), gravityMode(gravityMode)
{
	std::memset(vx, 0, sizeof(vx));
	std::memset(nextVx, 0, sizeof(nextVx));
	std::memset(vy, 0, sizeof(vy));
	std::memset(nextVy, 0, sizeof(nextVy));
	std::memset(pv, 0, sizeof(pv));
	std::memset(nextPv, 0, sizeof(nextPv));
	std::memset(hv, 0, sizeof(hv));
	std::memset(nextHv, 0, sizeof(nextHv));
	std::memset(blockAir, 0, sizeof(blockAir));
	std::memset(blockHeat, 0, sizeof(blockHeat));

	// Gaussian weights exp(-2 r^2), normalised to sum 1.
	float sum = 0.0f;
	for (int j = -1; j <= 1; j++)
		for (int i = -1; i <= 1; i++)
		{
			kernel[j + 1][i + 1] = expf(-2.0f * (i * i + j * j));
			sum += kernel[j + 1][i + 1];
		}
	float scale = 1.0f / sum;
	for (int j = 0; j < 3; j++)
		for (int i = 0; i < 3; i++)
			kernel[j][i] *= scale;
}

void Air::Clear()
{
	std::memset(vx, 0, sizeof(vx));
	std::memset(vy, 0, sizeof(vy));
	std::memset(pv, 0, sizeof(pv));
}

void Air::ResetAmbientHeat()
{
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
			hv[y][x] = ambientAirTemp;
}

void Air::UpdateBlockingMaps()
{
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
		{
			int wall = wallMap[y][x];
			bool air = wall == WL_WALL || wall == WL_WALLELEC || (wall == WL_EWALL && !electricityMap[y][x]);
			blockAir[y][x] = air ? 1 : 0;
			blockHeat[y][x] = (air || wall == WL_GRAV) ? 1 : 0;
		}
}

void Air::Update()
{
	if (airMode == 4)
		return;

	// Border damping: pressure fades, velocities copy inwards-out at 0.9.
	for (int y = 0; y < YCELLS; y++)
	{
		pv[y][0] *= 0.8f;
		pv[y][1] *= 0.8f;
		pv[y][2] *= 0.8f;
		pv[y][XCELLS - 2] *= 0.8f;
		pv[y][XCELLS - 1] *= 0.8f;
		for (float (*v)[XCELLS] : { vx, vy })
		{
			v[y][0] = v[y][1] * 0.9f;
			v[y][1] = v[y][2] * 0.9f;
			v[y][XCELLS - 2] = v[y][XCELLS - 3] * 0.9f;
			v[y][XCELLS - 1] = v[y][XCELLS - 2] * 0.9f;
		}
	}
	for (int x = 0; x < XCELLS; x++)
	{
		pv[0][x] *= 0.8f;
		pv[1][x] *= 0.8f;
		pv[2][x] *= 0.8f;
		pv[YCELLS - 2][x] *= 0.8f;
		pv[YCELLS - 1][x] *= 0.8f;
		for (float (*v)[XCELLS] : { vx, vy })
		{
			v[0][x] = v[1][x] * 0.9f;
			v[1][x] = v[2][x] * 0.9f;
			v[YCELLS - 2][x] = v[YCELLS - 3][x] * 0.9f;
			v[YCELLS - 1][x] = v[YCELLS - 2][x] * 0.9f;
		}
	}

	// No flow into or out of a blocking cell.
	for (int y = 1; y < YCELLS; y++)
		for (int x = 1; x < XCELLS; x++)
			if (blockAir[y][x])
			{
				vx[y][x] = 0.0f;
				vx[y][x - 1] = 0.0f;
				vy[y][x] = 0.0f;
				vy[y - 1][x] = 0.0f;
			}

	// Pressure from the divergence of the velocity field.
	for (int y = 1; y < YCELLS; y++)
		for (int x = 1; x < XCELLS; x++)
			pv[y][x] = pv[y][x] * 0.9999f + ((vx[y][x - 1] - vx[y][x]) + (vy[y - 1][x] - vy[y][x])) * 0.3f;

	// Velocity from the pressure gradient.
	for (int y = 0; y < YCELLS - 1; y++)
		for (int x = 0; x < XCELLS - 1; x++)
		{
			vx[y][x] = vx[y][x] * 0.999f + (pv[y][x] - pv[y][x + 1]) * 0.4f;
			vy[y][x] = vy[y][x] * 0.999f + (pv[y][x] - pv[y + 1][x]) * 0.4f;
			if (blockAir[y][x] || blockAir[y][x + 1])
				vx[y][x] = 0.0f;
			if (blockAir[y][x] || blockAir[y + 1][x])
				vy[y][x] = 0.0f;
		}

	// Smoothing and advection into the next buffers.
	const int mode = airMode;
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
		{
			// A neighbour outside 1..151 x 1..94 or behind a wall counts as the cell itself.
			float dx = 0.0f, dy = 0.0f, dp = 0.0f;
			for (int j = -1; j <= 1; j++)
				for (int i = -1; i <= 1; i++)
				{
					int nx = x + i, ny = y + j;
					float k = kernel[j + 1][i + 1];
					if (ny >= 1 && ny <= YCELLS - 2 && nx >= 1 && nx <= XCELLS - 2 && !blockAir[ny][nx])
					{
						dx += k * vx[ny][nx];
						dy += k * vy[ny][nx];
						dp += k * pv[ny][nx];
					}
					else
					{
						dx += k * vx[y][x];
						dy += k * vy[y][x];
						dp += k * pv[y][x];
					}
				}

			// Semi-Lagrangian advection of the velocity; pressure is not advected.
			float tx = x - dx * 0.7f;
			float ty = y - dy * 0.7f;
			if (AdvectionInside(tx, ty))
			{
				int i = (int)tx, j = (int)ty;
				float fx = tx - i, fy = ty - j;
				float w00 = (1.0f - fx) * (1.0f - fy), w10 = fx * (1.0f - fy);
				float w01 = (1.0f - fx) * fy, w11 = fx * fy;
				dx = dx * 0.7f + 0.3f * (w00 * vx[j][i] + w10 * vx[j][i + 1] + w01 * vx[j + 1][i] + w11 * vx[j + 1][i + 1]);
				dy = dy * 0.7f + 0.3f * (w00 * vy[j][i] + w10 * vy[j][i + 1] + w01 * vy[j + 1][i] + w11 * vy[j + 1][i + 1]);
			}

			// Fans push.
			if (wallMap[y][x] == WL_FAN)
			{
				dx += fanVelocityX[y][x];
				dy += fanVelocityY[y][x];
			}

			// Limits, then the switched-off parts of the model.
			dp = Clamp256(dp);
			dx = Clamp256(dx);
			dy = Clamp256(dy);
			if (mode == 1)
				dp = 0.0f;
			else if (mode == 2)
				dx = dy = 0.0f;
			else if (mode == 3)
				dx = dy = dp = 0.0f;

			nextVx[y][x] = dx;
			nextVy[y][x] = dy;
			nextPv[y][x] = dp;
		}

	// The next buffers become the current ones.
	std::memcpy(vx, nextVx, sizeof(vx));
	std::memcpy(vy, nextVy, sizeof(vy));
	std::memcpy(pv, nextPv, sizeof(pv));
}

void Air::UpdateAmbientHeat()
{
	// The border is held at the ambient temperature.
	for (int y = 0; y < YCELLS; y++)
	{
		hv[y][0] = ambientAirTemp;
		hv[y][1] = ambientAirTemp;
		hv[y][XCELLS - 3] = ambientAirTemp;
		hv[y][XCELLS - 2] = ambientAirTemp;
		hv[y][XCELLS - 1] = ambientAirTemp;
	}
	for (int x = 0; x < XCELLS; x++)
	{
		hv[0][x] = ambientAirTemp;
		hv[1][x] = ambientAirTemp;
		hv[YCELLS - 3][x] = ambientAirTemp;
		hv[YCELLS - 2][x] = ambientAirTemp;
		hv[YCELLS - 1][x] = ambientAirTemp;
	}

	const bool risingHeat = !gravityMode || *gravityMode == 0;
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
		{
			// Smoothing; the heat grid's neighbour bounds are 1..150 x 1..93.
			float dh = 0.0f, dx = 0.0f, dy = 0.0f;
			for (int j = -1; j <= 1; j++)
				for (int i = -1; i <= 1; i++)
				{
					int nx = x + i, ny = y + j;
					float k = kernel[j + 1][i + 1];
					if (ny >= 1 && ny <= YCELLS - 3 && nx >= 1 && nx <= XCELLS - 3 && !blockHeat[ny][nx])
					{
						dh += k * hv[ny][nx];
						dx += k * vx[ny][nx];
						dy += k * vy[ny][nx];
					}
					else
					{
						dh += k * hv[y][x];
						dx += k * vx[y][x];
						dy += k * vy[y][x];
					}
				}

			// Heat moves with the air; a corner behind a wall contributes the smoothed value.
			float tx = x - dx * 0.7f;
			float ty = y - dy * 0.7f;
			if (AdvectionInside(tx, ty))
			{
				int i = (int)tx, j = (int)ty;
				float fx = tx - i, fy = ty - j;
				float h00 = blockHeat[j][i] ? dh : hv[j][i];
				float h10 = blockHeat[j][i + 1] ? dh : hv[j][i + 1];
				float h01 = blockHeat[j + 1][i] ? dh : hv[j + 1][i];
				float h11 = blockHeat[j + 1][i + 1] ? dh : hv[j + 1][i + 1];
				dh = dh * 0.7f + 0.3f * ((1.0f - fx) * (1.0f - fy) * h00 + fx * (1.0f - fy) * h10 +
				                         (1.0f - fx) * fy * h01 + fx * fy * h11);
			}

			// Warmer air above pulls this cell's air up, at once (later cells see it). The top
			// row has no cell above and is left alone.
			if (risingHeat && y > 0)
			{
				float d = hv[y - 1][x] - hv[y][x];
				if (d > 0.0f && !blockHeat[y - 1][x])
					vy[y][x] -= d * 0.0002f;
			}

			nextHv[y][x] = dh;
		}

	// The next heat map becomes the current one.
	std::memcpy(hv, nextHv, sizeof(hv));
}
