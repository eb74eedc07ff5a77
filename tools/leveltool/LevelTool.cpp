// The level tools' shared pieces: option values, deterministic draws, work over the cores, level folders.
#include "tools/leveltool/LevelTool.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <deque>
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>

#include "engine/Random.h"

namespace leveltool {

// --- Options ---

namespace {

// Succeeds only when the whole string is decimal digits that fit 64 bits: "007" gives 7, while "",
// "-1" and "12x" are refused. After "12x" out already holds 12, so read out only when this returns
// true.
bool ParseUnsigned(const std::string& s, uint64_t& out) {
  if (s.empty() || s.size() > 20) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// The fault of a value for its kind, empty when it is fine.
std::string CheckValue(const OptionSpec& spec, const std::string& v) {
  uint64_t n = 0;
  switch (spec.kind) {
    case OptionSpec::Kind::Text:
    case OptionSpec::Kind::Path:
      return v.empty() ? "an empty value" : "";
    case OptionSpec::Kind::Count:
      // The upper bound fits an int, so Count() can narrow a value that passed here without
      // overflow.
      return ParseUnsigned(v, n) && n <= 1000000000 ? "" : "\"" + v + "\" is not a count (0 or more)";
    case OptionSpec::Kind::Seed:
      return ParseUnsigned(v, n) ? "" : "\"" + v + "\" is not a seed (an unsigned integer)";
  }
  return "";
}

}  // namespace

std::optional<Options> Options::Parse(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs,
                                      std::string* error) {
  Options o;
  // Defaults go in first and do not pass through CheckValue, so an option may default to empty
  // even where an empty value on the command line is refused.
  for (const OptionSpec& s : specs) o.values_[s.name] = s.defaultValue;
  auto fail = [&](const std::string& what) -> std::optional<Options> {
    if (error) *error = what;
    return std::nullopt;
  };
  std::map<std::string, bool> seen;
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    if (a.rfind("--", 0) != 0) {
      o.positional_.push_back(a);
      continue;
    }
    std::string name = a.substr(2);
    auto spec = std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& s) { return s.name == name; });
    if (spec == specs.end()) return fail("unknown option " + a);
    // Repeats are tracked in seen because values_ already holds an entry for every option from its
    // default.
    if (seen[name]) return fail("option " + a + " given twice");
    seen[name] = true;
    if (k + 1 >= args.size()) return fail("option " + a + " needs a value");
    // The increment consumes the value, so it is not read again as an argument; a value that
    // itself starts with "--" is taken as it stands.
    const std::string& v = args[++k];
    if (std::string fault = CheckValue(*spec, v); !fault.empty()) return fail("option " + a + ": " + fault);
    o.values_[name] = v;
  }
  return o;
}

// An unknown name reads as empty text, which Count() and Seed() in turn read as 0.
std::string Options::Text(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? "" : it->second;
}

int Options::Count(const std::string& name) const {
  uint64_t n = 0;
  return ParseUnsigned(Text(name), n) ? static_cast<int>(n) : 0;
}

uint64_t Options::Seed(const std::string& name) const {
  uint64_t n = 0;
  return ParseUnsigned(Text(name), n) ? n : 0;
}

int JobsOf(const Options& o) {
  int j = o.Count("jobs");
  // hardware_concurrency() may return 0 when the number of cores is unknown, hence the floor of 1.
  return j > 0 ? j : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// --- Deterministic draws ---

uint64_t SplitMix::Next() {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// With n at or below 0 no draw is made, so the state does not advance.
int SplitMix::Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }

double SplitMix::OpenUnit() { return (static_cast<double>(Next() >> 11) + 0.5) / 9007199254740992.0; }

uint64_t SplitMix::Derive(uint64_t seed, uint64_t k) {
  // The multiplier is odd, so under one seed different k give different starting states; k = 0
  // starts from the seed itself.
  SplitMix m{seed ^ (k * 0xd1b54a32d192ed03ull)};
  m.Next();
  return m.Next();
}

// --- Work over the cores ---

void ParallelFor(int count, int jobs, const std::function<void(int)>& fn) {
  if (count <= 0) return;
  int threads = jobs > 0 ? jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  threads = std::min(threads, count);
  // A single thread means the caller's own: items then run in index order and no pool is started.
  if (threads <= 1) {
    for (int k = 0; k < count; ++k) fn(k);
    return;
  }
  std::atomic<int> next{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      // Each fetch-and-increment hands out a fresh index, so a slow item holds up only its own
      // thread. Every thread stops on its first index past the end: 3 items on 2 threads leave
      // next at 5. An exception must not escape fn here, as that would end the process.
      for (int k = next++; k < count; k = next++) fn(k);
    });
  for (auto& th : pool) th.join();
}

