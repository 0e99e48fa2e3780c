#include "base/ByteMask.h"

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
