// Parsing and playing headless scripts.
#include "app/Script.h"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SettingsStore.h"

namespace app {

namespace {

// Script input in a message: a short printable excerpt in quotes, as the level readers quote what they read.
std::string Quote(std::string_view text) { return "\"" + eng::Excerpt(text, 120) + "\""; }

// Splits at white space, so runs of blanks give no empty words and a blank line gives an empty
// list.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// What follows the first n words of a line, without the blanks before it.
std::string RestAfter(std::string_view line, size_t n) {
  // Each round skips blanks and then one word. For "expect-text Title Level 3" with n = 2, i ends
  // at the L and the result is "Level 3"; blanks inside the rest stay as written, those at its end
  // are cut.
  size_t i = 0;
  for (size_t k = 0; k < n; ++k) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  }
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::string rest(line.substr(i));
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
  return rest;
}

// A number word: its value, or why it is none ("out of range" for one too large to hold, "not a number").
std::optional<std::string> ToFloat(const std::string& s, float& out) {
  // For a number too large to hold, p still points past its digits. That tells "1e99", which is
  // out of range, from "1e99x", which is no number.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (p != s.data() + s.size() || (ec != std::errc() && ec != std::errc::result_out_of_range)) return "is not a number";
  if (ec == std::errc::result_out_of_range) return "is out of range";
  // from_chars also accepts "inf" and "nan". A nan would slip through the range checks in
  // ParseScript, since every ordering comparison with it is false.
  if (!std::isfinite(out)) return "is not a number";
  return std::nullopt;
}

// The folder a screenshot goes into is made when missing, but no folder above it: a mistyped path must not
// leave a tree of folders behind. Why not, when the file cannot go there.
std::optional<std::string> PrepareShotFolder(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  fs::path folder = file.parent_path();
  std::error_code ec;
  // A bare file name has no parent path and goes into the working directory, so there is nothing
  // to make.
  if (folder.empty() || fs::is_directory(folder, ec)) return std::nullopt;
  // symlink_status does not follow a link, so a link that leads nowhere counts as existing and is
  // refused here.
  if (fs::exists(fs::symlink_status(folder, ec))) return "its folder " + Quote(folder.string()) + " is not a folder";
  // For "out/a.png" this is empty and "out" may be made; for "x/y/a.png" the folder x must already
  // be there.
  fs::path above = folder.parent_path();
  if (!above.empty() && !fs::is_directory(above, ec))
    return "the folder above its own, " + Quote(above.string()) + ", does not exist";
  // create_directory also returns false, without an error, when the folder has appeared in the
  // meantime; only false together with an error is a failure.
  if (!fs::create_directory(folder, ec) && ec) return "cannot make its folder " + Quote(folder.string()) + " (" + ec.message() + ")";
  return std::nullopt;
}

// One row of the step grammar. The arguments stand in the order numbers, name, text, and
// ParseScript works out the expected word count from these fields.
struct Shape {
  StepKind kind;
  int numbers;      // count of numeric arguments
  bool name;        // one word after the numbers... or before the text
  bool text;        // the rest of the line
  const char* usage;
};

const std::map<std::string, Shape>& Shapes() {
  static const std::map<std::string, Shape> shapes{
      {"seed", {StepKind::Seed, 0, false, false, "seed N"}},
      {"wait", {StepKind::Wait, 1, false, false, "wait SECONDS"}},
      {"tap", {StepKind::Tap, 2, false, false, "tap X Y"}},
      {"tapobj", {StepKind::TapObj, 0, true, false, "tapobj NAME"}},
      {"drag", {StepKind::Drag, 5, false, false, "drag X1 Y1 X2 Y2 SECONDS"}},
      {"pinch", {StepKind::Pinch, 5, false, false, "pinch X Y FROM_GAP TO_GAP SECONDS"}},
      {"shot", {StepKind::Shot, 0, true, false, "shot FILE.png"}},
      {"expect-scene", {StepKind::ExpectScene, 0, true, false, "expect-scene NAME"}},
      {"expect-log", {StepKind::ExpectLog, 0, false, true, "expect-log TEXT"}},
      {"expect-text", {StepKind::ExpectText, 0, true, true, "expect-text NAME TEXT"}},
      {"settings", {StepKind::Settings, 0, false, false, "settings"}},
  };
  return shapes;
}

}  // namespace

