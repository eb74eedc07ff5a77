// The PNG reader and writer on real files: every colour type and depth a sprite may come in reads as the same
// ARGB pixels, a screenshot written reads back as it was, and a file that is not a PNG, or is cut short, gives
// no picture and a cause.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/PixelMemory.h"
#include "engine/PngFile.h"
#include "engine/testing/Harness.h"

namespace fs = std::filesystem;

namespace eng::render {
namespace {

// A 3 x 2 PNG of one colour type and depth from raw sample rows, with a palette and a transparency chunk when
// given.
void WriteRaw(const fs::path& file, int type, int depth, const std::vector<std::vector<uint8_t>>& rows,
              const std::vector<png_color>& palette = {}, const std::vector<uint8_t>& trns = {}) {
  FILE* f = std::fopen(file.c_str(), "wb");
  // A fatal assertion leaves only the function it stands in, and that function must return void.
  // The caller wraps this call in ASSERT_NO_FATAL_FAILURE so that the test stops as well.
  ASSERT_TRUE(f);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  // The width is always 3, so each row must hold three pixels of packed samples: 1 byte for grey
  // of 2 bits, 24 bytes for RGBA of 16 bits. libpng reads that many bytes from the row pointer
  // without knowing the vector's size.
  png_set_IHDR(png, info, 3, static_cast<png_uint_32>(rows.size()), depth, type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Both chunks must be set before png_write_info, which writes what stands ahead of the pixels.
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!trns.empty()) png_set_tRNS(png, info, trns.data(), static_cast<int>(trns.size()), nullptr);
  png_write_info(png, info);
  for (const auto& r : rows) png_write_row(png, r.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

// Copies the pixels out row by row without padding. Rows are stepped by the pitch, which may be
// more than 4 * w bytes, and each pixel is read as one 32-bit value, so the surface must have 4
// bytes a pixel.
std::vector<uint32_t> PixelsOf(SDL_Surface* s) {
  std::vector<uint32_t> out;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      out.push_back(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x]);
  return out;
}

// One picture as the samples stored in the file and as the six pixels expected back. The expected
// colours are not multiplied by alpha: grey 20 with alpha 128 is 0x80141414, and grey 10 with
// alpha 0 still keeps its colour as 0x000a0a0a.
struct PngCase {
  const char* name;
  int type, depth;
  std::vector<std::vector<uint8_t>> rows;
  std::vector<png_color> palette;
  // One alpha for each palette entry from the first on; entries past its end are opaque. With {0,
  // 128} for three colours, the third reads as 0xff46505a.
  std::vector<uint8_t> trns;
  std::vector<uint32_t> argb;  // row by row
};

TEST(PngFile, EveryColourTypeReadsAsItsArgbPixels) {
  testing::TempFolder folder;
  // Samples under 8 bits are packed from the high bits down and spread over the whole range:
  // 0b00011011 holds 0, 1, 2 and two unused bits, giving 0x00, 0x55, 0xaa. Samples of 16 bits lose
  // their low byte without rounding: 0x1299 must give 0x12, where scaling to the nearest value
  // would give 0x13.
  const PngCase cases[] = {
      {"grey", PNG_COLOR_TYPE_GRAY, 8, {{0, 128, 255}, {1, 2, 3}}, {}, {},
       {0xff000000, 0xff808080, 0xffffffff, 0xff010101, 0xff020202, 0xff030303}},
      {"grey of 2 bits", PNG_COLOR_TYPE_GRAY, 2, {{0b00011011}, {0b11100100}}, {}, {},
       {0xff000000, 0xff555555, 0xffaaaaaa, 0xffffffff, 0xffaaaaaa, 0xff555555}},
      {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{10, 0, 20, 128, 30, 255}, {0, 0, 255, 1, 7, 9}}, {}, {},
       {0x000a0a0a, 0x80141414, 0xff1e1e1e, 0x00000000, 0x01ffffff, 0x09070707}},
      {"RGB", PNG_COLOR_TYPE_RGB, 8, {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {255, 0, 0, 0, 255, 0, 0, 0, 255}}, {}, {},
       {0xff010203, 0xff040506, 0xff070809, 0xffff0000, 0xff00ff00, 0xff0000ff}},
      {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, {{1, 2, 3, 0, 4, 5, 6, 127, 7, 8, 9, 255}, {9, 9, 9, 9, 0, 0, 0, 0, 250, 251, 252, 253}}, {}, {},
       {0x00010203, 0x7f040506, 0xff070809, 0x09090909, 0x00000000, 0xfdfafbfc}},
      {"RGBA of 16 bits, high bytes kept", PNG_COLOR_TYPE_RGB_ALPHA, 16,
       {{0x12, 0x99, 0x34, 0x99, 0x56, 0x99, 0xff, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0xab, 0xcd, 0xef, 0x01, 0x23, 0x45, 0x67, 0x89},
        std::vector<uint8_t>(24, 0xff)},
       {}, {}, {0xff123456, 0x00000000, 0x67abef23, 0xffffffff, 0xffffffff, 0xffffffff}},
      {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, {{0, 1, 2}, {2, 1, 0}}, {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}},
       {0, 128}, {0x000a141e, 0x8028323c, 0xff46505a, 0xff46505a, 0x8028323c, 0x000a141e}},
  };
  for (const PngCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path file = folder.path / "case.png";
    ASSERT_NO_FATAL_FAILURE(WriteRaw(file, c.type, c.depth, c.rows, c.palette, c.trns));
    std::string error;
    SDL_Surface* s = ReadPng(file, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->w, 3);
    EXPECT_EQ(s->h, 2);
    EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(PixelsOf(s), c.argb);
    FreeSurface(s);
  }
}

TEST(PngFile, AScreenshotReadsBackAsWritten) {
  testing::TempFolder folder;
  std::vector<uint8_t> rgba;
  // Every channel follows its own formula, so swapped channels show up. The alpha runs from 0 to
  // 247, and i * i wraps past 255 from i = 16 on.
  for (int i = 0; i < 5 * 4; ++i) rgba.insert(rgba.end(), {uint8_t(i * 12), uint8_t(255 - i), uint8_t(i * i), uint8_t(i * 13)});
  std::string error;
  ASSERT_TRUE(WritePng(folder.path / "shot.png", rgba.data(), 5, 4, error)) << error;
  SDL_Surface* s = ReadPng(folder.path / "shot.png", error);
  ASSERT_TRUE(s) << error;
  std::vector<uint32_t> px = PixelsOf(s);
  ASSERT_EQ(px.size(), 20u);
  for (size_t i = 0; i < px.size(); ++i) {
    // The writer takes bytes in the order R, G, B, A, while the reader gives ARGB values. Pixel 1
    // is written as 12, 254, 1, 13 and must come back as 0x0d0cfe01.
    const uint8_t* p = &rgba[i * 4];
    EXPECT_EQ(px[i], (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]) << i;
  }
  FreeSurface(s);
  // The writer must report a folder that does not exist, not create it.
  EXPECT_FALSE(WritePng(folder.path / "no such folder" / "shot.png", rgba.data(), 5, 4, error));
  EXPECT_FALSE(error.empty());
}

TEST(PngFile, WhatIsNotAWholePngGivesNoPictureAndACause) {
  testing::TempFolder folder;
  std::vector<uint8_t> rgba(64 * 64 * 4, 7);
  std::string error;
  ASSERT_TRUE(WritePng(folder.path / "whole.png", rgba.data(), 64, 64, error));
  std::ifstream in(folder.path / "whole.png", std::ios::binary);
  std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  struct Bad {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "not a picture at all"},
      {"header only", whole.substr(0, 40)},
      {"cut in its pixels", whole.substr(0, whole.size() / 2)},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    // The unnamed stream is closed at the end of this statement, so the bytes are in the file
    // before ReadPng opens it.
    std::ofstream(folder.path / "bad.png", std::ios::binary | std::ios::trunc) << c.bytes;
    // Cleared for each case, so a cause left by the case before cannot pass for this one's.
    error.clear();
    EXPECT_EQ(ReadPng(folder.path / "bad.png", error), nullptr);
    EXPECT_FALSE(error.empty());
  }
  error.clear();
  EXPECT_EQ(ReadPng(folder.path / "missing.png", error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace eng::render
