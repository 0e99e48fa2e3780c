// The record of one walking figure: the two players and the fighters each have one.
#pragma once

struct Stickman
{
	unsigned char comm;     // command bits: 1 left, 2 right, 4 up, 8 action
	unsigned char pcomm;    // previous command: the direction last faced
	int elem;               // held element; 256 means air
	float legs[16];         // knee 1, foot 1, knee 2, foot 2: (x, y) then previous (x, y) each
	float accs[8];          // knee 1 x, y; foot 1 x, y; knee 2 x, y; foot 2 x, y
	unsigned char spwn;     // in use
	unsigned int frames;    // frames since the last shot
	unsigned char rocketBoots; // flying
};