bool MakeInBatches(int count, int batch, int jobs, int maxRounds, const std::function<bool(int, int)>& make,
                   const std::function<bool(int)>& accept) {
  std::deque<int> pending;
  for (int k = 0; k < count; ++k) pending.push_back(k);
  std::vector<int> round(static_cast<size_t>(std::max(count, 0)), 0);
  while (!pending.empty()) {
    std::vector<int> take;
    // At least one item is taken even for a batch of 0 or less; otherwise the outer loop would
    // never end.
    while (!pending.empty() && static_cast<int>(take.size()) < std::max(1, batch)) {
      take.push_back(pending.front());
      pending.pop_front();
    }
    // Items to be made again queue behind untried ones, so a batch can come out of order. With 3
    // items in batches of 2, refusing item 0 leaves 2, 0 in the queue, and sorting offers 0 first.
    std::sort(take.begin(), take.end());
    // One char per item lets threads write neighbouring results at once; vector<bool> packs them
    // into shared bits, which would be a data race.
    std::vector<char> made(take.size(), 0);
    ParallelFor(static_cast<int>(take.size()), jobs, [&](int i) {
      int k = take[static_cast<size_t>(i)];
      made[static_cast<size_t>(i)] = make(k, round[static_cast<size_t>(k)]) ? 1 : 0;
    });
    for (size_t i = 0; i < take.size(); ++i) {
      int k = take[i];
      // accept runs only for items that were made, and only after ParallelFor has joined its
      // threads, so it never overlaps make.
      if (made[i] && accept(k)) continue;
      // With maxRounds 3 an item is tried in rounds 0, 1 and 2, and its third failure ends the
      // whole run. Items accepted before that stay accepted.
      if (++round[static_cast<size_t>(k)] >= maxRounds) return false;
      pending.push_back(k);
    }
  }
  return true;
}

WordReuse AddWordReuseFaults(std::vector<std::vector<std::string>>& faults,
                             const std::vector<std::vector<std::string>>& levelWords, int limit, const std::string& unit,
                             const std::string& share) {
  std::map<std::string, int> levels;
  WordReuse out;
  for (size_t k = 0; k < levelWords.size() && k < faults.size(); ++k)
    for (const std::string& w : levelWords[k]) {
      int n = ++levels[w];
      // The strict comparison keeps the word that reached the highest count first when several
      // tie.
      if (out.mostUsed.empty() || n > out.mostUses) {
        out.mostUsed = w;
        out.mostUses = n;
      }
      // With limit 2, the third level holding a word always gets the fault, the fourth only if its
      // list is still empty. Faults from earlier checks count as well, so the order of checks
      // affects what is reported.
      if (n > limit && (n == limit + 1 || faults[k].empty()))
        faults[k].push_back("\"" + w + "\" is in " + std::to_string(n) + " " + unit + ", more than " +
                            std::to_string(limit) + " (" + share + ")");
    }
  out.words = levels.size();
  return out;
}

// --- Checking many levels ---

std::vector<std::vector<std::string>> CheckEach(int count, int jobs,
                                                const std::function<std::vector<std::string>(int)>& check) {
  // Sized before the threads start, so each writes only its own level's element and nothing
  // reallocates meanwhile.
  std::vector<std::vector<std::string>> faults(static_cast<size_t>(std::max(count, 0)));
  ParallelFor(count, jobs, [&](int level) {
    eng::Random::ThreadScope scope(static_cast<uint32_t>(level) + 1);
    faults[static_cast<size_t>(level)] = check(level);
  });
  return faults;
}

CheckResult Report(const std::string& mode, const std::string& prefix,
                   const std::vector<std::vector<std::string>>& faults) {
  CheckResult r;
  for (size_t level = 0; level < faults.size(); ++level) {
    ++r.levels;
    if (faults[level].empty()) continue;
    // A level counts as failed once, however many faults it has.
    ++r.failed;
    for (const std::string& f : faults[level]) std::cout << mode << ": " << prefix << level << ": " << f << "\n";
  }
  return r;
}

CheckResult ReportPacks(const std::string& mode, const fs::path& dir, const std::vector<PackFolder>& packs,
                        const std::vector<std::vector<std::string>>& faults) {
  CheckResult total;
  size_t from = 0;
  for (const PackFolder& pack : packs) {
    // Packs of 3 and 2 levels take faults 0 to 2 and 3 to 4. The clamp keeps the slice inside a
    // faults list shorter than the packs add up to.
    size_t to = std::min(faults.size(), from + static_cast<size_t>(std::max(pack.levels, 0)));
    std::vector<std::vector<std::string>> own(faults.begin() + static_cast<long>(from),
                                              faults.begin() + static_cast<long>(to));
    std::string prefix = pack.name.empty() ? "lst_" : pack.name + "/lst_";
    CheckResult r = Report(mode, prefix, own);
    total.levels += r.levels;
    total.failed += r.failed;
    // Stray files add to failed but not to levels, so failed can exceed levels.
    total.failed += CountStrayFiles(pack.name.empty() ? dir : dir / pack.name, mode, "lst_", pack.levels);
    from = to;
  }
  return total;
}

// --- Files ---

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WriteFile(const fs::path& file, const std::string& text) {
  std::error_code ec;
  // The error code is not examined: if the folder cannot be made, opening the file fails and the
  // check below reports it.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a write that fails only then, as on a full disk, is still seen
  // by the check.
  out.close();
  if (!out) {
    std::cerr << "cannot write " << file.string() << "\n";
    return false;
  }
  return true;
}

int CountStrayFiles(const fs::path& dir, const std::string& mode, const std::string& prefix, int count) {
  int stray = 0;
  std::error_code ec;
  // With an error code passed, a folder that cannot be opened gives an empty range instead of
  // throwing, and so no strays.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0 || entry.path().extension() != ".txt") continue;
    // The 4 is the length of ".txt": "lst_12.txt" with prefix "lst_" leaves "12".
    std::string num = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    uint64_t n = 0;
    // Converting back to text rejects leading zeros: "007" parses as 7 but does not match "7".
    bool plain = ParseUnsigned(num, n) && std::to_string(n) == num;
    if (!plain || n >= static_cast<uint64_t>(count)) {
      std::cout << mode << ": " << name << ": not a level the game opens (indexes 0 to " << count - 1 << ")\n";
      ++stray;
    }
  }
  return stray;
}

}  // namespace leveltool
