// [SECTION] Filter kernels and table
// [SECTION] Contributor lists
// [SECTION] Construction
// [SECTION] Putting and getting rows
#include "graphics/Resampler.h"
#include <cmath>
#include <cstring>
#include <new>

namespace
{
	//-----------------------------------------------------------------------------
	// [SECTION] Filter kernels and table
	//-----------------------------------------------------------------------------

	constexpr double kPi = 3.14159265358979323846;

	// Kernels whose result is below this are treated as 0, which keeps far tails out of the
	// contributor lists.
	float Tiny(double value)
	{
		return std::fabs(value) < 0.0000125 ? 0.0f : (float)value;
	}

	// sin(pi x) / (pi x). Near zero the quotient would become 0 / 0, so the start of its power
	// series, 1 - x^2/6 + x^4/120, is used there. The threshold applies after the multiplication
	// by pi.
	double Sinc(double x)
	{
		x *= kPi;
		if (x < 0.01 && x > -0.01)
			return 1.0 + x * x * (x * x / 120.0 - 1.0 / 6.0);
		return std::sin(x) / x;
	}

	// Modified Bessel function of the first kind, order 0, as a power series.
	double BesselI0(double x)
	{
		double sum = 1.0, term = 1.0, half = x / 2.0;
		// After step k, term is (x/2)^k / k!, and its square is the next part of the series. The
		// loop ends once a part no longer matters at double precision; for x = 0 that is the first
		// step, giving 1.
		for (int k = 1;; k++)
		{
			term *= half / k;
			sum += term * term;
			if (term * term <= sum * 1e-16)
				break;
		}
		return sum;
	}

	double BlackmanWindow(double x)
	{
		return 0.4265907108783722 + 0.49656063318252563 * std::cos(kPi * x) + 0.07684867084026337 * std::cos(2.0 * kPi * x);
	}

	// Mitchell-Netravali cubic with parameters B and C.
	float Cubic(float t, float B, float C)
	{
		t = std::fabs(t);
		float t2 = t * t, t3 = t2 * t;
		if (t < 1.0f)
			return ((12.0f - 9.0f * B - 6.0f * C) * t3 + (-18.0f + 12.0f * B + 6.0f * C) * t2 + (6.0f - 2.0f * B)) * 0.16666667f;
		if (t < 2.0f)
			return ((-B - 6.0f * C) * t3 + (6.0f * B + 30.0f * C) * t2 + (-12.0f * B - 48.0f * C) * t + (8.0f * B + 24.0f * C)) * 0.16666667f;
		return 0.0f;
	}

	// Half open, so a source pixel exactly between two destinations counts once: -0.5 weighs 1 and
	// 0.5 weighs 0.
	float Box(float x) { return x >= -0.5f && x < 0.5f ? 1.0f : 0.0f; }

	float Tent(float x)
	{
		float t = std::fabs(x);
		return t < 1.0f ? 1.0f - t : 0.0f;
	}

	float Bell(float x)
	{
		float t = std::fabs(x);
		if (t < 0.5f)
			return 0.75f - t * t;
		if (t < 1.5f)
			return 0.5f * (t - 1.5f) * (t - 1.5f);
		return 0.0f;
	}

	float BSpline(float x)
	{
		float t = std::fabs(x);
		if (t < 1.0f)
			return 0.5f * t * t * t - t * t + 0.6666667f;
		if (t < 2.0f)
			return (2.0f - t) * (2.0f - t) * (2.0f - t) * 0.16666667f;
		return 0.0f;
	}

	float Mitchell(float x) { return Cubic(x, 0.33333334f, 0.33333334f); }
	float CatmullRom(float x) { return Cubic(x, 0.0f, 0.5f); }

	// A sinc multiplied by a wider sinc as its window. The inverse argument must be 1 / support,
	// so that the window reaches zero just where the kernel is cut off.
	float Lanczos(float x, float support, float inverse)
	{
		if (std::fabs(x) >= support)
			return 0.0f;
		return Tiny(Sinc(x) * Sinc(x * inverse));
	}

