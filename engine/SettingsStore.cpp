// The settings store over SQLite: one table, bound parameters only, each Save one IMMEDIATE transaction, written
// through SQLite's write-ahead log while the store is open.
// A store file that cannot be read as ours is renamed aside, never deleted, and a fresh one takes its place;
// a file we may not touch is left alone; saving never fails silently and never fails loudly on every frame.
#include "engine/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <system_error>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

constexpr const char* FILE_NAME = "settings.db";
constexpr const char* CREATE_TABLE =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)";
// SQLite keeps these beside the database; one left behind by a damaged file must go with it, or SQLite would
// replay it into the fresh store.
constexpr const char* SIDE_FILES[] = {"-journal", "-wal", "-shm"};

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Owns one prepared statement for the length of a scope.
class Statement {
public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int PrepareResult() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  int bytes = sqlite3_column_bytes(stmt, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)) : std::string();
}

// SQLite's integrity report runs over several lines; an error line must stay one line and short.
std::string OneLine(std::string text) {
  constexpr size_t MAX_LENGTH = 160;
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, "; ");
  if (text.size() > MAX_LENGTH) text = text.substr(0, MAX_LENGTH) + "...";
  return text;
}

bool PathExists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Result codes that say the file's content is not a database we can read. Unreadable files count too, but
// only when there is a file: a missing one we simply create.
bool MeansUnusable(int rc, bool fileExists) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return true;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
      return fileExists;
    default:
      return false;
  }
}

// The cause when this process may not read the file (or reach it through its folder); none when it may, or
// when there is no file.
std::optional<std::string> ReadRefused(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    if (errno == EACCES || errno == EPERM) return std::string(std::strerror(errno));
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == EACCES || errno == EPERM) return std::string(std::strerror(errno));
    return std::nullopt;
  }
  ::close(fd);
  return std::nullopt;
}

// The cause when this process may not write the file or create SQLite's journal beside it; none when it may.
// Asked with the effective identity, as the writes themselves will be.
std::optional<std::string> WriteRefused(const fs::path& file) {
  if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) {
    return std::string(std::strerror(errno));
  }
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    return "its folder: " + std::string(std::strerror(errno));
  }
  return std::nullopt;
}

// Failures that come from around the file (space, permissions, locks, the disk) rather than from what is in
// it: they pass, so the store waits for them instead of giving the file up.
bool FromOutside(int rc, const fs::path& file) {
  switch (rc & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_AUTH:
      return true;
    case SQLITE_READONLY:
      return rc != SQLITE_READONLY_DBMOVED && (rc != SQLITE_READONLY || WriteRefused(file).has_value());
    default:
      return false;
  }
}

// Failures that say the file's content is broken, whenever they come.
bool MeansDamage(int rc, const fs::path& file) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      return true;
    case SQLITE_READONLY:
      return rc == SQLITE_READONLY && !WriteRefused(file);
    default:
      return false;
  }
}

}  // namespace

// --- Opening ---

struct SettingsStore::Attempt {
  enum Outcome { Loaded, Unusable, Unavailable } outcome;
  std::string reason;
};

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() { Close(); }

bool SettingsStore::Open(const fs::path& folder) {
  Close();
  values_.clear();
  dirty_ = false;
  readOnly_ = false;
  wroteOnce_ = false;
  troubleReported_ = false;
  noFileReported_ = false;
  attached_ = false;
  file_ = folder / FILE_NAME;

  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    Log::Error("settings store: cannot create the folder " + Quoted(folder) + " (" + ec.message() +
               "); settings are kept in memory only");
    return false;
  }

  // A file we may not read holds the player's progress as much as any: it is not damaged, and stays.
  if (std::optional<std::string> refused = ReadRefused(file_)) {
    Log::Error("settings store: cannot read " + Quoted(file_) + " (" + *refused +
               "); it is left where it is and settings are kept in memory only");
    // That line says what the saves of this run would say again.
    noFileReported_ = true;
    return false;
  }

  Attempt first = TryOpenFile(true);
  if (first.outcome == Attempt::Loaded) {
    attached_ = true;
    if (!readOnly_) return true;
    if (std::optional<std::string> refused = WriteRefused(file_)) {
      Log::Error("settings store: cannot write " + Quoted(file_) + " (" + *refused +
                 "); its settings are read and changes are kept in memory until it can be written");
      troubleReported_ = true;
      return true;
    }
    // Writable, yet SQLite will only read it: its header says so (a damaged write version), and every save
    // would fail for good. What it held was read and checked, so the fresh store starts with it.
    StartFresh("SQLite opens it read-only although the file can be written",
               "with the " + std::to_string(values_.size()) + " settings it held");
    return IsOpen();
  }
  if (first.outcome == Attempt::Unavailable) {
    Log::Error("settings store: cannot open " + Quoted(file_) + " (" + first.reason +
               "); settings are kept in memory only");
    return false;
  }

  std::string whyNot;
  std::optional<fs::path> aside = MoveAside(whyNot);
  if (!aside) {
    Log::Error("settings store: " + Quoted(file_) + " is not a usable settings store (" + first.reason +
               ") and could not be moved aside (" + whyNot + "); settings are kept in memory only");
    return false;
  }
  Log::Error("settings store: " + Quoted(file_) + " is not a usable settings store (" + first.reason +
             "); moved it aside to " + Quoted(*aside) + " and started a fresh store");

  Attempt fresh = TryOpenFile(true);
  attached_ = fresh.outcome == Attempt::Loaded;
  if (attached_) return true;
  Log::Error("settings store: cannot start a fresh store at " + Quoted(file_) + " (" + fresh.reason +
             "); settings are kept in memory only");
  return false;
}

