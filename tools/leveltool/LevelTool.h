// The level tools' interface to the modes: each mode's folder brings one LevelTool (its step of levelgen and of
// levelcheck, and any commands of its own), found through the one mode list, so that the tools' main files never
// grow per mode. Also the small pieces every step needs: option values, deterministic draws, work spread over
// the cores, and the file checks all level folders share.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace leveltool {

namespace fs = std::filesystem;

// --- Options ---

// One "--name VALUE" option of a step. A value is checked by its kind when the command line is read: a bad or
// missing value is one line naming the option, and exit 2.
struct OptionSpec {
  enum class Kind { Text, Path, Count, Seed };  // Count: an int >= 0; Seed: an unsigned 64-bit integer
  std::string name;  // without the dashes: "seed"
  Kind kind = Kind::Text;
  std::string defaultValue;
  std::string help;
};

class Options {
public:
  // Reads args against specs (unknown options and bad values refused); nullopt with *error set on a fault.
  static std::optional<Options> Parse(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs,
                                      std::string* error);
  std::string Text(const std::string& name) const;
  fs::path Path(const std::string& name) const { return Text(name); }
  int Count(const std::string& name) const;
  uint64_t Seed(const std::string& name) const;
  // Arguments that are not options (a command's file names), in order.
  const std::vector<std::string>& Positional() const { return positional_; }

private:
  std::map<std::string, std::string> values_;
  std::vector<std::string> positional_;
};

// The options every step takes besides its own: "--jobs N" (worker threads; 0 = one per core).
int JobsOf(const Options& o);

// --- A mode's steps ---

struct GenerateContext {
  Options options;  // the step's own options, with the common ones ("seed", "out", "jobs")
  fs::path root;    // the source tree (holds Data/)
};

struct CheckContext {
  fs::path root;  // the resource root whose Data/ is checked
  int jobs = 1;   // worker threads the check may use
};

// What a check found: the summary line is "<mode>: <levels> levels, <failed> failed<details>".
struct CheckResult {
  int levels = 0;
  int failed = 0;
  std::string details;  // ", placement 100.00%", ...
};

struct Command {
  std::string name;  // levelgen MODE NAME [OPTIONS] [ARGS]
  std::string help;
  std::vector<OptionSpec> options;
  std::function<int(const Options&)> run;  // exit status
};

struct LevelTool {
  std::string name;  // the mode's name on the command line: "ws"
  // Generation: its options (besides "seed", "out", "jobs"), the default folder under the root, the run (exit
  // status: 0 written, 1 failed). No generate: the mode ships no level files.
  std::vector<OptionSpec> generateOptions;
  std::string defaultOut;  // "Data/WS"
  std::function<int(const GenerateContext&)> generate;
  // Checking: prints one line per fault ("<mode>: lst_12: ...") and returns the counts. No check: nothing to check.
  std::function<CheckResult(const CheckContext&)> check;
  std::vector<Command> commands;
};

// Every mode's tool of the mode list, in list order; those without a generate or check step included.
const std::vector<LevelTool>& AllLevelTools();

// --- Deterministic draws (the same on every machine and standard library) ---

struct SplitMix {
  uint64_t state;
  uint64_t Next();
  // 0 <= r < n
  int Below(int n);
  // 0 < u < 1, on a grid of 2^53 steps (never 0, so its logarithm is finite): the key of a weighted draw.
  double OpenUnit();
  // A well-mixed seed for item k of a run, so that parallel work draws the same as sequential work.
  static uint64_t Derive(uint64_t seed, uint64_t k);
};

// --- Work over the cores ---

// Runs fn(0) .. fn(count - 1) on jobs threads (0: one per core); each index exactly once, in no fixed order.
void ParallelFor(int count, int jobs, const std::function<void(int)>& fn);

// Makes items 0 .. count - 1 in batches: each batch takes the next `batch` items still to make (in index order) and
// runs make(k, round) for them on jobs threads, then offers each result to accept(k) in index order, on the calling
// thread. An item make could not make (false) or accept refused is made again in a later batch with round + 1. So
// make may read state that accept alone changes (how often the set uses a word), and the result does not depend on
// jobs. False when an item reaches maxRounds.
bool MakeInBatches(int count, int batch, int jobs, int maxRounds, const std::function<bool(int k, int round)>& make,
                   const std::function<bool(int k)>& accept);

// --- Checking many levels ---

// Runs check(level) for levels 0 .. count - 1 on jobs threads, each level inside a random scope of its own
// (eng::Random::ThreadScope), so the game's seeded steps draw exactly as in a one-thread run. The faults of each
// level, by level.
std::vector<std::vector<std::string>> CheckEach(int count, int jobs,
                                                const std::function<std::vector<std::string>(int level)>& check);
// Prints the faults in level order, one line each ("<mode>: <prefix><level>: <fault>"), and counts the levels
// and the failed ones.
CheckResult Report(const std::string& mode, const std::string& prefix,
                   const std::vector<std::vector<std::string>>& faults);

// One pack of level files, dir/<name>/lst_N.txt for N below levels; an empty name is dir itself.
struct PackFolder {
  std::string name;
  int levels = 0;
};
// The faults of levels kept in packs, one list pack after pack: for each pack its Report() under "<name>/lst_"
// ("lst_" for an unnamed pack), then its stray files (CountStrayFiles), counted as failed.
CheckResult ReportPacks(const std::string& mode, const fs::path& dir, const std::vector<PackFolder>& packs,
                        const std::vector<std::vector<std::string>>& faults);

// The difficulty rising through each run of `run` levels (level k * run starts a run): a level measured (0 or
// more) below the measured level just before it gets the fault "<what> N falls below the previous level's M".
// Compared with the level just before, so one stray level is one fault and not a fault on every later level.
template <class T>
void AddFallingDifficulty(std::vector<std::vector<std::string>>& faults, const std::vector<T>& difficulty, int run,
                          const std::string& what = "difficulty") {
  for (size_t k = 1; k < faults.size() && k < difficulty.size(); ++k) {
    if (run > 0 && k % static_cast<size_t>(run) == 0) continue;
    T before = difficulty[k - 1], now = difficulty[k];
    if (before >= 0 && now >= 0 && now < before)
      faults[k].push_back(what + " " + std::to_string(now) + " falls below the previous level's " +
                          std::to_string(before));
  }
}

// How a mode's levels reuse their words: the distinct words, the most used one and the levels that hold it.
struct WordReuse {
  size_t words = 0;
  std::string mostUsed;
  int mostUses = 0;
};
// Counts the levels that hold each word (levelWords[k]: level k's words, once each) and faults the levels past the
// limit, in level order: the level that first goes over it for a word, and a later one over it for that word when it
// has no fault yet ("\"w\" is in N <unit>, more than L (<share>)").
WordReuse AddWordReuseFaults(std::vector<std::vector<std::string>>& faults,
                             const std::vector<std::vector<std::string>>& levelWords, int limit, const std::string& unit,
                             const std::string& share);

// --- Files ---

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> ReadFile(const fs::path& file);
// Writes text as it stands (no line end added); false with a line on stderr when it fails.
bool WriteFile(const fs::path& file, const std::string& text);
// Level files in dir named prefix + N + ".txt" that the game never opens (N not a plain index below count, or
// not a number at all): one line each on stdout under the mode's name, and their number.
int CountStrayFiles(const fs::path& dir, const std::string& mode, const std::string& prefix, int count);

}  // namespace leveltool