	float Lanczos3(float x) { return Lanczos(x, 3.0f, 0.33333334f); }
	float Lanczos4(float x) { return Lanczos(x, 4.0f, 0.25f); }
	float Lanczos6(float x) { return Lanczos(x, 6.0f, 0.16666667f); }
	float Lanczos12(float x) { return Lanczos(x, 12.0f, 0.083333336f); }

	float Blackman(float x)
	{
		if (std::fabs(x) >= 3.0f)
			return 0.0f;
		return Tiny(Sinc(x) * BlackmanWindow(x * 0.33333334f));
	}

	float Kaiser(float x)
	{
		if (std::fabs(x) >= 3.0f)
			return 0.0f;
		const float alpha = (float)(std::pow(11.1225968, 0.4) + 1.5014944);
		// The cut-off above keeps the ratio's size below 1, so the square root never sees a
		// negative number.
		double ratio = x / 3.0;
		return Tiny(Sinc(x) * BesselI0(alpha * std::sqrt(1.0 - ratio * ratio)) / BesselI0(alpha));
	}

	float Gaussian(float x)
	{
		if (std::fabs(x) >= 1.25f)
			return 0.0f;
		// The factor 0.8 is 1 / 1.25, which stretches the window to end at the support.
		return Tiny(std::exp(-2.0 * x * x) * std::sqrt(2.0 / kPi) * BlackmanWindow(x * 0.8));
	}

	// Weighs 1 at distance 0 and 0 at distance 1, so an unscaled image passes through unchanged.
	// Between 1 and 1.5 it is slightly negative, for example -0.0625 at 1.25, which sharpens
	// edges.
	float QuadraticInterp(float x)
	{
		float t = std::fabs(x);
		if (t <= 0.5f)
			return 1.0f - 2.0f * t * t;
		if (t < 1.5f)
			return t * t - 2.5f * t + 1.5f;
		return 0.0f;
	}

	// The same curve as Bell, with the outer square multiplied out. It weighs only 0.75 at the
	// centre, so it smooths.
	float QuadraticApprox(float x)
	{
		float t = std::fabs(x);
		if (t <= 0.5f)
			return 0.75f - t * t;
		if (t < 1.5f)
			return 0.5f * t * t - 1.5f * t + 1.125f;
		return 0.0f;
	}

	// A blend of 0.6 QuadraticInterp and 0.4 QuadraticApprox; at the centre 0.6 * 1 + 0.4 * 0.75 =
	// 0.9.
	float QuadraticMix(float x)
	{
		float t = std::fabs(x);
		if (t <= 0.5f)
			return 0.9f - 1.6f * t * t;
		if (t < 1.5f)
			return 0.8f * t * t - 2.1f * t + 1.35f;
		return 0.0f;
	}

	struct Filter
	{
		const char* name;
		float (*kernel)(float);
		// Distance from the centre beyond which the kernel is zero. It sets how many source pixels
		// are examined, so a value too small would cut off the kernel's tails.
		float support;
	};

	constexpr Filter kFilters[] = {
		{ "box", Box, 0.5f },
		{ "tent", Tent, 1.0f },
		{ "bell", Bell, 1.5f },
		{ "b-spline", BSpline, 2.0f },
		{ "mitchell", Mitchell, 2.0f },
		{ "lanczos3", Lanczos3, 3.0f },
		{ "blackman", Blackman, 3.0f },
		{ "lanczos4", Lanczos4, 4.0f },
		{ "lanczos6", Lanczos6, 6.0f },
		{ "lanczos12", Lanczos12, 12.0f },
		{ "kaiser", Kaiser, 3.0f },
		{ "gaussian", Gaussian, 1.25f },
		{ "catmullrom", CatmullRom, 2.0f },
		{ "quadratic_interp", QuadraticInterp, 1.5f },
		{ "quadratic_approx", QuadraticApprox, 1.5f },
		{ "quadratic_mix", QuadraticMix, 1.5f },
	};
	constexpr int kFilterCount = (int)(sizeof(kFilters) / sizeof(kFilters[0]));