bool SettingsStore::StartFresh(const std::string& reason, const std::string& whatIsKept) {
  CloseHandle();
  std::string whyNot;
  std::optional<fs::path> aside = MoveAside(whyNot);
  // Failing here again at the next save is the same trouble, told once.
  if (!aside) {
    if (!troubleReported_)
      Log::Error("settings store: " + Quoted(file_) + " is not a usable settings store (" + reason +
                 ") and could not be moved aside (" + whyNot + "); settings are kept in memory only");
    troubleReported_ = true;
    return false;
  }
  Attempt fresh = TryOpenFile(false);
  if (fresh.outcome != Attempt::Loaded) {
    if (!troubleReported_)
      Log::Error("settings store: " + Quoted(file_) + " is not a usable settings store (" + reason +
                 "); moved it aside to " + Quoted(*aside) + " but cannot start a fresh store (" + fresh.reason +
                 "); settings are kept in memory only");
    troubleReported_ = true;
    return false;
  }
  Log::Error("settings store: " + Quoted(file_) + " is not a usable settings store (" + reason +
             "); moved it aside to " + Quoted(*aside) + " and started a fresh store " + whatIsKept);
  dirty_ = true;
  std::string why;
  if (WriteAll(why) != SQLITE_OK) return Trouble("saving to " + Quoted(file_) + " failed (" + why + ")");
  dirty_ = false;
  wroteOnce_ = true;
  troubleReported_ = false;
  return true;
}

bool SettingsStore::Reattach() {
  CloseHandle();
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  Attempt again = TryOpenFile(false);
  if (again.outcome == Attempt::Unusable) {
    // Something else took the file's place: it is moved aside like any damaged store, memory is the store.
    return StartFresh(again.reason, "with the " + std::to_string(values_.size()) + " settings in memory");
  }
  if (again.outcome != Attempt::Loaded) return false;
  dirty_ = true;
  return true;
}

