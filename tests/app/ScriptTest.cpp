// The headless script: the parser on good and bad lines, and whole runs of the real executable, headless and
// in a window under a virtual display.
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <linux/capability.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/Options.h"
#include "app/Scenes.h"
#include "app/Script.h"
#include "engine/Log.h"
#include "engine/testing/Harness.h"

using namespace app;

TEST(ScriptParser, GoodLinesGiveTheirSteps) {
  auto p = ParseScript(
      "# a comment\n"
      "seed 42\n"
      "\n"
      "wait 2.5\r\n"
      "tap 10 20.5\n"
      "tapobj Pack0/txtDone\n"
      "drag 1 2 3 4 0.5\n"
      "pinch 375 667 300 100 1\n"
      "shot out/a.png\n"
      "expect-scene GameLstScene\n"
      "expect-log Out Of List.\n"
      "expect-text Pack0/txtDone 0/264\n"
      "settings");
  ASSERT_EQ(p.errorLine, 0) << p.error;
  ASSERT_EQ(p.steps.size(), 11u);
  EXPECT_EQ(p.steps[0].seed, 42u);
  EXPECT_EQ(p.steps[1].line, 4);
  EXPECT_FLOAT_EQ(p.steps[1].nums[0], 2.5f);
  EXPECT_EQ(p.steps[3].name, "Pack0/txtDone");
  EXPECT_EQ(p.steps[4].nums, (std::vector<float>{1, 2, 3, 4, 0.5f}));
  EXPECT_EQ(p.steps[8].text, "Out Of List.");
  EXPECT_EQ(p.steps[9].name, "Pack0/txtDone");
  EXPECT_EQ(p.steps[9].text, "0/264");
  EXPECT_EQ(p.steps[10].kind, StepKind::Settings);
}

TEST(ScriptParser, BadLinesNameTheirLineAndTheReason) {
  struct Case { const char* script; int line; const char* reason; };
  const Case cases[] = {
      {"jump 1 2", 1, "unknown step"},
      {"wait", 1, "wait SECONDS"},
      {"wait soon", 1, "not a number"},
      {"wait -1", 1, "between 0 and 3600"},
      {"tap 1", 1, "tap X Y"},
      {"tap 1 2 3", 1, "tap X Y"},
      {"tap 1 nan", 1, "not a number"},
      {"wait 1\ndrag 1 2 3 4", 2, "drag X1 Y1 X2 Y2 SECONDS"},
      {"pinch 1 2 0 5 1", 1, "gaps must be positive"},
      {"seed -3", 1, "whole number"},
      {"seed 99999999999", 1, "whole number"},
      {"shot picture.jpg", 1, "end in .png"},
      {"tapobj", 1, "tapobj NAME"},
      {"expect-text txtLevel", 1, "expect-text NAME TEXT"},
      {"expect-log", 1, "expect-log TEXT"},
      {"settings now", 1, "settings"},
  };
  for (const Case& c : cases) {
    auto p = ParseScript(c.script);
    EXPECT_EQ(p.errorLine, c.line) << c.script;
    EXPECT_NE(p.error.find(c.reason), std::string::npos) << c.script << " -> " << p.error;
    EXPECT_TRUE(p.steps.empty());
  }
}