	// Maps a source position outside 0..n-1 back into the image.
	int MapIndex(int j, int n, int boundary)
	{
		if (j >= 0 && j < n)
			return j;
		if (boundary == Resampler::BOUNDARY_WRAP)
		{
			if (j < 0)
			{
				// With n = 10, position -3 gives m = 3 and index 7; -10 gives m = 0, which must
				// become index 0 rather than 10.
				int m = (-j) % n;
				return m ? n - m : 0;
			}
			return j % n;
		}
		if (boundary == Resampler::BOUNDARY_REFLECT)
		{
			if (j < 0)
				return -j < n ? -j : n - 1;
			return j < 2 * n ? 2 * n - j - 1 : 0;
		}
		// Any other boundary mode repeats the nearest edge pixel.
		return j < 0 ? 0 : n - 1;
	}
}

int Resampler::FilterCount()
{
	return kFilterCount;
}

const char* Resampler::FilterName(int index)
{
	return index >= 0 && index < kFilterCount ? kFilters[index].name : nullptr;
}

//-----------------------------------------------------------------------------
// [SECTION] Contributor lists
//-----------------------------------------------------------------------------

bool Resampler::MakeContributors(ContributorStore& store, int srcSize, int dstSize, float filterScale, float srcOffset)
{
	float scale = (float)dstSize / (float)srcSize;
	float inverse = 1.0f / scale;
	bool shrinking = scale < 1.0f;
	// When shrinking, the kernel is widened so that every source pixel still contributes. Going
	// from 100 to 50 pixels with support 4 gives a half width of 4 / 0.5 = 8 source pixels.
	float halfWidth = shrinking ? support * filterScale / scale : support * filterScale;

	struct Range
	{
		int first, count;
	};
	// Positions in the pool are kept as indices for now, because growing the pool can move it and
	// leave pointers dangling.
	std::vector<Range> ranges((size_t)dstSize);
	store.pool.clear();
	std::vector<float> weights;
	for (int i = 0; i < dstSize; i++)
	{
		// Maps pixel centres rather than corners. When halving, destination 0 lands at 0.5 * 2 -
		// 0.5 = 0.5, midway between source pixels 0 and 1.
		float centre = ((float)i + 0.5f) * inverse - 0.5f + srcOffset;
		int left = (int)std::floor(centre - halfWidth);
		int right = (int)std::ceil(centre + halfWidth);

		weights.clear();
		float total = 0.0f;
		for (int j = left; j <= right; j++)
		{
			float w = shrinking ? kernel((centre - (float)j) * scale / filterScale) : kernel((centre - (float)j) / filterScale);
			weights.push_back(w);
			total += w;
		}
		// A kernel that weighs nothing here would normalise to infinities.
		float norm = total != 0.0f ? 1.0f / total : 0.0f;

		Range range = { (int)store.pool.size(), 0 };
		float kept = 0.0f;
		int largest = -1;
		for (int j = left; j <= right; j++)
		{
			float w = weights[(size_t)(j - left)] * norm;
			if (w == 0.0f)
				continue;
			// The index fits 16 bits because the constructor refuses sides above 65535 and
			// MapIndex returns a value below srcSize.
			store.pool.push_back({ w, (unsigned short)MapIndex(j, srcSize, boundary) });
			kept += w;
			int index = range.first + range.count++;
			if (largest < 0 || w > store.pool[(size_t)largest].weight)
				largest = index;
		}
		// A destination pixel without any contributor has no defined value, so the whole table is
		// refused; the constructor then reports STATUS_OUT_OF_MEMORY.
		if (!range.count)
			return false;
		// Rounding can leave the weights summing to slightly more or less than 1, which would
		// shift the brightness of flat areas. The largest weight takes the difference, where it
		// matters least.
		if (kept != 1.0f)
			store.pool[(size_t)largest].weight += 1.0f - kept;
		ranges[(size_t)i] = range;
	}

	// The pool is complete, so the lists can point into it now.
	store.lists.resize((size_t)dstSize);
	for (int i = 0; i < dstSize; i++)
		store.lists[(size_t)i] = { (unsigned short)ranges[(size_t)i].count, store.pool.data() + ranges[(size_t)i].first };
	return true;
}

//-----------------------------------------------------------------------------
// [SECTION] Construction
//-----------------------------------------------------------------------------

