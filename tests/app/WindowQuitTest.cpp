// The real executable in a window under a virtual display, stopped the ways a desktop stops a program: a
// SIGTERM and the window manager's close request. Each ends the run at the frame it arrives in, with
// status 0 and the player's store whole.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <thread>

#include "engine/SettingsStore.h"
#include "engine/testing/Harness.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits for a condition, giving up after a bound far beyond any healthy run (a hung program fails, not hangs).
template <class F> bool WaitFor(F done, double seconds = 60) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Sends the window named title the close request a window manager sends (WM_DELETE_WINDOW). Xlib is opened at run
// time: the tests link no X library.
bool RequestClose(const std::string& display, const std::string& title) {
  void* x = dlopen("libX11.so.6", RTLD_NOW);
  if (!x) return false;
  auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(x, "XOpenDisplay"));
  auto close = reinterpret_cast<int (*)(Display*)>(dlsym(x, "XCloseDisplay"));
  auto atom = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(x, "XInternAtom"));
  auto tree = reinterpret_cast<Status (*)(Display*, Window, Window*, Window*, Window**, unsigned*)>(dlsym(x, "XQueryTree"));
  auto name = reinterpret_cast<Status (*)(Display*, Window, char**)>(dlsym(x, "XFetchName"));
  auto xfree = reinterpret_cast<int (*)(void*)>(dlsym(x, "XFree"));
  auto send = reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(dlsym(x, "XSendEvent"));
  auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(x, "XFlush"));
  bool sent = false;
  if (open && close && atom && tree && name && xfree && send && flush) {
    if (Display* d = open(display.c_str())) {
      std::vector<Window> todo{DefaultRootWindow(d)};
      while (!todo.empty() && !sent) {
        Window w = todo.back();
        todo.pop_back();
        char* n = nullptr;
        if (name(d, w, &n) && n) {
          bool match = title == n;
          xfree(n);
          if (match) {
            XEvent ev{};
            ev.xclient.type = ClientMessage;
            ev.xclient.window = w;
            ev.xclient.message_type = atom(d, "WM_PROTOCOLS", False);
            ev.xclient.format = 32;
            ev.xclient.data.l[0] = static_cast<long>(atom(d, "WM_DELETE_WINDOW", False));
            ev.xclient.data.l[1] = CurrentTime;
            sent = send(d, w, False, NoEventMask, &ev) != 0;
            flush(d);
            break;
          }
        }
        Window root, parent, *kids = nullptr;
        unsigned count = 0;
        if (tree(d, w, &root, &parent, &kids, &count)) {
          for (unsigned i = 0; i < count; ++i) todo.push_back(kids[i]);
          if (kids) xfree(kids);
        }
      }
      close(d);
    }
  }
  dlclose(x);
  return sent;
}

enum class Stop { Term, CloseRequest };

struct StopCase {
  const char* name;
  Stop how;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class WindowQuit : public ::testing::TestWithParam<StopCase> {};

TEST_P(WindowQuit, EndsAtTheFrameItArrivesWithStatus0AndTheStoreKept) {
  fs::path dir = eng::testing::Harness::MakeTempDir("window-quit");
  fs::path data = dir / "data";
  {
    // A player's store from an earlier run.
    eng::SettingsStore store;
    ASSERT_TRUE(store.Open(data));
    store.SetInt("TOTAL_COIN", 777);
    store.SetString("CURR_DATA_DIR", "Data/WS/lst_");
    store.Close();
  }
  // The run goes in the background under its own virtual display; the shell says its pid, display and status.
  std::ofstream(dir / "run.sh") << "\"" << PUZZLES_EXE << "\" --data-dir \"" << data.string() << "\" >\"" << (dir / "out.txt").string()
                                << "\" 2>&1 &\n"
                                << "echo $! >\"" << (dir / "pid.txt").string() << "\"\n"
                                << "echo $DISPLAY >\"" << (dir / "display.txt").string() << "\"\n"
                                << "echo $XAUTHORITY >\"" << (dir / "xauth.txt").string() << "\"\n"
                                << "wait $!\necho $? >\"" << (dir / "rc.txt").string() << "\"\n";
  std::string cmd = "SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a sh \"" +
                    (dir / "run.sh").string() + "\" >/dev/null 2>&1 &";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  ASSERT_TRUE(WaitFor([&] { return ReadFile(dir / "out.txt").find("scene loaded: GameLstScene") != std::string::npos; }))
      << ReadFile(dir / "out.txt");
  int pid = std::atoi(ReadFile(dir / "pid.txt").c_str());
  ASSERT_GT(pid, 0);
  auto line = [&](const char* file) {
    std::string s = ReadFile(dir / file);
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
  };
  std::string display = line("display.txt"), xauth = line("xauth.txt");

  switch (GetParam().how) {
    case Stop::Term: ASSERT_EQ(kill(pid, SIGTERM), 0); break;
    case Stop::CloseRequest:
      // The virtual display lets in only holders of its cookie.
      if (!xauth.empty()) setenv("XAUTHORITY", xauth.c_str(), 1);
      ASSERT_TRUE(RequestClose(display, "Puzzles")) << "no window named Puzzles on " << display; break;
  }
  bool ended = WaitFor([&] { return !ReadFile(dir / "rc.txt").empty(); });
  if (!ended) kill(pid, SIGKILL);
  ASSERT_TRUE(ended) << "the run did not end:\n" << ReadFile(dir / "out.txt");
  std::string out = ReadFile(dir / "out.txt");
  EXPECT_EQ(std::atoi(ReadFile(dir / "rc.txt").c_str()), 0) << out;
  // No frame is stepped or drawn once the request is seen.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex("window: quit requested after ([0-9]+) frames; frames after it: ([0-9]+)"))) << out;
  EXPECT_GT(std::stoi(m[1]), 0);
  EXPECT_EQ(m[2], "0");
  EXPECT_EQ(out.find("corrupt"), std::string::npos) << out;

  eng::SettingsStore store;
  ASSERT_TRUE(store.Open(data));
  EXPECT_EQ(store.GetInt("TOTAL_COIN", 0), 777);
  EXPECT_EQ(store.GetString("CURR_DATA_DIR").value_or(""), "Data/WS/lst_");
  store.Close();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Stops, WindowQuit,
                         ::testing::Values(StopCase{"sigterm", Stop::Term}, StopCase{"close_request", Stop::CloseRequest}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

}  // namespace