TEST(Options, BadOptionsAreRefusedWithOneLine) {
  struct Case { std::vector<std::string> args; const char* reason; };
  const Case cases[] = {
      {{"--size", "750"}, "WxH"},
      {{"--size", "10x10"}, "WxH"},
      {{"--dpi", "many"}, "--dpi"},
      {{"--headless"}, "--script"},
      {{"--script", "a.txt"}, "--headless"},
      {{"--data-dir"}, "needs a value"},
      {{"--fly"}, "unknown option"},
      {{"--dpi", "100", "--dpi", "200"}, "--dpi is given twice"},
      {{"--headless", "--script", "a.txt", "--script", "b.txt"}, "--script is given twice"},
      {{"--headless", "--headless", "--script", "a.txt"}, "--headless is given twice"},
      {{"--frame-stats"}, "needs a value"},
      {{"--frame-stats", "a.csv", "--frame-stats", "b.csv"}, "--frame-stats is given twice"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  auto o = ParseOptions({"--size", "1536x2048", "--dpi", "264", "--data-dir", "/tmp/x"}, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->width, 1536);
  EXPECT_EQ(o->height, 2048);
}

namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct RunResult {
  int code;
  std::string out;
};

RunResult RunCommand(const std::string& cmd, const std::filesystem::path& dir) {
  auto outFile = dir / "out.txt";
  int rc = std::system((cmd + " >" + outFile.string() + " 2>&1").c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ReadFile(outFile)};
}

// As RunCommand, but root in the command loses its right to read and write whatever the file modes say.
RunResult RunObeyingFileModes(const std::string& cmd, const std::filesystem::path& dir) {
  auto outFile = dir / "out.txt";
  std::string line = cmd + " >" + outFile.string() + " 2>&1";
  pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0) {
      prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
      prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    }
    execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int rc = 0;
  waitpid(pid, &rc, 0);
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ReadFile(outFile)};
}

std::filesystem::path WriteScript(const std::filesystem::path& dir, const std::string& text) {
  auto f = dir / "script.txt";
  std::ofstream(f) << text;
  return f;
}

}  // namespace

TEST(HeadlessRun, PlaysFromTheSplashThroughTapsAndWritesAScreenshot) {
  auto dir = eng::testing::Harness::MakeTempDir("script");
  auto shot = dir / "first.png";
  auto script = WriteScript(dir, "seed 1\nwait 2.1\nexpect-scene GameLstScene\ntapobj Mode1\nwait 0.4\n"
                                "expect-scene LevelPackScene\nshot " + shot.string() + "\nexpect-text txtTitle CRYPTOGRAM\n");
  RunResult r = RunCommand(std::string(PUZZLES_EXE) + " --headless --script " + script.string(), dir);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("scene loaded"), std::string::npos) << r.out;  // log lines go to stdout
  EXPECT_GT(ReadFile(shot).size(), 1000u);

  // A failed expectation: exit 1 with the line and what was seen.
  script = WriteScript(dir, "wait 2.1\nexpect-text txtTitle Sudoku\n");
  r = RunCommand(std::string(PUZZLES_EXE) + " --headless --script " + script.string(), dir);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("line 2: expected \"txtTitle\" to read \"Sudoku\", it reads \"PUZZLES\""), std::string::npos) << r.out;

  // A malformed script: exit 2 before anything runs.
  script = WriteScript(dir, "wait 0.1\ntap here\n");
  r = RunCommand(std::string(PUZZLES_EXE) + " --headless --script " + script.string(), dir);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find(":2: "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("scene loaded"), std::string::npos) << r.out;

  // A resource root without assets: one line naming where it looked.
  r = RunCommand(std::string(PUZZLES_EXE) + " --headless --script " + script.string() + " --resources " + dir.string(), dir);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find("looked in: " + dir.string()), std::string::npos) << r.out;
  std::filesystem::remove_all(dir);
}

