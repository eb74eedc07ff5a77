// The engine's key-value settings store: integers and strings under string keys, kept in memory and written
// to an SQLite file (folder/settings.db) only when Save is called. The game's player state lives here.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SettingsStore {
public:
  SettingsStore();
  ~SettingsStore();  // closes, and so saves
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Closes any store already open, creates the folder if needed and loads every row of folder/"settings.db",
  // replacing what is in memory. A file that is not a usable store is renamed to settings.db.corrupt-<n> and a
  // fresh store is started; so is one that SQLite will only open read-only although the file can be written
  // (its values then go into the fresh store). A file this program may not read or write is left where it is,
  // with one error line naming it and the cause. Returns false only when no store file can be used at all;
  // the store then keeps working in memory and says so in an error line.
  bool Open(const std::filesystem::path& folder);
  void Close();
  bool IsOpen() const;

  bool HasKey(const std::string& key) const;
  // defaultValue when the key is absent or holds a string.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  // No value when the key is absent or holds an int.
  std::optional<std::string> GetString(const std::string& key) const;
  // Changes stay in memory until Save; a key holds either an int or a string, the last one set.
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes every key in one transaction. False when it cannot; memory is kept either way, and the next Save
  // tries again. A run of failing saves gives one error line (and a warning when saving works again), not one
  // each. A store file removed while running is made again from memory; one that fails its first write as no
  // full disk or read-only folder would is treated as damaged: moved aside, and memory saved to a fresh one.
  bool Save();

  // Every key in key order with its value as text (ints in decimal, strings as stored).
  std::vector<std::pair<std::string, std::string>> Entries() const;
  // folder/"settings.db" of the last Open; empty before any.
  std::filesystem::path FilePath() const;

private:
  using Value = std::variant<int, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  struct Attempt;

  // Opens file_ and checks it is ours; with load, its rows replace memory.
  Attempt TryOpenFile(bool load);
  std::optional<std::filesystem::path> MoveAside(std::string& whyNot) const;
  // Moves a damaged file aside and opens a fresh one in its place, keeping memory. Logs the one line itself.
  bool StartFresh(const std::string& reason, const std::string& whatIsKept);
  // Opens the store file again without reading it (it went away, or could not be written): memory stays.
  bool Reattach();
  bool FileIsGone() const;
  int WriteAll(std::string& reason);
  bool Trouble(const std::string& line);
  // Saves go through SQLite's write-ahead log where it can be made beside the file; else the rollback journal.
  void UseWriteAheadLog();
  void CloseHandle();

  Values values_;
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;  // kept prepared: every Save runs it once per key
  bool dirty_ = false;
  bool attached_ = false;          // Open found a store file to keep: saves go there, or try to
  bool readOnly_ = false;          // SQLite opened the file read-only
  bool wroteOnce_ = false;         // a save has reached the file since it was opened
  bool troubleReported_ = false;   // an error line about saving stands; quiet until a save works again
  bool noFileReported_ = false;    // the line that a store without a file cannot save was given
  uint64_t fileDevice_ = 0, fileInode_ = 0;  // the file opened, to see it replaced or removed
};

}  // namespace eng
