// Reading and writing PNG files with libpng; its errors come back through longjmp into the one function that
// set the jump, which owns everything to free.
#include "engine/PngFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/PixelMemory.h"

namespace eng::render {

namespace {

// Decodes a PNG straight into a new surface's rows, and encodes RGBA bytes to a file. Both
// directions hand libpng the caller's error string, which OnError fills before jumping back to the
// setjmp in ReadPng or WritePng, where the libpng structs are destroyed. The stream closes itself
// on every return through File.
struct File {
  FILE* f = nullptr;
  ~File() {
    if (f) std::fclose(f);
  }
};

// The message is copied before the jump, while it is still valid. libpng requires that an error
// handler never return.
void OnError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

}  // namespace

SDL_Surface* ReadPng(const std::filesystem::path& file, std::string& error) {
  File in;
  in.f = std::fopen(file.c_str(), "rb");
  if (!in.f) {
    error = std::strerror(errno);
    return nullptr;
  }
  png_byte sig[8];
  if (std::fread(sig, 1, sizeof sig, in.f) != sizeof sig || png_sig_cmp(sig, 0, sizeof sig) != 0) {
    error = "not a PNG file";
    return nullptr;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
  if (!png) {
    error = "out of memory";
    return nullptr;
  }
  png_infop info = png_create_info_struct(png);
  // Assigned after setjmp and read after a jump back; without volatile its value would then be
  // indeterminate.
  SDL_Surface* volatile out = nullptr;
  // Declared before setjmp, so a jump back doesn't skip its destructor.
  std::vector<png_bytep> rows;
  if (!info || setjmp(png_jmpbuf(png))) {
    if (!info) error = "out of memory";
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    FreeSurface(out);
    return nullptr;
  }
  png_init_io(png, in.f);
  // The eight signature bytes are already read from the stream, so libpng must not expect them
  // again.
  png_set_sig_bytes(png, sizeof sig);
  png_read_info(png, info);
  const int type = png_get_color_type(png, info);
  png_set_expand(png);  // palettes to RGB, grey below 8 bits to 8, transparency keys to alpha
  png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_bgr(png);  // ARGB words in memory are B, G, R, A
  // Adds an opaque alpha byte only where the image has no alpha of its own, so every pixel ends up
  // four bytes.
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Applies the transforms above to info, so the row size checked below is the converted one: 400
  // bytes for a width of 100.
  png_read_update_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (w == 0 || h == 0 || w > 16384 || h > 16384 || png_get_rowbytes(png, info) != w * 4) {
    error = "unsupported size or layout";
    png_destroy_read_struct(&png, &info, nullptr);
    return nullptr;
  }
  out = NewSurface(static_cast<int>(w), static_cast<int>(h));
  if (!out) {
    error = "out of memory";
    png_destroy_read_struct(&png, &info, nullptr);
    return nullptr;
  }
  rows.resize(h);
  // Rows point into the surface itself, so the decoder writes the pixels in place with no copy.
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = static_cast<png_bytep>(out->pixels) + static_cast<size_t>(y) * out->pitch;
  png_read_image(png, rows.data());
  // Reads the chunks after the pixels; an error here also jumps back and discards the finished
  // surface.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return out;
}

bool WritePng(const std::filesystem::path& file, const uint8_t* rgba, int w, int h, std::string& error) {
  File outFile;
  outFile.f = std::fopen(file.c_str(), "wb");
  if (!outFile.f) {
    error = std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return false;
  }
  std::vector<png_const_bytep> rows(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) rows[static_cast<size_t>(y)] = rgba + static_cast<size_t>(y) * w * 4;
  // OnError has already set the cause, so only the structs are left to destroy.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, outFile.f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(h));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing forces buffered bytes out while a failure, such as a full disk, can still be
  // reported; the destructor ignores what fclose returns.
  if (std::fflush(outFile.f) != 0 || std::ferror(outFile.f)) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace eng::render
