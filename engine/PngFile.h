// PNG files through libpng: a sprite read straight into the renderer's pixel format, and a screenshot written.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace eng::render {

// Any PNG (grey, palette, RGB, with or without alpha, 1 to 16 bits) as a new 32-bit ARGB surface, 16-bit
// samples cut to their high byte and transparency keys made alpha; no gamma is applied. Null with error set to
// the cause when the file cannot be read or is not a PNG it can decode.
SDL_Surface* ReadPng(const std::filesystem::path& file, std::string& error);

// RGBA bytes, rows from the top, as an 8-bit RGBA PNG; false with error set to the cause.
bool WritePng(const std::filesystem::path& file, const uint8_t* rgba, int w, int h, std::string& error);

}  // namespace eng::render
