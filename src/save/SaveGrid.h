// One value per cell of a save, row by row: grid[y][x]. Zeroed when allocated; it holds no
// memory while unallocated (a collapsed save).
#pragma once
#include <cstddef>
#include <vector>

template <typename T>
class SaveGrid
{
public:
	void Allocate(int width, int height)
	{
		cells.assign((size_t)width * (size_t)height, T());
		cellsWide = width;
		cellsHigh = height;
		allocated = true;
	}

	void Free()
	{
		std::vector<T>().swap(cells);
		cellsWide = cellsHigh = 0;
		allocated = false;
	}

	bool Allocated() const { return allocated; }
	int Width() const { return cellsWide; }
	int Height() const { return cellsHigh; }

	// The start of row y; the caller keeps 0 <= y < Height() and x < Width().
	T* operator[](int y) { return cells.data() + (size_t)y * cellsWide; }
	const T* operator[](int y) const { return cells.data() + (size_t)y * cellsWide; }

private:
	std::vector<T> cells;
	int cellsWide = 0;
	int cellsHigh = 0;
	bool allocated = false;
};
