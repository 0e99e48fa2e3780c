// Scales one channel of an image, held as floats, with a separable filter picked by name.
// Source rows are put one at a time and destination rows come out as soon as every source
// row they depend on has arrived, so only about a filter's height of rows is held at once.
// Several resamplers of the same geometry (one per colour channel) can share one pair of
// contributor lists: the first one owns them and must outlive the others.
#pragma once
#include <memory>
#include <vector>

class Resampler
{
public:
	enum Status
	{
		STATUS_OKAY = 0,
		STATUS_OUT_OF_MEMORY = 1,    // allocation failed, or a destination position got no source
		STATUS_BAD_FILTER_NAME = 2,
		STATUS_SCAN_BUFFER_FULL = 3, // more source rows would be held than MaxScanRows
	};

	enum Boundary
	{
		BOUNDARY_WRAP = 0,
		BOUNDARY_REFLECT = 1,
		BOUNDARY_CLAMP = 2, // and any other value
	};

	static constexpr int MaxScanRows = 16384;

	struct Contributor
	{
		float weight;
		unsigned short pixel; // source index
	};

	struct ContributorList
	{
		unsigned short count;
		Contributor* contributors;
	};

	// A null filter name selects "lanczos4". The output is clamped to [sampleLow, sampleHigh]
	// only when sampleHigh > sampleLow. Failures leave the status set and the object inert.
	Resampler(int srcWidth, int srcHeight, int dstWidth, int dstHeight,
	          int boundary = BOUNDARY_CLAMP, float sampleLow = 0.0f, float sampleHigh = 0.0f,
	          const char* filter = nullptr,
	          ContributorList* sharedX = nullptr, ContributorList* sharedY = nullptr,
	          float filterScaleX = 1.0f, float filterScaleY = 1.0f,
	          float srcOffsetX = 0.0f, float srcOffsetY = 0.0f);
	~Resampler();
	Resampler(const Resampler&) = delete;
	Resampler& operator=(const Resampler&) = delete;

	// One source row of srcWidth floats; false when refused (all rows put, or a failure).
	bool PutLine(const float* row);
	// The next destination row (dstWidth floats, valid until the next call), or null when more
	// source rows are needed or every destination row has been produced.
	const float* GetLine();

	Status GetStatus() const { return status; }
	ContributorList* GetContributorsX() const { return listX; }
	ContributorList* GetContributorsY() const { return listY; }

	// Names of the filter table, in table order.
	static int FilterCount();
	static const char* FilterName(int index);

private:
	struct ContributorStore
	{
		std::vector<ContributorList> lists;
		std::vector<Contributor> pool;
	};

	bool MakeContributors(ContributorStore& store, int srcSize, int dstSize, float filterScale, float srcOffset);
	void ResampleX(float* dst, const float* src) const;

	int intermediateLength;
	int srcWidth, srcHeight, dstWidth, dstHeight;
	int boundary;
	std::vector<float> dstLine;
	std::vector<float> tmpLine; // when delaying the horizontal pass
	ContributorList* listX;
	ContributorList* listY;
	ContributorStore ownX, ownY; // empty when the lists are shared
	bool delayX;
	std::vector<int> useCount;  // per source row: destination rows still needing it
	std::vector<bool> present;  // per source row: held in a scan slot
	std::vector<int> slotOfRow; // per source row: its scan slot while present
	std::vector<int> slotRow;   // per scan slot: the source row held, -1 when free
	std::vector<std::unique_ptr<float[]>> slotLine; // allocated on first use, then reused
	int rowsPut, rowsGot;
	Status status;
	float sampleLow, sampleHigh;
	float (*kernel)(float);
	float support;
};
