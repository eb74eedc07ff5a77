// The engine's packaged resources: level texts and asset files found by relative path under one root folder.
// Nothing outside the root is ever handed out, whatever the path or the symlinks in it say.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Resources {
public:
  // Set once at start-up, before anything loads. An empty root means the current folder.
  static void SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();

  // "Data/WS/lst_0" is the file <root>/Data/WS/lst_0.txt, returned byte for byte (line ends untouched).
  // No value, with an error line, when the file is missing or unreadable or the path is refused.
  static std::optional<std::string> LoadText(std::string_view path);
  // The same for outside input with a size bound: a file of more than maxBytes is refused, with an error line
  // that names it and its size, before any of it is read.
  static std::optional<std::string> LoadText(std::string_view path, uintmax_t maxBytes);

  // The file (or folder) under the root at a relative path with its extension ("assets/sprites/cell.png"),
  // with symlinks resolved. No value, with an error line, when refused or missing.
  static std::optional<std::filesystem::path> Resolve(std::string_view relativePath);
};

}  // namespace eng