std::optional<std::string> LoadScriptFile(const std::filesystem::path& file, std::string& error) {
  namespace fs = std::filesystem;
  auto refuse = [&](const std::string& why) {
    error = "cannot read script " + file.string() + " (" + why + ")";
    return std::nullopt;
  };
  std::error_code ec;
  // Examined before opening, because opening a named pipe could wait without end for a writer.
  fs::file_status status = fs::status(file, ec);
  if (ec) return refuse(ec.message());
  if (fs::is_directory(status)) return refuse("it is a folder");
  if (!fs::is_regular_file(status)) return refuse("it is not a regular file");
  uintmax_t size = fs::file_size(file, ec);
  if (ec) return refuse(ec.message());
  if (size > MAX_SCRIPT_BYTES)
    return refuse(std::to_string(size) + " bytes, more than the " + std::to_string(MAX_SCRIPT_BYTES) + " a script may hold");
  // stdio, not a stream: a stream's read error is an exception, and this must only report.
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return refuse(std::strerror(errno));
  std::string text;
  char buffer[8192];
  // The file may grow after its size was taken, so the loop has its own limit. It passes the
  // maximum by at most one buffer of 8192 bytes, enough for the check below to notice.
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0 && text.size() <= MAX_SCRIPT_BYTES;)
    text.append(buffer, got);
  // fread returns 0 at the end of the file and on an error alike; ferror tells them apart.
  bool failed = std::ferror(in) != 0;
  // Saved before fclose, which may change errno.
  int readErrno = errno;
  std::fclose(in);
  if (failed) return refuse(std::strerror(readErrno));
  if (text.size() > MAX_SCRIPT_BYTES) return refuse("it grew past " + std::to_string(MAX_SCRIPT_BYTES) + " bytes");
  return text;
}

// Reads line by line: the first word picks a Shape, and the word count is checked before any
// argument is indexed. Blank lines and lines starting with # are skipped but still counted, so
// reported numbers match the file. The first bad line ends the parse.
ParsedScript ParseScript(std::string_view text) {
  ParsedScript out;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    // The last line needs no newline. Its end is then the text's size, which the two breaks below
    // test.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto words = Words(line);
    if (words.empty() || words[0][0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    auto fail = [&](const std::string& why) {
      out.errorLine = lineNo;
      out.error = why;
      // Steps already read are dropped, so a script with an error never comes back in part.
      out.steps.clear();
      return out;
    };
    auto it = Shapes().find(words[0]);
    if (it == Shapes().end()) return fail("unknown step " + Quote(words[0]));
    const Shape& sh = it->second;
    Step st{sh.kind, lineNo, {}, {}, {}, 0};
    // Counts the step word and every argument except free text. "drag" has five numbers, so
    // exactly 6 words are wanted; "expect-text" has a name, so want is 2 and at least a third word
    // must follow.
    size_t want = 1 + sh.numbers + (sh.name ? 1 : 0) + (sh.kind == StepKind::Seed ? 1 : 0);
    if (words.size() < want || (!sh.text && words.size() > want) || (sh.text && words.size() <= want))
      return fail("expected \"" + std::string(sh.usage) + "\"");
    // Read as a whole number and not through ToFloat: a float cannot hold every seed, 16777217 for
    // one.
    if (sh.kind == StepKind::Seed) {
      const std::string& w = words[1];
      auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), st.seed);
      // Digits that fill the word but exceed the range get their own message; "99x" stops at the x
      // and falls to the next test.
      if (ec == std::errc::result_out_of_range && p == w.data() + w.size())
        return fail("seed " + Quote(w) + " is out of range: it wants a whole number from 0 to 4294967295");
      if (ec != std::errc() || p != w.data() + w.size()) return fail("seed wants a whole number from 0 to 4294967295, not " + Quote(w));
    }
    for (int k = 0; k < sh.numbers; ++k) {
      float v;
      if (std::optional<std::string> why = ToFloat(words[1 + k], v))
        return fail(Quote(words[1 + k]) + " " + *why + " (" + sh.usage + ")");
      st.nums.push_back(v);
    }
    bool hasSeconds = sh.kind == StepKind::Wait || sh.kind == StepKind::Drag || sh.kind == StepKind::Pinch;
    // In these three shapes the duration is the last number, and each has at least one, so back()
    // is valid.
    if (hasSeconds && (st.nums.back() < 0 || st.nums.back() > 3600)) return fail("seconds must lie between 0 and 3600");
    if (sh.kind == StepKind::Pinch && (st.nums[2] <= 0 || st.nums[3] <= 0)) return fail("pinch gaps must be positive");
    if (sh.name) st.name = words[1 + sh.numbers];
    // The length is tested first: it leaves at least one character before ".png" and keeps size()
    // - 4 from wrapping round on a short name.
    if (sh.kind == StepKind::Shot && (st.name.size() < 5 || st.name.substr(st.name.size() - 4) != ".png"))
      return fail("a screenshot file must end in .png");
    // Taken from the line and not from words, so that the spacing inside the text survives.
    if (sh.text) st.text = RestAfter(line, want);
    out.steps.push_back(std::move(st));
    if (end == text.size()) break;
  }
  return out;
}