// With --frame-stats every frame is drawn as the window draws it, and each writes one line: its number, the
// game time, whether anything was drawn and what it cost. The pictures are the ones of a run without it.
TEST(HeadlessRun, FrameStatsWriteALineAFrameAndLeaveThePicturesAsTheyAre) {
  auto dir = eng::testing::Harness::MakeTempDir("frame-stats");
  auto run = [&](const std::string& tag, const std::string& extra) {
    auto script = WriteScript(dir, "seed 1\nwait 2.1\ntapobj Mode1\nwait 0.5\nshot " + (dir / (tag + ".png")).string() + "\n");
    return RunCommand(std::string(PUZZLES_EXE) + " --headless --script " + script.string() + extra, dir);
  };
  RunResult plain = run("plain", "");
  ASSERT_EQ(plain.code, 0) << plain.out;
  RunResult counted = run("counted", " --frame-stats " + (dir / "frames.csv").string());
  ASSERT_EQ(counted.code, 0) << counted.out;
  EXPECT_TRUE(ReadFile(dir / "plain.png") == ReadFile(dir / "counted.png")) << "frame stats changed the picture";

  std::istringstream csv(ReadFile(dir / "frames.csv"));
  std::string line;
  ASSERT_TRUE(std::getline(csv, line));
  EXPECT_EQ(line, "frame,t,drawn,step_ms,render_ms,pixels,rss_kb");
  long long frames = 0, drawn = 0;
  while (std::getline(csv, line)) {
    long long frame = 0, pixels = 0;
    double t = 0, stepMs = -1, renderMs = -1;
    int isDrawn = -1;
    long rss = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lld,%lf,%d,%lf,%lf,%lld,%ld", &frame, &t, &isDrawn, &stepMs, &renderMs, &pixels, &rss), 7)
        << line;
    ++frames;
    EXPECT_EQ(frame, frames) << line;
    EXPECT_NEAR(t, frames / 60.0, 1e-4) << line;
    ASSERT_TRUE(isDrawn == 0 || isDrawn == 1) << line;
    EXPECT_EQ(isDrawn == 1, pixels > 0) << line;
    EXPECT_GE(stepMs, 0) << line;
    EXPECT_GE(renderMs, 0) << line;
    EXPECT_GT(rss, 1000) << line;
    drawn += isDrawn;
    if (frame == 1) {
      EXPECT_EQ(isDrawn, 1) << "the first frame draws the splash";
    }
  }
  // 2.1 s of splash, a tap's two frames and 0.5 s on the pack list, at 60 frames a second.
  EXPECT_EQ(frames, 126 + 2 + 30);
  // The splash and the lists draw on the frames they change, and no idle frame draws.
  EXPECT_GE(drawn, 3);
  EXPECT_LT(drawn, frames / 2);

  // A file that cannot be written ends the run before it starts: status 2 and one line naming it.
  RunResult refused = run("refused", " --frame-stats " + (dir / "no-such-folder" / "frames.csv").string());
  EXPECT_EQ(refused.code, 2) << refused.out;
  EXPECT_NE(refused.out.find("cannot write frame stats to " + (dir / "no-such-folder" / "frames.csv").string()), std::string::npos)
      << refused.out;
  EXPECT_EQ(refused.out.find("scene loaded"), std::string::npos) << refused.out;
  std::filesystem::remove_all(dir);
}

// A script that cannot be read ends the run before anything starts: status 2 and one line naming the file
// and the cause.
TEST(HeadlessRun, ScriptThatCannotBeReadExitsWith2AndOneLine) {
  auto dir = eng::testing::Harness::MakeTempDir("script-refused");
  std::filesystem::create_directories(dir / "a folder");
  auto locked = WriteScript(dir, "wait 0.1\n");
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  auto huge = dir / "huge.txt";
  std::ofstream(huge) << "wait 0.1\n";
  std::filesystem::resize_file(huge, 100u << 20);
  struct Case {
    std::filesystem::path script;
    std::string cause;
  } cases[] = {
      {dir / "a folder", "it is a folder"},
      {locked, "Permission denied"},
      {dir / "absent.txt", "No such file"},
      {huge, "104857600 bytes"},
  };
  for (const Case& c : cases) {
    RunResult r = RunObeyingFileModes(std::string(PUZZLES_EXE) + " --headless --script '" + c.script.string() + "'", dir);
    EXPECT_EQ(r.code, 2) << c.script << ": " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_NE(r.out.find(c.script.string()), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.cause), std::string::npos) << r.out;
  }
  // So does an option given twice.
  auto script = WriteScript(dir, "wait 0.1\n");
  RunResult r = RunCommand(std::string(PUZZLES_EXE) + " --headless --script " + script.string() + " --dpi 100 --dpi 200", dir);
  EXPECT_EQ(r.code, 2) << r.out;
  EXPECT_NE(r.out.find("puzzles: option --dpi is given twice"), std::string::npos) << r.out;
  std::filesystem::remove_all(dir);
}

