// The alphabet and the string and text-resource helpers of Common (shell/Common.h).
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Common {

extern const std::array<std::string, 26> alphabets;
std::string GetReverseStr(std::string_view s);
// ASCII case folding of a whole string (answers are compared as text, whatever their case).
std::string Lower(std::string_view s);
std::string Upper(std::string_view s);
std::vector<std::string> MakeCopyOfAlphabet();
std::vector<std::string> ReadAllLines(std::string_view text);
// The pieces of text between separators, empty ones too: "a__b" at '_' is "a", "", "b"; "" is one empty piece.
std::vector<std::string> Split(std::string_view text, char separator);

}  // namespace Common
