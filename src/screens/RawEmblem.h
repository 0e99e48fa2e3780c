// The faint white pictures behind the save dialogs, drawn from a shape: the raw image format of
// Graphics::DrawRawImage (width and height bytes, then RGBA), lit where the shape says so.
#pragma once
#include <functional>
#include <vector>

// size: 1 to 255 pixels a side; lit(x, y) says which pixels belong to the picture.
std::vector<unsigned char> RawEmblem(int size, const std::function<bool(int x, int y)>& lit);
