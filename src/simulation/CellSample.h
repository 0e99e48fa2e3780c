// What lies at one pixel of the field, for the status line.
#pragma once
#include "simulation/Particle.h"

struct CellSample
{
	Particle particle;      // zero when the pixel is empty
	int ParticleID;
	int PositionX, PositionY;
	float AirPressure;
	float AirTemperature;   // ambient heat
	float AirVelocityX, AirVelocityY;
	int WallType;
	float Gravity;          // magnitude, only while Newtonian gravity is on
	float GravityVelocityX, GravityVelocityY;
	int NumParts;           // live particles counted by the last frame
	bool isMouseInSim;      // the valid flag

	CellSample() :
		particle(), ParticleID(0), PositionX(0), PositionY(0), AirPressure(0), AirTemperature(0),
		AirVelocityX(0), AirVelocityY(0), WallType(0), Gravity(0), GravityVelocityX(0),
		GravityVelocityY(0), NumParts(0), isMouseInSim(true)
	{
	}
};
