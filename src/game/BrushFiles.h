// Custom brushes from ".vtb" files: raw bytes, one a pixel, row by row, of a square picture of
// side n (the file is exactly n x n bytes, no header); bytes of 128 or more paint.
#pragma once
#include <iostream>
#include <memory>
#include <string>
#include <vector>

class Brush;

// Sides above this are refused without reading the file; the brush radius never goes past 200.
constexpr int kMaxBrushFileSide = 1024;

// Appends a BitmapBrush for every ".vtb" file in folder, in listing order. A file that cannot
// be read or is empty, is not square, or is too large is skipped with a line on messages
// ("Brushes: Skipping <path>. <reason>") and loading goes on.
void LoadBrushFiles(std::vector<std::unique_ptr<Brush>>& brushes, const std::string& folder = "Brushes",
                    std::ostream& messages = std::cout);
