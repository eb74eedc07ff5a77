// The tap-order fixture mode: a row of numbered tiles to tap from the smallest number to the largest. It lives in
// the tests only, enrolled after the list's eight modes, and proves that a mode is its folder and one line.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CommonTP {
public:
  CommonTP() = delete;

  static constexpr const char* DIR = "Data/TP/";
  // A level file holds one line: the numbers 1 to n, n from 2 to 9, each once, in the order the tiles show them
  // ("3 1 2"). A file over this size is refused before it is read.
  static constexpr int MAX_LEVEL_BYTES = 64;
  static constexpr int MIN_TILES = 2;
  static constexpr int MAX_TILES = 9;

  // The numbers of a level's text, or no value with *fault set ("not a number: ...", "2 is there twice", ...).
  static std::optional<std::vector<int>> ParseLevel(std::string_view text, std::string* fault);
  // The level file at a resource path without ".txt": read, parsed and, when bad, one error line naming it.
  static std::optional<std::vector<int>> ReadLevel(const std::string& path);
};