TEST(WindowRun, SoftwareWindowUnderAVirtualDisplayDrawsTheSamePixelsAsHeadless) {
  auto dir = eng::testing::Harness::MakeTempDir("window");
  auto headlessShot = dir / "headless.png", windowShot = dir / "window.png";
  // Five frames each: the headless wait of 5/60 s and the window's five fixed steps.
  auto script = WriteScript(dir, "wait 0.0833\nshot " + headlessShot.string() + "\n");
  RunResult h = RunCommand(std::string(PUZZLES_EXE) + " --headless --script " + script.string(), dir);
  ASSERT_EQ(h.code, 0) << h.out;
  RunResult w = RunCommand("SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a " +
                         std::string(PUZZLES_EXE) + " --frames 5 --fixed-step --data-dir " + (dir / "data").string() +
                         " --shot " + windowShot.string(),
                     dir);
  ASSERT_EQ(w.code, 0) << w.out;
  std::string a = ReadFile(headlessShot), b = ReadFile(windowShot);
  EXPECT_GT(a.size(), 1000u);
  EXPECT_TRUE(a == b) << "window and headless pictures differ";
  std::filesystem::remove_all(dir);
}

// A store file the program may not read is left alone with one line, and the saves of the run add none.
TEST(HeadlessRun, AStoreThatCannotBeReadGivesOneLine) {
  auto dir = eng::testing::Harness::MakeTempDir("script-store");
  auto data = dir / "data";
  auto script = WriteScript(dir, "wait 2.1\ntapobj Mode5\nwait 1\n");
  const std::string run = std::string(PUZZLES_EXE) + " --headless --script " + script.string() + " --data-dir " + data.string();
  ASSERT_EQ(RunCommand(run, dir).code, 0);
  std::filesystem::permissions(data / "settings.db", std::filesystem::perms::none);
  RunResult r = RunObeyingFileModes(run, dir);
  EXPECT_EQ(r.code, 0) << r.out;
  size_t lines = 0;
  for (size_t at = r.out.find("settings store:"); at != std::string::npos; at = r.out.find("settings store:", at + 1)) ++lines;
  EXPECT_EQ(lines, 1u) << r.out;
  EXPECT_NE(r.out.find("cannot read '" + (data / "settings.db").string() + "' (Permission denied)"), std::string::npos) << r.out;
  std::filesystem::permissions(data / "settings.db", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::filesystem::remove_all(dir);
}

// Script input in an error line is a short printable excerpt: a long argument with an escape and a NUL in each
// place a line quotes one, and numbers too large to hold, which are out of range rather than malformed.
TEST(HeadlessRun, BadInputIsQuotedAsAShortPrintableExcerpt) {
  auto dir = eng::testing::Harness::MakeTempDir("script-quotes");
  const std::string hostile = std::string(100000, 'x') + "\x1b[2J" + std::string(1, '\0') + "y";
  struct Case {
    std::string script;
    int code;
    std::string says;
  } cases[] = {
      {"wait " + hostile + "\n", 2, "is not a number (wait SECONDS)"},
      {"\x1bjump" + hostile + " 1\n", 2, "unknown step"},
      {"seed 4294967296\n", 2, "seed \"4294967296\" is out of range"},
      {"tap 1e39 5\n", 2, "\"1e39\" is out of range (tap X Y)"},
      {"wait 2.1\ntapobj " + hostile + "\n", 1, "line 2: no object \"xxx"},
      {"wait 2.1\nexpect-text txtTitle " + hostile + "\n", 1, "line 2: expected \"txtTitle\" to read \"xxx"},
      {"wait 2.1\nexpect-log " + hostile + "\n", 1, "line 2: no log line containing \"xxx"},
  };
  for (const Case& c : cases) {
    auto script = dir / "script.txt";
    std::ofstream(script, std::ios::binary) << c.script;
    RunResult r = RunCommand(std::string(PUZZLES_EXE) + " --headless --script " + script.string(), dir);
    SCOPED_TRACE(c.says);
    EXPECT_EQ(r.code, c.code) << r.out.substr(0, 300);
    size_t at = r.out.find(c.says);
    ASSERT_NE(at, std::string::npos) << r.out.substr(0, 300);
    size_t start = r.out.rfind('\n', at);
    std::string line = r.out.substr(start == std::string::npos ? 0 : start + 1);
    line = line.substr(0, line.find('\n'));
    EXPECT_LT(line.size(), 400u) << line.substr(0, 300);
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.out.find('\0'), std::string::npos);
  }
  std::filesystem::remove_all(dir);
}