Resampler::Resampler(int srcWidth, int srcHeight, int dstWidth, int dstHeight, int boundary,
                     float sampleLow, float sampleHigh, const char* filter,
                     ContributorList* sharedX, ContributorList* sharedY,
                     float filterScaleX, float filterScaleY, float srcOffsetX, float srcOffsetY) :
	intermediateLength(0),
	srcWidth(srcWidth), srcHeight(srcHeight), dstWidth(dstWidth), dstHeight(dstHeight),
	boundary(boundary),
	listX(nullptr), listY(nullptr),
	delayX(false),
	rowsPut(0), rowsGot(0),
	status(STATUS_OKAY),
	sampleLow(sampleLow), sampleHigh(sampleHigh),
	kernel(nullptr), support(0.0f)
{
	if (!filter)
		filter = "lanczos4";
	for (const Filter& f : kFilters)
		if (!strcmp(f.name, filter))
		{
			kernel = f.kernel;
			support = f.support;
		}
	if (!kernel)
	{
		// Construction does not throw for a bad name. PutLine and GetLine check the status and
		// refuse to work.
		status = STATUS_BAD_FILTER_NAME;
		return;
	}
	// Source indices are 16-bit in the contributor lists.
	if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0 ||
	    srcWidth > 65535 || srcHeight > 65535 || dstWidth > 65535 || dstHeight > 65535)
	{
		status = STATUS_OUT_OF_MEMORY;
		return;
	}

	try
	{
		dstLine.resize((size_t)dstWidth);
		// Shared lists are used in place, not copied, so they must outlive this object and have
		// been made for the same source and destination sizes.
		if (sharedX)
			listX = sharedX;
		else if (MakeContributors(ownX, srcWidth, dstWidth, filterScaleX, srcOffsetX))
			listX = ownX.lists.data();
		if (sharedY)
			listY = sharedY;
		else if (MakeContributors(ownY, srcHeight, dstHeight, filterScaleY, srcOffsetY))
			listY = ownY.lists.data();
		if (!listX || !listY)
		{
			status = STATUS_OUT_OF_MEMORY;
			return;
		}

		// Counts how often each source row is still needed, repeats within one list included.
		// PutLine skips rows with a count of 0, and GetLine counts down to learn when a buffered
		// row can be dropped.
		useCount.assign((size_t)srcHeight, 0);
		present.assign((size_t)srcHeight, false);
		slotOfRow.assign((size_t)srcHeight, -1);
		for (int i = 0; i < dstHeight; i++)
			for (int k = 0; k < listY[i].count; k++)
				useCount[listY[i].contributors[k].pixel]++;

		// Pick the cheaper order of the two passes.
		long long totalX = 0, totalY = 0;
		for (int i = 0; i < dstWidth; i++)
			totalX += listX[i].count;
		for (int i = 0; i < dstHeight; i++)
			totalY += listY[i].count;
		// Estimated multiplications, with a vertical one priced at 4/3 of a horizontal one. For
		// 100 x 100 to 50 x 50 with 800 contributors per axis, vertical first costs 106666 + 40000
		// = 146666 and horizontal first 53333 + 80000 = 133333, so the horizontal pass runs first.
		long long verticalFirst = (totalY * srcWidth * 4) / 3 + totalX * dstHeight;
		long long horizontalFirst = (totalY * dstWidth * 4) / 3 + totalX * srcHeight;
		delayX = verticalFirst < horizontalFirst || (verticalFirst == horizontalFirst && srcWidth < dstWidth);
		if (delayX)
		{
			// Buffered rows stay at source width when the horizontal pass is delayed, and one
			// extra line is needed to hold the vertical result before that pass.
			intermediateLength = srcWidth;
			tmpLine.resize((size_t)srcWidth);
		}
		else
			intermediateLength = dstWidth;
	}
	catch (const std::bad_alloc&)
	{
		status = STATUS_OUT_OF_MEMORY;
	}
}

Resampler::~Resampler() = default;

//-----------------------------------------------------------------------------
// [SECTION] Putting and getting rows
//-----------------------------------------------------------------------------

void Resampler::ResampleX(float* dst, const float* src) const
{
	// src and dst must be different arrays, since later outputs still read source values near
	// earlier ones.
	for (int i = 0; i < dstWidth; i++)
	{
		const ContributorList& list = listX[i];
		float sum = 0.0f;
		for (int k = 0; k < list.count; k++)
			sum += src[list.contributors[k].pixel] * list.contributors[k].weight;
		dst[i] = sum;
	}
}

