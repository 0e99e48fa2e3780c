// Writes what a renderer shows as a PNG into the build folder, for a person to look at.
#pragma once
#include <gtest/gtest.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "graphics/ImageWriters.h"
#include "graphics/PixelBuffer.h"
#include "renderer/Renderer.h"

inline void WritePictureFile(Renderer& ren, const std::string& fileName)
{
	std::unique_ptr<PixelBuffer> frame(ren.DumpFrame());
	const std::vector<char> png = WritePNG(*frame);
	ASSERT_FALSE(png.empty());
	const std::string path = std::string(VANTOREL_BINARY_DIR) + "/" + fileName;
	FILE* file = fopen(path.c_str(), "wb");
	ASSERT_NE(file, nullptr) << path;
	EXPECT_EQ(fwrite(png.data(), 1, png.size(), file), png.size());
	EXPECT_EQ(fclose(file), 0);
}