// A screenshot makes its own folder when missing, never one above it; a shot that cannot be written ends the run
// with status 2 and its line.
TEST(HeadlessRun, AScreenshotMakesOnlyItsOwnFolder) {
  namespace fs = std::filesystem;
  auto dir = eng::testing::Harness::MakeTempDir("script-shot");
  auto own = dir / "own" / "a.png";
  auto deep = dir / "missing" / "deeper" / "b.png";
  auto script = WriteScript(dir, "wait 0.1\nshot " + own.string() + "\nshot " + deep.string() + "\n");
  RunResult r = RunCommand(std::string(PUZZLES_EXE) + " --headless --script " + script.string(), dir);
  EXPECT_EQ(r.code, 2) << r.out;
  EXPECT_GT(ReadFile(own).size(), 1000u);
  EXPECT_NE(r.out.find("line 3: cannot write \"" + deep.string() + "\": the folder above its own, \"" +
                       (dir / "missing").string() + "\", does not exist"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(fs::exists(dir / "missing"));
  fs::remove_all(dir);
}

// A window run whose sound device cannot be opened (ALSA asked for a card there is none of) plays silently after
// one line saying so, and ALSA's own lines stay out of the output.
TEST(WindowRun, WithoutASoundCardOneLineSaysSoundIsOff) {
  auto dir = eng::testing::Harness::MakeTempDir("window-sound");
  RunResult w = RunCommand("SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=alsa ALSA_CARD=NoSuchCard ASAN_OPTIONS=detect_leaks=0 "
                           "xvfb-run -a " + std::string(PUZZLES_EXE) + " --frames 5 --fixed-step --data-dir " +
                               (dir / "data").string(),
                           dir);
  EXPECT_EQ(w.code, 0) << w.out;
  EXPECT_EQ(w.out.find("ALSA lib"), std::string::npos) << w.out;
  size_t lines = 0;
  for (size_t at = w.out.find("sound is off"); at != std::string::npos; at = w.out.find("sound is off", at + 1)) ++lines;
  EXPECT_EQ(lines, 1u) << w.out;
  std::filesystem::remove_all(dir);
}

// The window writes the same lines, one for each frame it steps.
TEST(WindowRun, FrameStatsWriteALineForEachFrameOfTheWindow) {
  auto dir = eng::testing::Harness::MakeTempDir("window-stats");
  RunResult w = RunCommand("SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a " +
                               std::string(PUZZLES_EXE) + " --frames 5 --fixed-step --data-dir " + (dir / "data").string() +
                               " --frame-stats " + (dir / "frames.csv").string(),
                           dir);
  ASSERT_EQ(w.code, 0) << w.out;
  std::istringstream csv(ReadFile(dir / "frames.csv"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(csv, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "frame,t,drawn,step_ms,render_ms,pixels,rss_kb");
  EXPECT_EQ(lines[1].rfind("1,0.01667,1,", 0), 0u) << lines[1];
  EXPECT_EQ(lines[5].rfind("5,0.08333,", 0), 0u) << lines[5];
  std::filesystem::remove_all(dir);
}

// What reaches the outermost boundary of a run ends it with one error line and status 1.
TEST(RunGuarded, AnExceptionThatReachesTheTopEndsTheRunWithStatus1) {
  size_t mark = eng::Log::Count();
  EXPECT_EQ(app::RunGuarded([]() -> int { throw std::runtime_error("no scene builder"); }), 1);
  EXPECT_TRUE(eng::Log::Contains("puzzles: stopped by an exception: no scene builder", mark));
  EXPECT_EQ(app::RunGuarded([] { return 0; }), 0);
}