// Takes the next source row, top to bottom, and copies or filters it at once, so the caller may
// reuse its array. False means that all rows are in or that an error is recorded in status.
bool Resampler::PutLine(const float* row)
{
	if (status != STATUS_OKAY || rowsPut >= srcHeight)
		return false;
	if (!useCount[(size_t)rowsPut])
	{
		rowsPut++;
		return true;
	}

	int slot = -1;
	// Prefers a slot released by GetLine, so memory grows only with the number of rows needed at
	// the same time.
	for (size_t s = 0; s < slotRow.size(); s++)
		if (slotRow[s] < 0)
		{
			slot = (int)s;
			break;
		}
	if (slot < 0)
	{
		if ((int)slotRow.size() >= MaxScanRows)
		{
			// Reached when the caller puts rows without fetching the finished lines that would
			// release slots. The status stays set, so GetLine stops as well.
			status = STATUS_SCAN_BUFFER_FULL;
			return false;
		}
		try
		{
			slotRow.push_back(-1);
			slotLine.emplace_back();
		}
		catch (const std::bad_alloc&)
		{
			status = STATUS_OUT_OF_MEMORY;
			return false;
		}
		slot = (int)slotRow.size() - 1;
	}
	if (!slotLine[(size_t)slot])
	{
		// Allocated once per slot and reused by later rows, which works because intermediateLength
		// is fixed after construction.
		slotLine[(size_t)slot].reset(new (std::nothrow) float[(size_t)intermediateLength]);
		if (!slotLine[(size_t)slot])
		{
			status = STATUS_OUT_OF_MEMORY;
			return false;
		}
	}

	// These three records describe the same fact and must change together; GetLine undoes all
	// three when the row is released.
	present[(size_t)rowsPut] = true;
	slotRow[(size_t)slot] = rowsPut;
	slotOfRow[(size_t)rowsPut] = slot;
	float* line = slotLine[(size_t)slot].get();
	if (delayX)
		memcpy(line, row, (size_t)srcWidth * sizeof(float));
	else
		ResampleX(line, row);
	rowsPut++;
	return true;
}

// Returns the next destination row, or null when more source rows are needed, all rows are
// delivered or an error occurred. Call it after each PutLine until it returns null. The row lives
// in dstLine and is overwritten by the next successful call.
const float* Resampler::GetLine()
{
	if (status != STATUS_OKAY || rowsGot >= dstHeight)
		return nullptr;
	const ContributorList& list = listY[rowsGot];
	for (int k = 0; k < list.count; k++)
		if (!present[list.contributors[k].pixel])
			return nullptr;

	float* out = delayX ? tmpLine.data() : dstLine.data();
	for (int k = 0; k < list.count; k++)
	{
		const float* line = slotLine[(size_t)slotOfRow[list.contributors[k].pixel]].get();
		float weight = list.contributors[k].weight;
		// The first contributor overwrites what the previous row left in the buffer; the others
		// add to it.
		if (k == 0)
			for (int i = 0; i < intermediateLength; i++)
				out[i] = line[i] * weight;
		else
			for (int i = 0; i < intermediateLength; i++)
				out[i] += line[i] * weight;
	}
	// Only after combining: with clamping one source row can appear several times in a list.
	for (int k = 0; k < list.count; k++)
	{
		int row = list.contributors[k].pixel;
		if (--useCount[(size_t)row] == 0)
		{
			present[(size_t)row] = false;
			slotRow[(size_t)slotOfRow[(size_t)row]] = -1;
			slotOfRow[(size_t)row] = -1;
		}
	}
	if (delayX)
		ResampleX(dstLine.data(), tmpLine.data());
	// Kernels with negative parts can overshoot the source's range near sharp edges. Passing equal
	// limits turns the clamping off.
	if (sampleHigh > sampleLow)
		for (float& v : dstLine)
			v = v < sampleLow ? sampleLow : v > sampleHigh ? sampleHigh : v;
	rowsGot++;
	return dstLine.data();
}
