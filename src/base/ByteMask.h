// Masking a byte buffer with a repeating pattern.
#pragma once

// buffer[i] &= mask[i % maskLength] for i < length; a zero maskLength changes nothing.
void MaskBytes(char* buffer, const void* mask, unsigned length, unsigned maskLength);
