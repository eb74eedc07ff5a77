// Writes a painted cairo surface as the smallest PNG we can cheaply find: the narrowest colour type the
// pixels allow (grey, no alpha where opaque) and the best of libpng's row filters at full compression.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

namespace artgen {

// Returns false and fills `error` when the file cannot be encoded or written.
bool WritePng(cairo_surface_t* surface, const std::filesystem::path& file, std::string& error);

}  // namespace artgen
