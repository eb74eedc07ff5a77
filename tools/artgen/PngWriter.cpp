// PNG output of artgen: un-premultiplies cairo's pixels, picks the colour type and the row filter that
// give the smallest file, and writes it. No time stamp or other varying chunk, so runs are byte-identical.
#include "PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <fstream>
#include <vector>

namespace artgen {

namespace {

struct Image {
  int w = 0, h = 0;
  int channels = 4;  // 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA
  std::vector<unsigned char> pixels;
};

Image FromSurface(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  const unsigned char* data = cairo_image_surface_get_data(surface);

  std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
  bool opaque = true, grey = true;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];
      const unsigned a = hasAlpha ? (p >> 24) : 255u;
      unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (a == 0) {
        r = g = b = 0;
      } else if (a < 255) {
        // Cairo stores premultiplied colour; PNG wants it straight.
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      unsigned char* out = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      out[0] = static_cast<unsigned char>(r);
      out[1] = static_cast<unsigned char>(g);
      out[2] = static_cast<unsigned char>(b);
      out[3] = static_cast<unsigned char>(a);
      opaque = opaque && a == 255;
      grey = grey && r == g && g == b;
    }
  }

  Image img;
  img.w = w;
  img.h = h;
  img.channels = grey ? (opaque ? 1 : 2) : (opaque ? 3 : 4);
  img.pixels.resize(static_cast<size_t>(w) * h * img.channels);
  for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
    const unsigned char* in = &rgba[i * 4];
    unsigned char* out = &img.pixels[i * img.channels];
    switch (img.channels) {
      case 1: out[0] = in[0]; break;
      case 2: out[0] = in[0]; out[1] = in[3]; break;
      case 3: out[0] = in[0]; out[1] = in[1]; out[2] = in[2]; break;
      default: out[0] = in[0]; out[1] = in[1]; out[2] = in[2]; out[3] = in[3]; break;
    }
  }
  return img;
}

void AppendToVector(png_structp png, png_bytep bytes, png_size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), bytes, bytes + length);
}

void NoFlush(png_structp) {}

// libpng reports failures by longjmp, so this function keeps no object with a destructor between the
// setjmp and the libpng calls; the output vector belongs to the caller.
bool Encode(const Image& img, int filter, std::vector<unsigned char>* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  static constexpr int kColorTypes[] = {0, PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB,
                                        PNG_COLOR_TYPE_RGB_ALPHA};
  png_set_write_fn(png, out, AppendToVector, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(img.w), static_cast<png_uint_32>(img.h), 8,
               kColorTypes[img.channels], PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, filter);
  png_write_info(png, info);
  const size_t rowBytes = static_cast<size_t>(img.w) * img.channels;
  for (int y = 0; y < img.h; ++y) {
    png_write_row(png, const_cast<png_bytep>(&img.pixels[static_cast<size_t>(y) * rowBytes]));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(cairo_surface_t* surface, const std::filesystem::path& file, std::string& error) {
  const Image img = FromSurface(surface);
  // Small sprites try every filter; on the full-screen backgrounds the slow filters never won (their
  // dither pattern favours none or sub) and cost seconds each, so only those two are tried there.
  static constexpr int kAllFilters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB,   PNG_FILTER_UP,
                                        PNG_FILTER_AVG,  PNG_FILTER_PAETH, PNG_ALL_FILTERS};
  static constexpr int kLargeFilters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB};
  const bool large = static_cast<long>(img.w) * img.h > 400000;
  const int* filters = large ? kLargeFilters : kAllFilters;
  const int filterCount = large ? 2 : 6;
  std::vector<unsigned char> best, trial;
  for (int k = 0; k < filterCount; ++k) {
    const int filter = filters[k];
    trial.clear();
    if (!Encode(img, filter, &trial)) {
      error = "PNG encoding failed";
      return false;
    }
    if (best.empty() || trial.size() < best.size()) best.swap(trial);
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(best.data()), static_cast<std::streamsize>(best.size()));
  if (!out) {
    error = "cannot write the file";
    return false;
  }
  return true;
}

}  // namespace artgen
