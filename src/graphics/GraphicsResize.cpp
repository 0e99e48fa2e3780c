// Whole-image resizers of Graphics: nearest neighbour, and the three-channel resample through
// Resampler with the filter "lanczos12".
#include <cstdio>
#include <memory>
#include <vector>
#include "graphics/Graphics.h"
#include "graphics/PixelOps.h"
#include "graphics/Resampler.h"

// Each target pixel copies the source pixel at floor(x * width / newWidth): enlarging 4 columns to
// 8, column 5 reads 5 * 4 / 8 = 2.
unsigned int* Graphics::ResizeNearest(const unsigned int* pixels, int width, int height, int newWidth, int newHeight)
{
	if (!pixels || width <= 0 || height <= 0 || newWidth <= 0 || newHeight <= 0)
		return nullptr;
	unsigned int* result = new unsigned int[(size_t)newWidth * newHeight];
	for (int y = 0; y < newHeight; y++)
	{
		// The 64-bit product cannot overflow where an int might, and since y < newHeight the
		// quotient stays at or below height - 1.
		const unsigned int* source = pixels + (size_t)((long long)y * height / newHeight) * width;
		unsigned int* row = result + (size_t)y * newWidth;
		for (int x = 0; x < newWidth; x++)
			row[x] = source[(long long)x * width / newWidth];
	}
	return result;
}

unsigned int* Graphics::ResampleImage(const unsigned int* pixels, int width, int height, int newWidth, int newHeight)
{
	if (!pixels || width <= 0 || height <= 0 || newWidth <= 0 || newHeight <= 0)
		return nullptr;

	// One resampler per channel, red, green, blue; the first builds the contributor lists and
	// outlives the other two, which borrow them.
	std::unique_ptr<Resampler> channels[3];
	// Array elements are destroyed last to first, so channel 0, which owns the borrowed lists,
	// goes last on every way out.
	channels[0].reset(new Resampler(width, height, newWidth, newHeight, Resampler::BOUNDARY_CLAMP, 0.0f, 1.0f,
	                                "lanczos12", nullptr, nullptr, 0.75f, 0.75f));
	for (int c = 1; c < 3; c++)
		channels[c].reset(new Resampler(width, height, newWidth, newHeight, Resampler::BOUNDARY_CLAMP, 0.0f, 1.0f,
		                                "lanczos12", channels[0]->GetContributorsX(), channels[0]->GetContributorsY(),
		                                0.75f, 0.75f));

	// Starts at zero, so a row the resamplers never deliver stays black; the smart pointer frees
	// it on the early return below.
	std::unique_ptr<unsigned int[]> result(new unsigned int[(size_t)newWidth * newHeight]());
	std::vector<float> rows[3];
	for (std::vector<float>& row : rows)
		row.resize((size_t)width);

	int outY = 0;
	for (int y = 0; y < height; y++)
	{
		const unsigned int* source = pixels + (size_t)y * width;
		for (int x = 0; x < width; x++)
		{
			// The factor is 1/255, turning 0-255 into 0-1; the output loop multiplies by 255 to
			// undo it.
			rows[0][(size_t)x] = pixel::Red(source[x]) * 0.003921569f;
			rows[1][(size_t)x] = pixel::Green(source[x]) * 0.003921569f;
			rows[2][(size_t)x] = pixel::Blue(source[x]) * 0.003921569f;
		}
		for (int c = 0; c < 3; c++)
			if (!channels[c]->PutLine(rows[c].data()))
			{
				printf("Out of memory!\n");
				return nullptr;
			}
		// One source row may complete no output row, one or several, so rows are drained until a
		// channel has none. All three channels are asked before the test, which keeps them in
		// step.
		for (;;)
		{
			const float* out[3];
			for (int c = 0; c < 3; c++)
				out[c] = channels[c]->GetLine();
			if (!out[0] || !out[1] || !out[2])
				break;
			unsigned int* row = result.get() + (size_t)outY * newWidth;
			for (int x = 0; x < newWidth; x++)
			{
				int value[3];
				for (int c = 0; c < 3; c++)
				{
					// Adding 0.5 rounds to nearest (0.5 gives 128), and the clamp catches filter
					// results outside 0-1.
					int v = (int)(out[c][x] * 255.0f + 0.5f);
					value[c] = v < 0 ? 0 : v > 255 ? 255 : v;
				}
				row[x] = pixel::Rgb(value[0], value[1], value[2]);
			}
			outY++;
		}
	}
	return result.release();
}
