// The codeword's level steps: levelgen cw fills dense symmetric crossword patterns with the family's crossword
// filler, turns the letters into codes and gives codes until the grid has one answer; levelcheck cw reads every
// level with the game's reader, checks the file's constraints, the words (none blocked, none odd, all of the
// filler's list) and the layout, and proves each answer unique with the answer solver against a larger word list
// than the filler's.
//
// Packs (EASIEST .. HARDEST, 252 levels each) differ in grid size and in the codes given at the start; inside a
// pack the levels are ordered by the measured work of the uniqueness proof from the given codes, so the later
// levels leave more to the player.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "modes/letterfill/CommonCW.h"
#include "modes/letterfill/tools/CodewordSolverCW.h"
#include "modes/letterfill/tools/CrosswordFiller.h"
#include "tools/leveltool/LevelTool.h"
#include "tools/leveltool/Words.h"

namespace fs = std::filesystem;
namespace lt = leveltool;

namespace {

constexpr int kLevelsPerPack = 252;
// The proof's word list: far larger than the filler's, so that an obscure word cannot make a second answer.
constexpr int kProofScowlSize = 70;

// --- Packs ---

struct PackShape {
  const char* name;
  int size;          // rows and columns
  int minGiven;      // codes given at the start, drawn in [minGiven, maxGiven]
  int maxGiven;
  int maxGivenAfterProof;  // a grid that needs more codes than this for one answer is drawn again
  int minLetters;    // distinct letters the grid must use
};

// Each pack a size larger than the one before, so the five are five steps in the grid, the letters it uses and the
// measured difficulty, not in the given codes alone; every grid shows a letter at the start.
constexpr std::array<PackShape, 5> kPacks{{
    {"EASIEST", 9, 2, 3, 4, 17},
    {"EASY", 10, 2, 2, 3, 19},
    {"MEDIUM", 11, 1, 2, 3, 20},
    {"HARD", 12, 1, 1, 2, 20},
    {"HARDEST", 13, 1, 1, 2, 21},
}};
// No word in more than this share of the mode's grids.
constexpr double kMostUse = 0.06;
int MostGridsPerWord() { return static_cast<int>(kMostUse * static_cast<double>(kPacks.size()) * kLevelsPerPack); }

// The pattern drawn for a pack: blocks as a share of the cells and the longest word; short words keep a dense
// grid fillable from the filler's everyday words, but at most a third of them three-letter ones (28 % from 12 x 12
// on), so the fill leans on longer words and the set does not use up the few three-letter words under the limit on
// any word's grids. The 9 x 9 grids are made last, when the larger packs have brought the common three-letter words
// to that limit: they take runs of up to 8 letters and at most 30 % of three letters.
crossword::DensePatternOptions PatternOptionsOf(const PackShape& pack) {
  crossword::DensePatternOptions o;
  o.blockShare = pack.size <= 9 ? 0.22 : 0.24;
  o.maxWord = 8;
  o.maxShortShare = pack.size <= 9 ? 0.30 : pack.size <= 11 ? 0.33 : 0.28;
  return o;
}

// --- A level in memory ---

struct LevelGrid {
  int rows = 0, cols = 0;
  std::string letters;              // row by row, '#' a block
  std::array<int, 26> codeOf{};     // letter -> code 1..26
  std::array<bool, 27> given{};     // code -> shown at the start
  long long proofNodes = 0;
  double proofMs = 0;
  codeword::Difficulty difficulty;
};

codeword::Assignment AnswerOf(const LevelGrid& g) {
  codeword::Assignment a{};
  for (char ch = 'a'; ch <= 'z'; ++ch)
    if (int code = g.codeOf[static_cast<size_t>(ch - 'a')]; code > 0) a[static_cast<size_t>(code)] = ch;
  return a;
}

codeword::Puzzle PuzzleOf(const LevelGrid& g) {
  codeword::Puzzle p;
  p.rows = g.rows;
  p.cols = g.cols;
  for (char ch : g.letters) p.codes.push_back(ch == '#' ? 0 : g.codeOf[static_cast<size_t>(ch - 'a')]);
  for (char ch = 'a'; ch <= 'z'; ++ch) {
    int code = g.codeOf[static_cast<size_t>(ch - 'a')];
    if (code > 0 && g.given[static_cast<size_t>(code)]) p.given[static_cast<size_t>(code)] = ch;
  }
  return p;
}

std::string LevelText(const LevelGrid& g) {
  std::string out = std::to_string(g.rows) + "," + std::to_string(g.cols) + "\n";
  for (int r = 0; r < g.rows; ++r) {
    for (int c = 0; c < g.cols; ++c) {
      if (c > 0) out += ",";
      char ch = g.letters[static_cast<size_t>(r * g.cols + c)];
      std::string at = std::to_string(r) + "_" + std::to_string(c);
      if (ch == '#') {
        out += at + "_-1";
      } else {
        int code = g.codeOf[static_cast<size_t>(ch - 'a')];
        out += at + "_1_" + std::string(1, ch) + "_" + std::to_string(code) + "_" +
               std::to_string(g.given[static_cast<size_t>(code)] ? 1 : 0);
      }
    }
    out += "\n";
  }
  return out;
}

// The words of a grid's runs, once each.
std::vector<std::string> WordsOf(const LevelGrid& g) {
  crossword::Grid grid(g.rows, g.cols);
  grid.cells = g.letters;
  for (char& ch : grid.cells)
    if (ch == '#') ch = crossword::BLOCK;
  std::set<std::string> out;
  for (const crossword::Slot& s : crossword::FindSlots(grid)) out.insert(crossword::WordOf(grid, s));
  return {out.begin(), out.end()};
}

// The shipped level as the tools see it: its letters, codes and givens from the game's own reading of the file.
struct ReadLevel {
  LevelGrid grid;
  std::vector<std::string> faults;
};

// A level as the game's reader read it, with the checks of what the reader leaves to the level files: lower-case
// letters, codes 1..26 with one letter each and one code per letter, one reveal state per code, the dense symmetric
// pattern, the size.
ReadLevel LevelGridOf(const LevelCW& level, const PackShape& pack) {
  ReadLevel out;
  LevelGrid& g = out.grid;
  g.rows = level.rows;
  g.cols = level.cols;
  if (g.rows != pack.size || g.cols != pack.size)
    out.faults.push_back("the grid is " + std::to_string(g.rows) + " x " + std::to_string(g.cols) + ", not the pack's " +
                         std::to_string(pack.size) + " x " + std::to_string(pack.size));
  std::array<int, 27> revealOf;
  revealOf.fill(-1);
  crossword::Grid pattern(g.rows, g.cols, crossword::OPEN);
  for (int i = 0; i < g.rows; ++i)
    for (int j = 0; j < g.cols; ++j) {
      const CellDataCW& c = level.At(i, j);
      std::string at = std::to_string(i) + "_" + std::to_string(j);
      if (!c.IsLetterCell()) {
        g.letters.push_back('#');
        pattern.At(i, j) = crossword::BLOCK;
        if (c.existVal != -1) out.faults.push_back(at + " is no cell but has the exist value " + std::to_string(c.existVal));
        continue;
      }
      char ch = c.letter[0];
      if (ch < 'a' || ch > 'z') out.faults.push_back(at + " has the letter \"" + c.letter + "\", not lower case");
      ch = static_cast<char>(ch | 0x20);
      g.letters.push_back(ch);
      if (c.num < 1 || c.num > codeword::MAX_CODE) {
        out.faults.push_back(at + " has the code " + std::to_string(c.num) + ", not 1 to 26");
        continue;
      }
      size_t code = static_cast<size_t>(c.num);
      if (revealOf[code] >= 0 && revealOf[code] != c.revealVal)
        out.faults.push_back("the code " + std::to_string(c.num) + " is given in some cells and hidden in others");
      revealOf[code] = c.revealVal;
      int& mapped = g.codeOf[static_cast<size_t>(ch - 'a')];
      if (mapped != 0 && mapped != c.num)
        out.faults.push_back("the letter " + std::string(1, ch) + " has two codes, " + std::to_string(mapped) + " and " +
                             std::to_string(c.num));
      mapped = c.num;
      g.given[code] = c.revealVal == RevealStateCW::REVEAL_INITIALLY;
    }
  std::string why;
  if (!crossword::IsDensePattern(pattern, &why)) out.faults.push_back("the pattern is not dense and symmetric: " + why);
  for (const crossword::Slot& s : crossword::FindSlots(pattern))
    if (s.Length() > crossword::MAX_WORD) out.faults.push_back("a run of " + std::to_string(s.Length()) + " letters");
  return out;
}

// Reads a shipped level (a resource path, Data/CW/PACK/lst_N) with the game's reader.
ReadLevel ReadShipped(const std::string& path, const PackShape& pack) {
  LevelCW level;
  std::string fault;
  if (!CommonCW::ReadLevelFile(path, level, &fault)) return {{}, {fault}};
  return LevelGridOf(level, pack);
}

// --- Generation ---

struct Sources {
  crossword::WordList filler;
  codeword::Dictionary known;  // the filler's words, for the difficulty
  codeword::Dictionary proof;
};

// One level of a pack, drawn from its own seed; nullopt when no draw of the tries worked.
std::optional<LevelGrid> DrawLevel(const PackShape& pack, const Sources& src, const crossword::WordPreference& preference,
                                   uint64_t seed, int& draws) {
  lt::SplitMix rng{seed};
  // Most patterns fill within a few hundred search nodes; one that does not is cheaper to draw again than to
  // search on.
  crossword::FillOptions fill;
  fill.nodesPerRun = 600;
  fill.runs = 3;
  // The smallest grids come last, when the larger packs have brought many short words to their limit: what is left
  // fills fewer patterns, and a longer search finds them.
  if (pack.size <= 9) fill.nodesPerRun = 5000;
  for (draws = 1; draws <= 200; ++draws) {
    crossword::Grid pattern = crossword::DensePattern(pack.size, pack.size, rng, PatternOptionsOf(pack));
    std::optional<crossword::Grid> filled = crossword::Fill(pattern, src.filler, rng.Next(), fill, nullptr, &preference);
    if (!filled) continue;
    LevelGrid g;
    g.rows = filled->rows;
    g.cols = filled->cols;
    g.letters = filled->cells;
    for (char& ch : g.letters)
      if (ch == crossword::BLOCK) ch = '#';
    std::set<char> used(g.letters.begin(), g.letters.end());
    used.erase('#');
    if (static_cast<int>(used.size()) < pack.minLetters) continue;

    // One code per letter: a random permutation of the alphabet onto 1..26, of which the grid's letters keep theirs.
    std::array<int, 26> perm;
    std::iota(perm.begin(), perm.end(), 1);
    for (int k = 25; k > 0; --k) std::swap(perm[static_cast<size_t>(k)], perm[static_cast<size_t>(rng.Below(k + 1))]);
    for (char ch : used) g.codeOf[static_cast<size_t>(ch - 'a')] = perm[static_cast<size_t>(ch - 'a')];
    std::vector<int> codes;
    for (char ch : used) codes.push_back(g.codeOf[static_cast<size_t>(ch - 'a')]);

    int start = pack.minGiven + rng.Below(pack.maxGiven - pack.minGiven + 1);
    std::vector<int> open = codes;
    auto giveOneOf = [&](const std::vector<int>& among) {
      int code = among[static_cast<size_t>(rng.Below(static_cast<int>(among.size())))];
      g.given[static_cast<size_t>(code)] = true;
      open.erase(std::remove(open.begin(), open.end(), code), open.end());
    };
    for (int k = 0; k < start; ++k) giveOneOf(open);

    // One more given code, one that the second answer found spells differently, until the answer is unique.
    bool unique = false;
    for (int given = start; given <= pack.maxGivenAfterProof; ++given) {
      auto t0 = std::chrono::steady_clock::now();
      codeword::SolveResult r = codeword::Solve(PuzzleOf(g), src.proof);
      g.proofMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      g.proofNodes = r.nodes;
      if (!r.complete) break;
      if (r.answers.size() == 1) {
        unique = true;
        break;
      }
      std::vector<int> differing;
      for (const codeword::Assignment& a : r.answers)
        for (int code : open)
          for (char ch : used)
            if (g.codeOf[static_cast<size_t>(ch - 'a')] == code && a[static_cast<size_t>(code)] != ch)
              differing.push_back(code);
      if (differing.empty()) break;
      if (given == pack.maxGivenAfterProof) break;
      giveOneOf(differing);
    }
    if (!unique) continue;
    g.difficulty = codeword::Measure(PuzzleOf(g), AnswerOf(g), src.known);
    return g;
  }
  return std::nullopt;
}

int GenerateCodeword(const lt::GenerateContext& ctx) {
  uint64_t seed = ctx.options.Seed("seed");
  fs::path outDir = ctx.options.Path("out");
  int perPack = std::min(kLevelsPerPack, std::max(1, ctx.options.Count("per-pack")));
  std::cerr << "cw: loading the word lists\n";
  std::vector<std::string> fillerWords = crossword::FillerWords(ctx.root, ctx.options.Path("scowl"));
  auto src = std::make_unique<Sources>(Sources{crossword::WordList(fillerWords), codeword::Dictionary(fillerWords),
                                               codeword::Dictionary(words::LoadScowl(kProofScowlSize, ctx.options.Path("scowl")))});
  std::cerr << "cw: proof list of " << src->proof.Size() << " words\n";

  // Everyday words weigh more (SCOWL's size 10 twice, size 20 one and a half times a word of size 35: more would
  // leave the large grids short of letters), and each word less the more grids hold it already, up to the limit.
  crossword::WordUse use(src->filler, MostGridsPerWord());
  for (const std::string& w : words::LoadScowl(20, ctx.options.Path("scowl"))) use.SetBase(w, 1.5);
  for (const std::string& w : words::LoadScowl(10, ctx.options.Path("scowl"))) use.SetBase(w, 2);
  int status = 0;
  // --packs names the packs to make; the others' levels are read from the output folder and count as used, just as
  // they would in a run of every pack, so a run of the last packs alone makes what a whole run makes.
  std::string only = ctx.options.Text("packs");
  auto chosen = [&](const PackShape& pack) {
    return only == "all" || ("," + only + ",").find("," + std::string(pack.name) + ",") != std::string::npos;
  };
  // The largest grids first, while every word is still free: the small grids of the first packs fill easily even
  // once the most used words reach the limit.
  for (size_t p = kPacks.size(); p-- > 0;) {
    const PackShape& pack = kPacks[p];
    if (!chosen(pack)) {
      for (int k = 0; k < perPack; ++k) {
        fs::path file = outDir / pack.name / ("lst_" + std::to_string(k) + ".txt");
        std::optional<std::string> text = lt::ReadFile(file);
        LevelCW level;
        std::string fault = "no such file";
        ReadLevel read;
        if (text && CommonCW::ParseLevelText(*text, level, fault)) read = LevelGridOf(level, pack);
        else read.faults.push_back(fault);
        if (!read.faults.empty()) {
          std::cerr << "cw " << pack.name << ": " << file.string() << " cannot be counted: " << read.faults.front() << "\n";
          return 1;
        }
        use.Add(WordsOf(read.grid));
      }
      continue;
    }
    std::vector<std::optional<LevelGrid>> levels(static_cast<size_t>(perPack));
    std::atomic<int> totalDraws{0};
    int accepted = 0;
    crossword::WordPreference preference = use.Preference();
    auto t0 = std::chrono::steady_clock::now();
    bool ok = lt::MakeInBatches(
        perPack, 32, lt::JobsOf(ctx.options), 60,
        [&](int k, int round) {
          int draws = 0;
          // A pattern that cannot be drawn is a failed round of this level, not an exception through a worker thread.
          try {
            levels[static_cast<size_t>(k)] = DrawLevel(
                pack, *src, preference,
                lt::SplitMix::Derive(seed, p * 1000 + static_cast<uint64_t>(k) + 100000u * static_cast<uint64_t>(round)), draws);
          } catch (const std::exception& e) {
            std::cerr << "cw " << pack.name << ": " << e.what() << "\n";
            levels[static_cast<size_t>(k)].reset();
          }
          totalDraws += draws;
          return levels[static_cast<size_t>(k)].has_value();
        },
        [&](int k) {
          std::vector<std::string> gridWords = WordsOf(*levels[static_cast<size_t>(k)]);
          if (!use.Fits(gridWords)) return false;
          // A new preference every batch's worth of levels, and at once when a word reaches the limit: the levels
          // still to draw would otherwise keep drawing it and be turned down here round after round.
          bool reached = use.Add(gridWords);
          if (++accepted % 32 == 0 || reached) preference = use.Preference();
          if (accepted % 32 == 0) {
            double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            std::cerr << "cw " << pack.name << ": " << accepted << "/" << perPack << " in " << s << " s\n";
          }
          return true;
        });
    if (!ok) {
      std::cerr << "cw " << pack.name << ": some level found no grid with one answer\n";
      return 1;
    }
    std::vector<LevelGrid> made;
    for (auto& l : levels) made.push_back(std::move(*l));
    // The measured difficulty rises through the pack.
    std::stable_sort(made.begin(), made.end(),
                     [](const LevelGrid& a, const LevelGrid& b) { return a.difficulty.Score() < b.difficulty.Score(); });
    fs::path dir = outDir / pack.name;
    fs::create_directories(dir);
    for (size_t k = 0; k < made.size(); ++k)
      if (!lt::WriteFile(dir / ("lst_" + std::to_string(k) + ".txt"), LevelText(made[k]))) return 1;
    std::cout << "cw " << pack.name << ": wrote " << made.size() << " levels into " << dir.string() << " ("
              << totalDraws.load() << " draws), difficulty " << made.front().difficulty.Score() << " to "
              << made.back().difficulty.Score() << "\n";
  }
  return status;
}

// --- Checking ---


// The grid, the options and the board rectangle on a screen: inside the width, the grid inside its band, the
// options above the bottom edge.
std::vector<std::string> LayoutFaults(int rows, int cols, float W, float H) {
  std::vector<std::string> faults;
  float top = H + (H / -1334.0f) * (Common::TOP_BAR_HEIGHT + 70.0f), bottom = 0.32f * H;
  GridLayoutCW g = CommonCW::GetGridPos(rows, cols, W, top, bottom);
  std::string screen = std::to_string(static_cast<int>(W)) + "x" + std::to_string(static_cast<int>(H));
  eng::Rect r = CommonCW::BoardRectOf(g, W);
  if (r.x < 0 || r.x + r.w > W) faults.push_back("the grid is wider than the " + screen + " screen");
  if (r.y + r.h > top + 0.5f || r.y < bottom - 0.5f) faults.push_back("the grid leaves its band on the " + screen + " screen");
  OptionLayoutCW o = CommonCW::GetOptPos(CommonCW::OPTION_COUNT, W, g.yBelow);
  if (o.centres.front().y - o.size / 2 < 0) faults.push_back("the options fall off the " + screen + " screen");
  // Below this a cell is too small to tap or to read its number.
  if (g.pitch < 40) faults.push_back("cells of " + std::to_string(g.pitch) + " pixels on the " + screen + " screen");
  return faults;
}

struct CheckStats {
  std::vector<double> proofMs;
  std::vector<double> score;
  std::vector<int> given;
  std::vector<int> letters;
  std::vector<std::vector<std::string>> words;
};

lt::CheckResult CheckCodeword(const lt::CheckContext& ctx) {
  std::vector<std::string> fillerWords;
  std::unique_ptr<codeword::Dictionary> known, proof;
  std::set<std::string> fillerSet;
  const words::BlockList* blocked = nullptr;
  const std::set<std::string, std::less<>>* odd = nullptr;
  const std::set<std::string, std::less<>>* reviewed = nullptr;
  try {
    reviewed = &words::ReviewedWords(ctx.root);
    blocked = &words::BlockList::Shipped(ctx.root);
    odd = &words::ShippedOddWords(ctx.root);
    fillerWords = crossword::FillerWords(ctx.root);
    known = std::make_unique<codeword::Dictionary>(fillerWords);
    proof = std::make_unique<codeword::Dictionary>(words::LoadScowl(kProofScowlSize));
    fillerSet.insert(fillerWords.begin(), fillerWords.end());
  } catch (const std::exception& e) {
    std::cout << "cw: cannot load the word lists: " << e.what() << "\n";
    return {0, 1, ""};
  }
  const int total = static_cast<int>(kPacks.size()) * kLevelsPerPack;
  CheckStats stats{std::vector<double>(static_cast<size_t>(total), 0), std::vector<double>(static_cast<size_t>(total), -1),
                   std::vector<int>(static_cast<size_t>(total), 0), std::vector<int>(static_cast<size_t>(total), 0),
                   std::vector<std::vector<std::string>>(static_cast<size_t>(total))};
  auto faults = lt::CheckEach(total, ctx.jobs, [&](int index) {
    const PackShape& pack = kPacks[static_cast<size_t>(index / kLevelsPerPack)];
    int level = index % kLevelsPerPack;
    std::string path = std::string("Data/CW/") + pack.name + "/lst_" + std::to_string(level);
    ReadLevel r = ReadShipped(path, pack);
    if (r.grid.rows == 0) return r.faults;
    std::vector<std::string>& f = r.faults;
    for (auto [W, H] : {std::pair{750.0f, 1334.0f}, std::pair{1536.0f, 2048.0f}})
      for (std::string& x : LayoutFaults(r.grid.rows, r.grid.cols, W, H)) f.push_back(std::move(x));

    codeword::Puzzle puzzle = PuzzleOf(r.grid);
    std::set<std::string> seen;
    for (const std::vector<int>& run : codeword::RunsOf(puzzle)) {
      std::string w;
      for (int code : run)
        for (char ch = 'a'; ch <= 'z'; ++ch)
          if (r.grid.codeOf[static_cast<size_t>(ch - 'a')] == code) w.push_back(ch);
      if (blocked->Blocks(w)) f.push_back("\"" + w + "\" is on the block list");
      else if (odd->count(w)) f.push_back("\"" + w + "\" is on the odd-words list");
      else if (!reviewed->count(w)) f.push_back("\"" + w + "\" is not on the reviewed word list");
      else if (!fillerSet.count(w)) f.push_back("\"" + w + "\" is not in the word list");
      if (!seen.insert(w).second) f.push_back("\"" + w + "\" is in the grid twice");
    }
    stats.words[static_cast<size_t>(index)].assign(seen.begin(), seen.end());
    int given = 0;
    for (int code = 1; code <= codeword::MAX_CODE; ++code) given += r.grid.given[static_cast<size_t>(code)] ? 1 : 0;
    if (given < pack.minGiven || given > pack.maxGivenAfterProof)
      f.push_back(std::to_string(given) + " given codes, not " + std::to_string(pack.minGiven) + " to " +
                  std::to_string(pack.maxGivenAfterProof));
    std::set<char> used(r.grid.letters.begin(), r.grid.letters.end());
    used.erase('#');
    stats.given[static_cast<size_t>(index)] = given;
    stats.letters[static_cast<size_t>(index)] = static_cast<int>(used.size());
    if (static_cast<int>(used.size()) < pack.minLetters)
      f.push_back("only " + std::to_string(used.size()) + " letters of the alphabet");
    if (!f.empty()) return f;

    auto t0 = std::chrono::steady_clock::now();
    codeword::SolveResult s = codeword::Solve(puzzle, *proof);
    stats.proofMs[static_cast<size_t>(index)] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    codeword::Assignment answer = AnswerOf(r.grid);
    if (!s.complete) f.push_back("the proof stopped undecided after " + std::to_string(s.nodes) + " nodes");
    else if (s.answers.empty()) f.push_back("no answer against the proof's word list");
    else if (s.answers.size() > 1) f.push_back("a second answer against the proof's word list");
    else if (s.answers.front() != answer) f.push_back("the one answer is not the level's letters");
    stats.score[static_cast<size_t>(index)] = codeword::Measure(puzzle, answer, *known).Score();
    return f;
  });
  // The measured difficulty rises through each pack.
  lt::AddFallingDifficulty(faults, stats.score, kLevelsPerPack, "the measured difficulty");
  // No word in more than the share of the mode's grids: the grids past the limit fail, in pack and level order.
  int limit = MostGridsPerWord();
  lt::WordReuse reuse = lt::AddWordReuseFaults(faults, stats.words, limit, "grids", "6 % of the mode's");
  // Each pack a step: its median measured difficulty above the median of the pack before (its last level fails).
  std::string table;
  double before = -1;
  for (size_t p = 0; p < kPacks.size(); ++p) {
    const PackShape& pack = kPacks[p];
    double sum = 0, low = -1, high = -1;
    int minGiven = 99, maxGiven = 0, minLetters = 99, maxLetters = 0, measured = 0;
    for (int k = 0; k < kLevelsPerPack; ++k) {
      size_t i = p * kLevelsPerPack + static_cast<size_t>(k);
      minGiven = std::min(minGiven, stats.given[i]);
      maxGiven = std::max(maxGiven, stats.given[i]);
      minLetters = std::min(minLetters, stats.letters[i]);
      maxLetters = std::max(maxLetters, stats.letters[i]);
      if (stats.score[i] < 0) continue;
      ++measured;
      sum += stats.score[i];
      low = low < 0 ? stats.score[i] : std::min(low, stats.score[i]);
      high = std::max(high, stats.score[i]);
    }
    double mean = measured ? sum / measured : 0;
    // The median, not the mean: a few levels that need a guess weigh ten million each in the score.
    std::vector<double> scores(stats.score.begin() + static_cast<long>(p * kLevelsPerPack),
                               stats.score.begin() + static_cast<long>((p + 1) * kLevelsPerPack));
    std::sort(scores.begin(), scores.end());
    double median = scores[scores.size() / 2];
    if (p > 0 && measured && median <= before)
      faults[(p + 1) * kLevelsPerPack - 1].push_back("the pack's median difficulty " + std::to_string(median) +
                                                     " is not above the previous pack's " + std::to_string(before));
    before = median;
    char line[200];
    std::snprintf(line, sizeof line, "\n  %-7s %d x %d, codes given %d to %d, letters %d to %d, difficulty %.0f to %.0f (median %.0f, mean %.0f)",
                  pack.name, pack.size, pack.size, minGiven, maxGiven, minLetters, maxLetters, low, high, median, mean);
    table += line;
  }
  std::vector<lt::PackFolder> folders;
  for (const PackShape& pack : kPacks) folders.push_back({pack.name, kLevelsPerPack});
  lt::CheckResult result = lt::ReportPacks("cw", ctx.root / "Data" / "CW", folders, faults);
  auto slowest = std::max_element(stats.proofMs.begin(), stats.proofMs.end());
  double sum = std::accumulate(stats.proofMs.begin(), stats.proofMs.end(), 0.0);
  int at = static_cast<int>(slowest - stats.proofMs.begin());
  char details[240];
  std::snprintf(details, sizeof details,
                ", uniqueness proofs average %.2f ms, slowest %.2f ms (%s/lst_%d), %zu words, the most used \"%s\" in %d grids (at most %d)",
                sum / total, *slowest, kPacks[static_cast<size_t>(at / kLevelsPerPack)].name, at % kLevelsPerPack,
                reuse.words, reuse.mostUsed.c_str(), reuse.mostUses, limit);
  result.details = std::string(details) + table;
  return result;
}

// Fills patterns of one pack shape and prints the share filled and the time taken: a look at how a pattern
// choice fills, from the command line.
int TryPatterns(const lt::Options& o) {
  try {
    crossword::WordList list(crossword::FillerWords(o.Path("root"), o.Path("scowl")));
    codeword::Dictionary proof(words::LoadScowl(kProofScowlSize, o.Path("scowl")));
    int size = o.Count("size"), count = std::max(1, o.Count("count"));
    crossword::DensePatternOptions po;
    po.blockShare = o.Count("blocks") / 100.0;
    po.maxWord = o.Count("max-word");
    po.maxShortShare = o.Count("short") / 100.0;
    crossword::FillOptions fo;
    fo.nodesPerRun = o.Count("nodes");
    fo.runs = o.Count("runs");
    std::atomic<int> filled{0};
    std::mutex printing;
    auto t0 = std::chrono::steady_clock::now();
    lt::ParallelFor(count, lt::JobsOf(o), [&](int k) {
      lt::SplitMix rng{lt::SplitMix::Derive(o.Seed("seed"), static_cast<uint64_t>(k))};
      crossword::Grid pattern = crossword::DensePattern(size, size, rng, po);
      crossword::FillStats stats;
      auto t1 = std::chrono::steady_clock::now();
      auto grid = crossword::Fill(pattern, list, rng.Next(), fo, &stats);
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count();
      std::set<char> used;
      if (grid) {
        ++filled;
        for (char ch : grid->cells)
          if (ch >= 'a' && ch <= 'z') used.insert(ch);
      }
      // The proof with no code given: the hardest it gets for this grid.
      long long proofNodes = 0;
      size_t answers = 0;
      double proofMs = 0;
      if (grid) {
        LevelGrid g;
        g.rows = grid->rows;
        g.cols = grid->cols;
        g.letters = grid->cells;
        for (char& ch : g.letters)
          if (ch == crossword::BLOCK) ch = '#';
        for (char ch : used) g.codeOf[static_cast<size_t>(ch - 'a')] = ch - 'a' + 1;
        auto t2 = std::chrono::steady_clock::now();
        codeword::SolveResult r = codeword::Solve(PuzzleOf(g), proof);
        proofMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t2).count();
        proofNodes = r.nodes;
        answers = r.answers.size();
      }
      std::lock_guard<std::mutex> lock(printing);
      std::cout << (grid ? "filled" : "FAILED") << " " << ms << " ms, " << stats.runs << " runs, " << stats.nodes
                << " nodes, " << used.size() << " letters; proof " << proofMs << " ms, " << proofNodes << " nodes, "
                << answers << " answers\n";
      if (grid && k == 0)
        for (const std::string& l : grid->Lines()) std::cout << "  " << l << "\n";
    });
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::cout << filled.load() << "/" << count << " filled in " << s << " s\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "levelgen cw try: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

leveltool::LevelTool LevelToolCW() {
  lt::LevelTool t;
  t.name = "cw";
  t.defaultOut = "Data/CW";
  t.generateOptions = {{"scowl", lt::OptionSpec::Kind::Path, "/usr/share/dict/scowl", "DIR"},
                       {"per-pack", lt::OptionSpec::Kind::Count, std::to_string(kLevelsPerPack), "N"},
                       {"packs", lt::OptionSpec::Kind::Text, "all", "NAME,NAME (the others read from --out)"}};
  t.generate = GenerateCodeword;
  t.check = CheckCodeword;
  t.commands.push_back({"try",
                        "fills COUNT dense patterns of SIZE x SIZE with BLOCKS percent blocks and words up to MAX-WORD",
                        {{"size", lt::OptionSpec::Kind::Count, "13", "N"},
                         {"count", lt::OptionSpec::Kind::Count, "8", "N"},
                         {"blocks", lt::OptionSpec::Kind::Count, "24", "PERCENT"},
                         {"max-word", lt::OptionSpec::Kind::Count, "8", "N"},
                         {"short", lt::OptionSpec::Kind::Count, "100", "PERCENT"},
                         {"nodes", lt::OptionSpec::Kind::Count, "4000", "N"},
                         {"runs", lt::OptionSpec::Kind::Count, "40", "N"},
                         {"seed", lt::OptionSpec::Kind::Seed, "1", "N"},
                         {"jobs", lt::OptionSpec::Kind::Count, "0", "N"},
                         {"root", lt::OptionSpec::Kind::Path, ".", "DIR"},
                         {"scowl", lt::OptionSpec::Kind::Path, "/usr/share/dict/scowl", "DIR"}},
                        TryPatterns});
  return t;
}
