// The settings store against trouble from outside, on real files: a header that makes SQLite read-only, a first
// write that fails, the file or its folder removed while running, files this process may not read or write,
// a full disk and a read-only folder (one line, then quiet retries; a folder made read-only under an open store
// keeps taking its saves), and a process killed while it saves.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "tests/engine/StoreFiles.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// --- Helpers ---

class StoreFolder {
public:
  StoreFolder() : path_(testing::Harness::MakeTempDir("store-trouble")) {}
  ~StoreFolder() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path file() const { return path_ / "settings.db"; }

private:
  fs::path path_;
};

using storefiles::ReadBytes;
using storefiles::RunSql;

// The store's lines (any level) logged since from.
std::vector<LogLine> StoreLinesSince(size_t from) {
  std::vector<LogLine> lines = Log::Lines();
  std::vector<LogLine> out;
  for (size_t i = lines.size() - std::min(lines.size(), Log::Count() - from); i < lines.size(); ++i)
    if (lines[i].text.rfind("settings store:", 0) == 0) out.push_back(lines[i]);
  return out;
}

size_t ErrorCount(const std::vector<LogLine>& lines) {
  return static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(), [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

int CountMovedAside(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++count;
  return count;
}

void WriteStore(const fs::path& folder, int coins) {
  SettingsStore store;
  ASSERT_TRUE(store.Open(folder));
  store.SetInt("TOTAL_COIN", coins);
  store.SetString("LAST_SCENE", "GameLstScene");
  ASSERT_TRUE(store.Save());
}

// Root reads and writes every file whatever its mode; while this lives, the process obeys file modes like any
// user. Elsewhere it does nothing: file modes already apply.
class ObeyFileModes {
public:
  ObeyFileModes() {
    if (geteuid() != 0) return;
    header_ = {_LINUX_CAPABILITY_VERSION_3, 0};
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    active_ = syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~ObeyFileModes() {
    if (active_) syscall(SYS_capset, &header_, saved_);
  }
  ObeyFileModes(const ObeyFileModes&) = delete;
  ObeyFileModes& operator=(const ObeyFileModes&) = delete;

private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

// Runs body in a child process and reports its result here: gtest's checks inside print as usual, and the
// child's exit status carries failure. A body that calls SkipChild ends as a skipped test.
constexpr int SKIPPED = 77;
[[noreturn]] void SkipChild(const std::string& why) {
  std::printf("skipped: %s\n", why.c_str());
  std::fflush(stdout);
  _exit(SKIPPED);
}

void RunInChild(const std::function<void()>& body) {
  std::fflush(stdout);
  pid_t pid = fork();
  ASSERT_GE(pid, 0) << std::strerror(errno);
  if (pid == 0) {
    body();
    std::fflush(stdout);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  if (WEXITSTATUS(status) == SKIPPED) GTEST_SKIP() << "this machine cannot mount a small tmpfs (reason above)";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks in the child failed (above)";
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  return static_cast<bool>(out.flush());
}

// In the calling (child) process only: a mount namespace of its own, so nothing is left mounted on the machine,
// and a tmpfs of the given size on folder. Skips the test where it cannot.
void MountSmallDisk(const fs::path& folder, int kibibytes) {
  if (geteuid() != 0) {
    uid_t uid = geteuid();
    gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) SkipChild(std::string("unshare: ") + std::strerror(errno));
    if (!WriteFile("/proc/self/setgroups", "deny") || !WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      SkipChild("cannot map the user into its namespace");
  } else if (unshare(CLONE_NEWNS) != 0) {
    SkipChild(std::string("unshare: ") + std::strerror(errno));
  }
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    SkipChild(std::string("private mounts: ") + std::strerror(errno));
  std::string size = "size=" + std::to_string(kibibytes) + "k";
  if (mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) != 0)
    SkipChild(std::string("mount tmpfs: ") + std::strerror(errno));
}

// --- Damage found while opening or at the first write ---

// One byte of the header (the write version) makes SQLite open a good file read-only: every save would fail.
TEST(SettingsStoreTrouble, ReadOnlyHeaderIsDamageAndItsValuesGoToAFreshStore) {
  StoreFolder folder;
  ASSERT_NO_FATAL_FAILURE(WriteStore(folder.path(), 420));
  {
    std::fstream f(folder.file(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(18);
    f.put(static_cast<char>(0x81));
  }
  std::string damaged = ReadBytes(folder.file());

  size_t from = Log::Count();
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(folder.path()));
    EXPECT_EQ(store.GetInt("TOTAL_COIN"), 420);
    store.SetInt("TOTAL_COIN", 425);
    EXPECT_TRUE(store.Save());
  }
  std::vector<LogLine> lines = StoreLinesSince(from);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_NE(lines[0].text.find("read-only"), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find(folder.file().string() + ".corrupt-1"), std::string::npos) << lines[0].text;
  EXPECT_EQ(ReadBytes(folder.path() / "settings.db.corrupt-1"), damaged);

  from = Log::Count();
  SettingsStore reopened;
  ASSERT_TRUE(reopened.Open(folder.path()));
  EXPECT_EQ(reopened.GetInt("TOTAL_COIN"), 425);
  EXPECT_EQ(reopened.GetString("LAST_SCENE"), "GameLstScene");
  EXPECT_TRUE(StoreLinesSince(from).empty());
}

// Something in the file that refuses our writes (here another program's trigger) shows at the first write.
TEST(SettingsStoreTrouble, FailedFirstWriteIsDamageAndMemoryGoesToAFreshStore) {
  StoreFolder folder;
  ASSERT_NO_FATAL_FAILURE(WriteStore(folder.path(), 7));
  SettingsStore store;
  ASSERT_TRUE(store.Open(folder.path()));
  ASSERT_NO_FATAL_FAILURE(RunSql(folder.file(), "CREATE TRIGGER refuse BEFORE INSERT ON settings "
                                                "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END;"));
  store.SetInt("TOTAL_COIN", 8);
  size_t from = Log::Count();
  EXPECT_TRUE(store.Save());
  std::vector<LogLine> lines = StoreLinesSince(from);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("refused by trigger"), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find("moved it aside"), std::string::npos) << lines[0].text;
  EXPECT_EQ(CountMovedAside(folder.path()), 1);
  store.Close();

  SettingsStore reopened;
  ASSERT_TRUE(reopened.Open(folder.path()));
  EXPECT_EQ(reopened.GetInt("TOTAL_COIN"), 8);
  EXPECT_EQ(reopened.GetString("LAST_SCENE"), "GameLstScene");
}

// --- The file removed while running ---

struct RemovalCase {
  const char* name;
  std::function<void(const StoreFolder&)> remove;
};
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class StoreRemovedTest : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(StoreRemovedTest, IsMadeAgainFromMemoryAtTheNextSave) {
  StoreFolder folder;
  fs::path nested = folder.path() / "data";
  SettingsStore store;
  ASSERT_TRUE(store.Open(nested));
  store.SetInt("TOTAL_COIN", 150);
  ASSERT_TRUE(store.Save());

  GetParam().remove(folder);
  ASSERT_FALSE(fs::exists(nested / "settings.db"));
  store.SetInt("WS_CURR_LEVEL", 3);
  size_t from = Log::Count();
  EXPECT_TRUE(store.Save());
  store.SetInt("WS_CURR_LEVEL", 4);
  EXPECT_TRUE(store.Save());
  std::vector<LogLine> lines = StoreLinesSince(from);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  EXPECT_NE(lines[0].text.find("removed while running"), std::string::npos) << lines[0].text;

  // A removal with nothing changed afterwards still leaves the progress on disk at exit.
  GetParam().remove(folder);
  store.Close();

  SettingsStore reopened;
  ASSERT_TRUE(reopened.Open(nested));
  EXPECT_EQ(reopened.GetInt("TOTAL_COIN"), 150);
  EXPECT_EQ(reopened.GetInt("WS_CURR_LEVEL"), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Removal, StoreRemovedTest,
    ::testing::Values(RemovalCase{"TheFile", [](const StoreFolder& f) { fs::remove(f.path() / "data" / "settings.db"); }},
                      RemovalCase{"ItsFolder", [](const StoreFolder& f) { fs::remove_all(f.path() / "data"); }}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

// --- Files this process may not touch ---

TEST(SettingsStoreTrouble, UnreadableFileIsReportedAsSuchAndLeftWhereItIs) {
  StoreFolder folder;
  ASSERT_NO_FATAL_FAILURE(WriteStore(folder.path(), 900));
  std::string bytes = ReadBytes(folder.file());
  fs::permissions(folder.file(), fs::perms::none);
  size_t from = Log::Count();
  {
    ObeyFileModes obey;
    SettingsStore store;
    EXPECT_FALSE(store.Open(folder.path()));
    std::vector<LogLine> lines = StoreLinesSince(from);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find(folder.file().string()), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find(std::strerror(EACCES)), std::string::npos) << lines[0].text;
    EXPECT_EQ(lines[0].text.find("usable"), std::string::npos) << lines[0].text;

    // Saves that cannot reach a file add no line to the one that said so.
    for (int k = 0; k < 3; ++k) {
      store.SetInt("TOTAL_COIN", k);
      EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(ErrorCount(StoreLinesSince(from)), 1u);
  }
  EXPECT_EQ(CountMovedAside(folder.path()), 0);
  fs::permissions(folder.file(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(folder.file()), bytes);
  SettingsStore later;
  ASSERT_TRUE(later.Open(folder.path()));
  EXPECT_EQ(later.GetInt("TOTAL_COIN"), 900);
}

TEST(SettingsStoreTrouble, UnwritableFileIsReadAndSavedOnceItMayBeWritten) {
  StoreFolder folder;
  ASSERT_NO_FATAL_FAILURE(WriteStore(folder.path(), 900));
  fs::permissions(folder.file(), fs::perms::owner_read);
  size_t from = Log::Count();
  ObeyFileModes obey;
  SettingsStore store;
  ASSERT_TRUE(store.Open(folder.path()));
  EXPECT_EQ(store.GetInt("TOTAL_COIN"), 900);
  for (int k = 1; k <= 3; ++k) {
    store.SetInt("TOTAL_COIN", 900 + k);
    EXPECT_FALSE(store.Save());
  }
  std::vector<LogLine> lines = StoreLinesSince(from);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find(folder.file().string()), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find(std::strerror(EACCES)), std::string::npos) << lines[0].text;
  EXPECT_EQ(CountMovedAside(folder.path()), 0);

  fs::permissions(folder.file(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(store.Save());
  store.Close();
  SettingsStore reopened;
  ASSERT_TRUE(reopened.Open(folder.path()));
  EXPECT_EQ(reopened.GetInt("TOTAL_COIN"), 903);
}

// --- Saves that fail for a while ---

struct PassingTrouble {
  const char* name;
  bool needsSmallDisk;
  // The trouble meets a store opened after it began: the write-ahead log an open store keeps beside its file
  // goes on taking saves in a folder made read-only under it (see the test after these).
  bool opensAfter;
  std::function<void(const fs::path& folder)> begin, end;
};
void PrintTo(const PassingTrouble& c, std::ostream* os) { *os << c.name; }

class PassingTroubleTest : public ::testing::TestWithParam<PassingTrouble> {};

TEST_P(PassingTroubleTest, GivesOneLineAndLaterSavesRetryQuietly) {
  StoreFolder folder;
  RunInChild([&] {
    if (GetParam().needsSmallDisk) MountSmallDisk(folder.path(), 256);
    ObeyFileModes obey;
    SettingsStore store;
    ASSERT_TRUE(store.Open(folder.path()));
    store.SetInt("TOTAL_COIN", 1);
    ASSERT_TRUE(store.Save());

    if (GetParam().opensAfter) store.Close();
    GetParam().begin(folder.path());
    if (GetParam().opensAfter) {
      ASSERT_TRUE(store.Open(folder.path()));
      EXPECT_EQ(store.GetInt("TOTAL_COIN"), 1);
    }
    size_t from = Log::Count();
    for (int k = 0; k < 5; ++k) {
      store.SetString("NOTE_" + std::to_string(k), std::string(8000, static_cast<char>('a' + k)));
      EXPECT_FALSE(store.Save()) << k;
    }
    std::vector<LogLine> lines = StoreLinesSince(from);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find(folder.file().string()), std::string::npos) << lines[0].text;
    EXPECT_EQ(CountMovedAside(folder.path()), 0);

    GetParam().end(folder.path());
    store.SetInt("TOTAL_COIN", 2);
    EXPECT_TRUE(store.Save());
    lines = StoreLinesSince(from);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].text.find("works again"), std::string::npos) << lines[1].text;
    store.Close();

    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(folder.path()));
    EXPECT_EQ(reopened.GetInt("TOTAL_COIN"), 2);
    EXPECT_EQ(reopened.GetString("NOTE_4"), std::string(8000, 'e'));
  });
}

INSTANTIATE_TEST_SUITE_P(
    Trouble, PassingTroubleTest,
    ::testing::Values(
        PassingTrouble{"FullDisk", true, false,
                       [](const fs::path& f) {
                         std::ofstream filler(f / "filler", std::ios::binary);
                         std::string block(4096, 'x');
                         while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
                         }
                       },
                       [](const fs::path& f) { fs::remove(f / "filler"); }},
        PassingTrouble{"ReadOnlyFolder", false, true,
                       [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec); },
                       [](const fs::path& f) { fs::permissions(f, fs::perms::owner_all); }}),
    [](const ::testing::TestParamInfo<PassingTrouble>& info) { return std::string(info.param.name); });

// An open store writes through its log and the log's index, both made beside the file when it opened: a folder
// made read-only under it takes every save, and the next run, in the folder still read-only, reads them all.
TEST(SettingsStoreTrouble, FolderMadeReadOnlyWhileOpenKeepsEverySave) {
  StoreFolder folder;
  RunInChild([&] {
    ObeyFileModes obey;
    {
      SettingsStore store;
      ASSERT_TRUE(store.Open(folder.path()));
      store.SetInt("TOTAL_COIN", 1);
      ASSERT_TRUE(store.Save());
      ASSERT_TRUE(fs::exists(folder.path() / "settings.db-wal"));
      fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
      size_t from = Log::Count();
      for (int k = 0; k < 5; ++k) {
        store.SetString("NOTE_" + std::to_string(k), std::string(8000, static_cast<char>('a' + k)));
        EXPECT_TRUE(store.Save()) << k;
      }
      store.SetInt("TOTAL_COIN", 2);
      EXPECT_TRUE(store.Save());
      EXPECT_TRUE(StoreLinesSince(from).empty());
    }
    size_t from = Log::Count();
    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(folder.path()));
    EXPECT_EQ(reopened.GetInt("TOTAL_COIN"), 2);
    EXPECT_EQ(reopened.GetString("NOTE_4"), std::string(8000, 'e'));
    EXPECT_TRUE(StoreLinesSince(from).empty());
    fs::permissions(folder.path(), fs::perms::owner_all);
  });
}

// --- A process killed while it saves ---

// The child saves in a loop and reports each value whose save returned; the parent kills it at random moments
// and, after each kill, opens the store as the next launch would.
TEST(SettingsStoreTrouble, KilledWhileSavingKeepsEverySavedValue) {
  StoreFolder folder;
  constexpr int KILLS = 60;
  constexpr int PAD_KEYS = 40;
  auto padFor = [](int n) { return std::string(static_cast<size_t>(100 + n % 300), static_cast<char>('a' + n % 26)); };
  uint32_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  int saved = 0;
  for (int kill = 0; kill < KILLS; ++kill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(stdout);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      Log::SetEcho(false);
      SettingsStore store;
      store.Open(folder.path());
      for (int n = store.GetInt("COUNT");;) {
        ++n;
        store.SetInt("COUNT", n);
        store.SetString("COPY", std::to_string(n));
        store.SetString("PAD_" + std::to_string(n % PAD_KEYS), padFor(n));
        int report = store.Save() ? n : -1;
        if (write(fds[1], &report, sizeof report) != sizeof report) _exit(3);
      }
    }
    close(fds[1]);
    // A few saves first, whatever the machine's load, then the kill at a random moment of the ones after.
    bool failed = false;
    auto take = [&](int report) {
      failed = failed || report < 0;
      if (report >= 0) saved = report;
    };
    for (int k = std::uniform_int_distribution<int>(1, 3)(rng), report; k > 0; --k)
      if (read(fds[0], &report, sizeof report) == sizeof report) take(report);
    usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 8000)(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    for (int report; read(fds[0], &report, sizeof report) == sizeof report;) take(report);
    close(fds[0]);
    ASSERT_FALSE(failed) << "a save failed in the child";

    size_t from = Log::Count();
    SettingsStore store;
    ASSERT_TRUE(store.Open(folder.path()));
    ASSERT_TRUE(StoreLinesSince(from).empty()) << "after kill " << kill << ": " << StoreLinesSince(from)[0].text;
    int count = store.GetInt("COUNT");
    // The save under way when the kill came may have landed too, but nothing saved is missing.
    ASSERT_GE(count, saved) << "after kill " << kill;
    ASSERT_LE(count, saved + 1) << "after kill " << kill;
    if (count > 0) {
      ASSERT_EQ(store.GetString("COPY"), std::to_string(count)) << "after kill " << kill;
    }
    for (int n = std::max(1, count - PAD_KEYS + 1); n <= count; ++n)
      ASSERT_EQ(store.GetString("PAD_" + std::to_string(n % PAD_KEYS)), padFor(n)) << "after kill " << kill;
    saved = count;
  }
  EXPECT_EQ(CountMovedAside(folder.path()), 0);
  EXPECT_GE(saved, KILLS) << "the child saves at least once between kills";
}

}  // namespace
}  // namespace eng