bool SettingsStore::FileIsGone() const {
  struct stat st {};
  if (::stat(file_.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
  return static_cast<uint64_t>(st.st_dev) != fileDevice_ || static_cast<uint64_t>(st.st_ino) != fileInode_;
}

SettingsStore::Attempt SettingsStore::TryOpenFile(bool load) {
  bool fileExists = PathExists(file_);
  readOnly_ = false;
  auto fail = [&](int rc, std::string reason) {
    if (reason.empty()) reason = sqlite3_errstr(rc);
    CloseHandle();
    return Attempt{MeansUnusable(rc, fileExists) ? Attempt::Unusable : Attempt::Unavailable, std::move(reason)};
  };
  auto unusable = [&](std::string reason) {
    CloseHandle();
    return Attempt{Attempt::Unusable, std::move(reason)};
  };
  Values loaded;

  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : "");
  sqlite3_extended_result_codes(db_, 1);
  // Another process holding the file briefly must not look like a broken store.
  sqlite3_busy_timeout(db_, 2000);

  // The first read of the file happens here; a file that is not a database fails now.
  std::vector<std::pair<std::string, std::string>> objects;
  {
    Statement schema(db_, "SELECT type, name FROM sqlite_master");
    if (schema.PrepareResult() != SQLITE_OK) return fail(schema.PrepareResult(), sqlite3_errmsg(db_));
    while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
      objects.emplace_back(ColumnText(schema.get(), 0), ColumnText(schema.get(), 1));
    }
    if (rc != SQLITE_DONE) return fail(rc, sqlite3_errmsg(db_));
  }

  bool hasTable = false;
  for (const auto& [type, name] : objects) {
    if (type == "table" && name == "settings") {
      hasTable = true;
    } else if (!(type == "index" && name.rfind("sqlite_autoindex_settings_", 0) == 0)) {
      return unusable("unexpected " + Excerpt(type) + " '" + Excerpt(name) + "'");
    }
  }

  // Reading the rows alone can miss damage in pages a lookup would touch later, and a file without our table
  // can still be a damaged one: a table created in it would be lost with it at the next start.
  {
    Statement check(db_, "PRAGMA quick_check");
    if (check.PrepareResult() != SQLITE_OK) return fail(check.PrepareResult(), sqlite3_errmsg(db_));
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return fail(rc, sqlite3_errmsg(db_));
    std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") return unusable("integrity check: " + OneLine(verdict));
  }

  if (!hasTable) {
    rc = sqlite3_exec(db_, CREATE_TABLE, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
  } else {
    Statement columns(db_, "PRAGMA table_info(settings)");
    if (columns.PrepareResult() != SQLITE_OK) return fail(columns.PrepareResult(), sqlite3_errmsg(db_));
    std::vector<std::string> names;
    bool keyIsPrimary = false;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
      names.push_back(ColumnText(columns.get(), 1));
      if (names.back() == "key" && sqlite3_column_int(columns.get(), 5) == 1) keyIsPrimary = true;
    }
    if (rc != SQLITE_DONE) return fail(rc, sqlite3_errmsg(db_));
    if (names != std::vector<std::string>{"key", "int_value", "text_value"} || !keyIsPrimary) {
      return unusable("the settings table has the wrong columns");
    }
  }

  if (load) {
    Statement rows(db_, "SELECT key, int_value, text_value FROM settings");
    if (rows.PrepareResult() != SQLITE_OK) return fail(rows.PrepareResult(), sqlite3_errmsg(db_));
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
      sqlite3_stmt* row = rows.get();
      if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return unusable("a key that is not text");
      std::string key = ColumnText(row, 0);
      int intType = sqlite3_column_type(row, 1);
      int textType = sqlite3_column_type(row, 2);
      if (intType == SQLITE_INTEGER && textType == SQLITE_NULL) {
        sqlite3_int64 v = sqlite3_column_int64(row, 1);
        if (v < INT_MIN || v > INT_MAX) return unusable("key '" + Excerpt(key) + "' holds an integer out of range");
        loaded[key] = static_cast<int>(v);
      } else if (intType == SQLITE_NULL && textType == SQLITE_TEXT) {
        loaded[key] = ColumnText(row, 2);
      } else {
        return unusable("key '" + Excerpt(key) + "' holds no valid value");
      }
    }
    if (rc != SQLITE_DONE) return fail(rc, sqlite3_errmsg(db_));
  }

  rc = sqlite3_prepare_v3(db_, "INSERT INTO settings (key, int_value, text_value) VALUES (?1, ?2, ?3)", -1,
                          SQLITE_PREPARE_PERSISTENT, &insert_, nullptr);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));

  readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
  if (!readOnly_) UseWriteAheadLog();
  struct stat st {};
  if (::stat(file_.c_str(), &st) == 0) {
    fileDevice_ = static_cast<uint64_t>(st.st_dev);
    fileInode_ = static_cast<uint64_t>(st.st_ino);
  }
  if (load) values_ = std::move(loaded);
  return {Attempt::Loaded, {}};
}

std::optional<fs::path> SettingsStore::MoveAside(std::string& whyNot) const {
  // The first free number, so every file moved aside before stays where it is.
  for (int n = 1; n < 100000; ++n) {
    fs::path target = file_;
    target += ".corrupt-" + std::to_string(n);
    bool taken = PathExists(target);
    for (const char* side : SIDE_FILES) {
      fs::path sideTarget = target;
      sideTarget += side;
      taken = taken || PathExists(sideTarget);
    }
    if (taken) continue;

    std::error_code ec;
    fs::rename(file_, target, ec);
    if (ec) {
      whyNot = ec.message();
      return std::nullopt;
    }
    for (const char* side : SIDE_FILES) {
      fs::path from = file_;
      from += side;
      if (!PathExists(from)) continue;
      fs::path to = target;
      to += side;
      fs::rename(from, to, ec);
      if (ec) {
        Log::Warning("settings store: could not move " + Quoted(from) + " aside (" + ec.message() +
                     "), removing it");
        fs::remove(from, ec);
      }
    }
    return target;
  }
  whyNot = "no free name for it";
  return std::nullopt;
}

void SettingsStore::Close() {
  if (db_) Save();
  // The file at rest is in the rollback journal's form, as a store that never ran in this mode would be: a folder
  // made read-only later can still be read without the log's index beside it. A failure leaves the log, which
  // the next open replays.
  if (db_ && !readOnly_) sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  CloseHandle();
}