// Plays the steps in order and stops at the first failure. The result is 0 when all passed, 1 when
// an expectation or a tapped object was missing, and 2 when a screenshot could not be written.
int RunScript(const std::vector<Step>& steps, eng::HeadlessDriver& d, const std::string& firstScene, std::ostream& out) {
  bool loaded = false;
  // Taken before the first scene loads, so the first expect-log can also match lines logged during
  // the load.
  size_t logMark = eng::Log::Count();
  auto fail = [&](const Step& s, const std::string& why, int code = 1) {
    out << "line " << s.line << ": " << why << std::endl;
    return code;
  };
  for (const Step& s : steps) {
    if (s.kind == StepKind::Seed) {
      // Handled ahead of the scene load, so seeds at the top of a script are in force when the
      // first scene starts.
      eng::Random::Seed(s.seed);
      continue;
    }
    // The first step other than a seed loads the scene; a script of seeds alone loads none and
    // returns 0.
    if (!loaded) {
      d.engine().LoadSceneNow(firstScene);
      loaded = true;
    }
    switch (s.kind) {
      case StepKind::Seed: break;
      case StepKind::Wait: d.Seconds(s.nums[0]); break;
      case StepKind::Tap: d.Tap(s.nums[0], s.nums[1]); break;
      case StepKind::TapObj:
        if (!d.TapObject(s.name)) return fail(s, "no object " + Quote(s.name) + " in scene " + Quote(d.engine().ActiveSceneName()));
        break;
      case StepKind::Drag: d.Drag(s.nums[0], s.nums[1], s.nums[2], s.nums[3], s.nums[4]); break;
      case StepKind::Pinch: d.Pinch(s.nums[0], s.nums[1], s.nums[2], s.nums[3], s.nums[4]); break;
      case StepKind::Shot:
        if (std::optional<std::string> why = PrepareShotFolder(s.name))
          return fail(s, "cannot write " + Quote(s.name) + ": " + *why, 2);
        if (!d.Shot(s.name)) return fail(s, "could not write " + Quote(s.name), 2);
        out << "shot " << eng::Excerpt(s.name, 120) << std::endl;
        break;
      case StepKind::ExpectScene:
        if (d.engine().ActiveSceneName() != s.name)
          return fail(s, "expected scene " + Quote(s.name) + ", the scene is " + Quote(d.engine().ActiveSceneName()));
        break;
      case StepKind::ExpectLog: {
        if (!eng::Log::Contains(s.text, logMark)) {
          auto lines = eng::Log::Lines();
          // A line older than the mark is not quoted: with the mark at 10 and 10 lines in the log,
          // the message says "(no line)".
          std::string last = lines.size() > logMark ? lines.back().text : std::string("(no line)");
          return fail(s, "no log line containing " + Quote(s.text) + " since the last expect-log; the last line was " + Quote(last));
        }
        // Moves past everything logged so far, not just past the match: if A and B were both
        // logged, expecting A means that B can no longer be matched by a later step.
        logMark = eng::Log::Count();
        break;
      }
      case StepKind::ExpectText: {
        auto t = d.TextOf(s.name);
        if (!t) return fail(s, "no text object " + Quote(s.name));
        // The whole text must be equal, whereas expect-log is content with a part of a line.
        if (*t != s.text) return fail(s, "expected " + Quote(s.name) + " to read " + Quote(s.text) + ", it reads " + Quote(*t));
        break;
      }
      case StepKind::Settings:
        for (auto& [k, v] : d.engine().store().Entries()) out << k << " = " << v << std::endl;
        break;
    }
  }
  return 0;
}

}  // namespace app
