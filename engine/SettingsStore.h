// The engine's key-value settings store: integers and strings under string keys, kept in memory and written
// to an SQLite file (folder/settings.db) only when Save is called. The game's player state lives here.
#pragma once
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
  // fresh store is started. Returns false only when no store file can be used at all; the store then keeps
  // working in memory and says so in an error line.
  bool Open(const std::filesystem::path& folder);
  // Saves, then closes; safe to call twice. The values stay readable in memory.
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
  // Writes every key in one transaction. False, with an error line, when it cannot; memory is kept either way.
  bool Save();

  // Every key in key order with its value as text (ints in decimal, strings as stored).
  std::vector<std::pair<std::string, std::string>> Entries() const;
  // folder/"settings.db" of the last Open; empty before any.
  std::filesystem::path FilePath() const;

private:
  using Value = std::variant<int, std::string>;
  struct Attempt;

  Attempt TryOpenFile();
  std::optional<std::filesystem::path> MoveAside(std::string& whyNot) const;
  void CloseHandle();

  std::map<std::string, Value, std::less<>> values_;
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;  // kept prepared: every Save runs it once per key
  bool dirty_ = false;
};

}  // namespace eng