void SettingsStore::UseWriteAheadLog() {
  // A commit appends to the log and reaches the file from the system's cache, so a save survives the program
  // dying at once; only a power loss can take the last saves back, never corrupt the file. Without the log
  // (a folder where it cannot be made) the rollback journal stays, synced at every commit as before.
  Statement mode(db_, "PRAGMA journal_mode=WAL");
  if (mode.PrepareResult() != SQLITE_OK || sqlite3_step(mode.get()) != SQLITE_ROW || ColumnText(mode.get(), 0) != "wal") return;
  // Checkpoints (which do sync) come every thousand pages of log, a few hundred saves of a player's store, and the
  // log is cut back to a megabyte after each.
  sqlite3_exec(db_, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=1000; PRAGMA journal_size_limit=1048576",
               nullptr, nullptr, nullptr);
}

void SettingsStore::CloseHandle() {
  sqlite3_finalize(insert_);
  insert_ = nullptr;
  // close_v2: a failed open may still hold a statement of its own, finalized when its scope ends.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SettingsStore::IsOpen() const { return db_ != nullptr; }

// --- Values ---

bool SettingsStore::HasKey(const std::string& key) const { return values_.find(key) != values_.end(); }

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

std::optional<std::string> SettingsStore::GetString(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  const std::string* value = std::get_if<std::string>(&it->second);
  if (!value) return std::nullopt;
  return *value;
}

void SettingsStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  dirty_ = true;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  dirty_ = true;
}

void SettingsStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) dirty_ = true;
}

void SettingsStore::DeleteAll() {
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

std::vector<std::pair<std::string, std::string>> SettingsStore::Entries() const {
  std::vector<std::pair<std::string, std::string>> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    if (const int* number = std::get_if<int>(&value)) {
      entries.emplace_back(key, std::to_string(*number));
    } else {
      entries.emplace_back(key, std::get<std::string>(value));
    }
  }
  return entries;
}

fs::path SettingsStore::FilePath() const { return file_; }

// --- Saving ---

bool SettingsStore::Save() {
  if (!attached_) {
    if (!noFileReported_) {
      noFileReported_ = true;
      Log::Error("settings store: cannot save, no store file is open; " + std::to_string(values_.size()) +
                 " settings are kept in memory only");
    }
    return false;
  }
  // The file can go while the game runs (deleted, or its folder with it), and SQLite would go on writing to
  // the removed file. It is made again from memory, which holds every value, even when nothing changed.
  if (db_ && FileIsGone()) {
    if (!Reattach()) return Trouble("cannot make " + Quoted(file_) + " again after it was removed");
    Log::Warning("settings store: " + Quoted(file_) + " was removed while running; made it again from the " +
                 std::to_string(values_.size()) + " settings in memory");
  }
  if (!dirty_) return true;
  // A file that could not be written when opened, or a connection lost on the way: try it again.
  if ((!db_ || readOnly_) && (!Reattach() || readOnly_)) {
    std::string cause = WriteRefused(file_).value_or(readOnly_ ? "it opens read-only" : "it cannot be opened");
    return Trouble("cannot write " + Quoted(file_) + " (" + cause + ")");
  }

  std::string reason;
  int rc = WriteAll(reason);
  if (rc == SQLITE_READONLY_DBMOVED) {
    if (Reattach()) rc = WriteAll(reason);
  } else if (rc != SQLITE_OK && (MeansDamage(rc, file_) || (!wroteOnce_ && !FromOutside(rc, file_)))) {
    return StartFresh("its " + std::string(wroteOnce_ ? "" : "first ") + "write failed: " + reason,
                      "with the " + std::to_string(values_.size()) + " settings in memory");
  }
  if (rc != SQLITE_OK) return Trouble("saving to " + Quoted(file_) + " failed (" + reason + ")");

  dirty_ = false;
  wroteOnce_ = true;
  if (troubleReported_) {
    troubleReported_ = false;
    Log::Warning("settings store: saving to " + Quoted(file_) + " works again");
  }
  return true;
}

bool SettingsStore::Trouble(const std::string& line) {
  if (!troubleReported_) {
    troubleReported_ = true;
    Log::Error("settings store: " + line + "; the changes are kept in memory and every save tries again");
  }
  return false;
}

int SettingsStore::WriteAll(std::string& reason) {
  // The whole table is rewritten: deletions need no bookkeeping and the file always equals memory.
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "DELETE FROM settings", nullptr, nullptr, nullptr);
  for (auto it = values_.begin(); rc == SQLITE_OK && it != values_.end(); ++it) {
    const std::string& key = it->first;
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    sqlite3_bind_text(insert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&it->second)) {
      sqlite3_bind_int(insert_, 2, *number);
    } else {
      const std::string& text = std::get<std::string>(it->second);
      sqlite3_bind_text(insert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    rc = sqlite3_step(insert_);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_reset(insert_);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    rc = sqlite3_extended_errcode(db_);
    reason = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return rc;
}

}  // namespace eng
