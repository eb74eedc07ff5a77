// Resource lookup confined to the root: paths are refused when absolute or climbing with "..", and again
// when, after symlinks are resolved, they land outside the root. Filesystem errors end as log lines.
#include "engine/Resources.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

fs::path& RootStorage() {
  static fs::path root;
  return root;
}

fs::path RootOrHere() { return RootStorage().empty() ? fs::path(".") : RootStorage(); }

// Resource names come from outside (stored level paths): a line quotes one only as a short printable excerpt.
constexpr size_t MAX_SHOWN = 120;

std::string Quoted(std::string_view name) { return "'" + Excerpt(name, MAX_SHOWN) + "'"; }

// A path under a folder of ours (the root, from the command line): the folder whole, the name after it excerpted.
std::string QuotedUnder(const fs::path& folder, std::string_view name) {
  std::string base = folder.string();
  if (!base.empty() && base.back() != '/') base += '/';
  return "'" + base + Excerpt(name, MAX_SHOWN) + "'";
}

// Checks the path as written. Returns the refusal reason, or an empty string when the path may be tried.
std::string RefusalOf(std::string_view relative) {
  if (relative.empty()) return "it is empty";
  if (relative.find('\0') != std::string_view::npos) return "it holds a NUL byte";
  fs::path path{std::string(relative)};
  if (path.is_absolute() || path.has_root_directory() || path.has_root_name()) return "it is an absolute path";
  for (const fs::path& part : path) {
    if (part == "..") return "it has a '..' component";
  }
  return {};
}

bool IsWithin(const fs::path& inner, const fs::path& outer) {
  return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

// The canonical path of relative under the root, or no value after logging why not. shownAs is the path as
// the caller gave it, checked too: "Data/.." must not pass as the harmless "Data/...txt".
std::optional<fs::path> Locate(std::string_view shownAs, const std::string& relative) {
  std::string why = RefusalOf(shownAs);
  if (why.empty()) why = RefusalOf(relative);
  if (!why.empty()) {
    Log::Error("resource refused: " + Quoted(shownAs) + ", " + why);
    return std::nullopt;
  }
  const fs::path root = RootOrHere();
  fs::path full = root / relative;

  std::error_code ec;
  fs::file_status status = fs::status(full, ec);
  if (!fs::exists(status)) {
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
      Log::Error("resource unreadable: " + QuotedUnder(root, relative) + " (" + ec.message() + ")");
    } else {
      Log::Error("resource missing: " + QuotedUnder(root, relative));
    }
    return std::nullopt;
  }

  fs::path canonicalRoot = fs::canonical(root, ec);
  if (ec) {
    Log::Error("resource unreadable: the resource root '" + root.string() + "' (" + ec.message() + ")");
    return std::nullopt;
  }
  fs::path canonicalFull = fs::canonical(full, ec);
  if (ec) {
    Log::Error("resource unreadable: " + QuotedUnder(root, relative) + " (" + ec.message() + ")");
    return std::nullopt;
  }
  if (!IsWithin(canonicalFull, canonicalRoot)) {
    Log::Error("resource refused: " + Quoted(shownAs) + ", it leads outside the resource root '" +
               canonicalRoot.string() + "'");
    return std::nullopt;
  }
  return canonicalFull;
}

}  // namespace

void Resources::SetRoot(const fs::path& root) { RootStorage() = root; }

const fs::path& Resources::Root() { return RootStorage(); }

std::optional<std::string> Resources::LoadText(std::string_view path) { return LoadText(path, UINTMAX_MAX); }

std::optional<std::string> Resources::LoadText(std::string_view path, uintmax_t maxBytes) {
  try {
    std::optional<fs::path> file = Locate(path, std::string(path) + ".txt");
    if (!file) return std::nullopt;
    const std::string shown = QuotedUnder(RootOrHere(), std::string(path) + ".txt");

    std::error_code ec;
    if (!fs::is_regular_file(*file, ec)) {
      Log::Error("resource unreadable: " + shown + " (not a regular file)");
      return std::nullopt;
    }
    if (uintmax_t size = fs::file_size(*file, ec); !ec && size > maxBytes) {
      Log::Error("resource refused: " + shown + " holds " + std::to_string(size) +
                 " bytes, more than the " + std::to_string(maxBytes) + " it may");
      return std::nullopt;
    }
    // Binary, so CR LF files come back exactly as they were written; the readers decide about line ends.
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
      Log::Error("resource unreadable: " + shown + " (cannot open it)");
      return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
      Log::Error("resource unreadable: " + shown + " (read error)");
      return std::nullopt;
    }
    return text;
  } catch (const std::exception& e) {
    Log::Error("resource unreadable: " + Quoted(path) + " (" + Excerpt(e.what(), 2 * MAX_SHOWN) + ")");
    return std::nullopt;
  }
}

std::optional<fs::path> Resources::Resolve(std::string_view relativePath) {
  try {
    return Locate(relativePath, std::string(relativePath));
  } catch (const std::exception& e) {
    Log::Error("resource unreadable: " + Quoted(relativePath) + " (" + Excerpt(e.what(), 2 * MAX_SHOWN) + ")");
    return std::nullopt;
  }
}

}  // namespace eng
