// The tap-order level files (see CommonTP.h).
#include "tests/ninth/CommonTP.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resources.h"

// Turns the first line of a level file into the tile numbers in the order written, or into a fault
// text when they are not 1 to n, each once. ReadLevel loads the file and logs the fault, while the
// level tool calls ParseLevel directly and reports it itself.
std::optional<std::vector<int>> CommonTP::ParseLevel(std::string_view text, std::string* fault) {
  std::vector<int> numbers;
  std::string_view line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  size_t at = 0;
  while (at < line.size()) {
    size_t end = line.find(' ', at);
    std::string_view piece = line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    // A second space in a row gives an empty piece, which fails here like "0", "12" or "x".
    if (piece.size() != 1 || piece[0] < '1' || piece[0] > '9') {
      *fault = "not a number from 1 to 9: \"" + eng::Excerpt(piece) + "\"";
      return std::nullopt;
    }
    numbers.push_back(piece[0] - '0');
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  int n = static_cast<int>(numbers.size());
  if (n < MIN_TILES || n > MAX_TILES) {
    *fault = std::to_string(n) + " numbers, not 2 to 9";
    return std::nullopt;
  }
  // Sorting a copy keeps the tile order for the caller. "3 3 1" sorts to 1 3 3 and fails at the
  // second place, where 2 belongs.
  std::vector<int> sorted = numbers;
  std::sort(sorted.begin(), sorted.end());
  for (int k = 0; k < n; ++k)
    if (sorted[static_cast<size_t>(k)] != k + 1) {
      *fault = "the numbers are not 1 to " + std::to_string(n) + ", each once";
      return std::nullopt;
    }
  return numbers;
}

std::optional<std::vector<int>> CommonTP::ReadLevel(const std::string& path) {
  std::optional<std::string> text = eng::Resources::LoadText(path, MAX_LEVEL_BYTES);
  if (!text) return std::nullopt;
  std::string fault;
  std::optional<std::vector<int>> numbers = ParseLevel(*text, &fault);
  if (!numbers) eng::Log::Error("tap order: " + eng::Excerpt(path, 120) + ": " + fault);
  return numbers;
}
