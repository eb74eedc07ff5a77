// Fill-in's level steps: levelgen fi (grids from the crossword filler), levelgen fi blocklist and levelgen fi oddwords
// (the shared block list and odd-words files), levelgen fi fill (a look at the filler), levelcheck fi (every level
// read by the game's reader, its constraints, its words, its layout at both screen sizes, and its placement solved by
// the play rules).
//
// Levels: for each pack a grid size (7 x 7 in TRIVIA to 11 x 11 in EXPERT) and a share of given letters (40 % to
// 12 %). A level is an open pattern of that size filled from the word list (SCOWL size 20 in TRIVIA and EASY, 35
// from MEDIUM on, minus the block list and the odd words),
// given letters drawn so that every word keeps a letter to place, then more given where the placement by the play
// rules is not unique, until it is. A pack's levels are ordered by the measured difficulty of their placement.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "modes/letterfill/CommonFI.h"
#include "modes/letterfill/tools/CrosswordFiller.h"
#include "modes/letterfill/tools/PlacementSolverFI.h"
#include "tools/leveltool/BlockList.h"
#include "tools/leveltool/LevelTool.h"
#include "tools/leveltool/Words.h"

namespace fs = std::filesystem;
namespace lt = leveltool;

namespace {

// --- The block list ---

// Writes tools/leveltool/blocked-words.txt: the words WordNet's rule blocks that a word mode could ever draw (the
// SCOWL lists up to size 70), and the whole hand list.
int WriteBlockList(const lt::Options& o) {
  try {
    fs::path wordnet = o.Path("wordnet");
    std::vector<words::BlockedWord> derived = words::DeriveBlocked(wordnet);
    std::vector<std::string> scowl = words::LoadScowl(70, o.Path("scowl"));
    std::vector<words::BlockedWord> kept = words::ListedForWords(derived, scowl, levels::BlockList(), words::WordNetLemmas(wordnet));
    fs::path out = o.Path("out");
    std::string text = words::BlockListFileText(
        kept, wordnet,
        "Kept: the words that block a word of the SCOWL lists up to size 70 (package scowl), the largest lists a word\n"
        "# mode draws from, as the word itself or through an inflection (\"cum\" for \"cums\"), and the whole hand list.");
    if (!lt::WriteFile(out, text)) return 1;
    std::cout << "fi blocklist: " << kept.size() << " words (" << derived.size() << " derived) into " << out.string()
              << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "levelgen fi blocklist: " << e.what() << "\n";
    return 1;
  }
}

// Writes tools/leveltool/odd-words.txt: the words of SCOWL the word modes never draw.
int WriteOddWords(const lt::Options& o) {
  try {
    std::vector<words::BlockedWord> odd = words::DeriveOddWords(o.Path("scowl"), o.Path("wordnet"));
    fs::path out = o.Path("out");
    if (!lt::WriteFile(out, words::OddWordsFileText(odd))) return 1;
    std::cout << "fi oddwords: " << odd.size() << " words into " << out.string() << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "levelgen fi oddwords: " << e.what() << "\n";
    return 1;
  }
}

// --- The reviewed vocabulary ---

words::CandidateSources SourcesOf(const lt::Options& o) {
  words::CandidateSources src;
  src.scowlDir = o.Path("scowl");
  src.wordnetDir = o.Path("wordnet");
  src.themeWords = words::ThemeWordsOfFile(o.Path("root") / o.Path("themes"));
  return src;
}

std::vector<std::string> CandidatesOf(const lt::Options& o) {
  fs::path root = o.Path("root");
  return words::DeriveCandidates(words::BlockList::Shipped(root), words::ShippedOddWords(root), SourcesOf(o));
}

// Prints every candidate, or (unreviewed) those on neither committed list: the words a later review reads.
int PrintCandidates(const lt::Options& o, bool unreviewed) {
  try {
    std::vector<std::string> candidates = CandidatesOf(o);
    fs::path root = o.Path("root");
    const auto* kept = unreviewed ? &words::ReviewedWords(root) : nullptr;
    const auto* rejected = unreviewed ? &words::RejectedWords(root) : nullptr;
    size_t printed = 0;
    for (const std::string& w : candidates) {
      if (kept && (kept->count(w) || rejected->count(w))) continue;
      std::cout << w << "\n";
      ++printed;
    }
    std::cerr << "fi " << (unreviewed ? "unreviewed" : "candidates") << ": " << printed << " of " << candidates.size()
              << " candidates\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "levelgen fi " << (unreviewed ? "unreviewed" : "candidates") << ": " << e.what() << "\n";
    return 1;
  }
}

// Writes tools/leveltool/reviewed-words.txt and rejected-words.txt: the committed rejects with those of --rejected
// (each with a reason), and the kept words of --kept with the committed ones (unless the committed list is
// provisional); without --kept, a provisional list of every candidate not rejected. Refuses a kept word that is no
// candidate or is rejected too.
int WriteVocabulary(const lt::Options& o) {
  try {
    fs::path root = o.Path("root");
    std::vector<std::string> candidates = CandidatesOf(o);
    std::set<std::string> candidateSet(candidates.begin(), candidates.end());
    std::map<std::string, std::string> rejected(words::RejectedWords(root).begin(), words::RejectedWords(root).end());
    int faults = 0;
    if (!o.Text("rejected").empty())
      for (const auto& [w, why] : words::ReadReviewLines(o.Path("rejected"))) {
        if (why.empty()) {
          std::cerr << "fi vocabulary: the rejected word \"" << w << "\" has no reason\n";
          ++faults;
        }
        rejected[w] = why;
      }
    bool provisional = o.Text("kept").empty();
    std::set<std::string> kept;
    if (provisional) {
      for (const std::string& w : candidates)
        if (!rejected.count(w)) kept.insert(w);
    } else {
      std::optional<std::string> committed = lt::ReadFile(words::ReviewedWordsFile(root));
      if (committed && committed->find("\n# PROVISIONAL") == std::string::npos)
        kept.insert(words::ReviewedWords(root).begin(), words::ReviewedWords(root).end());
      for (const auto& [w, why] : words::ReadReviewLines(o.Path("kept"))) kept.insert(w);
    }
    for (const std::string& w : kept) {
      if (!candidateSet.count(w)) {
        std::cerr << "fi vocabulary: the kept word \"" << w << "\" is no candidate\n";
        ++faults;
      }
      if (rejected.count(w)) {
        std::cerr << "fi vocabulary: \"" << w << "\" is kept and rejected (" << rejected[w] << ")\n";
        ++faults;
      }
    }
    if (faults) return 1;
    std::vector<std::string> keptList(kept.begin(), kept.end());
    if (!lt::WriteFile(words::ReviewedWordsFile(root),
                       words::ReviewedWordsFileText(keptList, candidates.size(), rejected.size(), provisional)) ||
        !lt::WriteFile(words::RejectedWordsFile(root), words::RejectedWordsFileText(rejected)))
      return 1;
    size_t unreviewed = 0;
    for (const std::string& w : candidates) unreviewed += kept.count(w) || rejected.count(w) ? 0 : 1;
    std::cout << "fi vocabulary: " << kept.size() << " kept" << (provisional ? " (provisional)" : "") << ", "
              << rejected.size() << " rejected, " << candidates.size() << " candidates, " << unreviewed
              << " on neither list\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "levelgen fi vocabulary: " << e.what() << "\n";
    return 1;
  }
}

// Fills patterns of one size and prints them with the time each took: a look at the filler from the command line.
int TryFill(const lt::Options& o) {
  try {
    crossword::WordList list(crossword::FillerWords(o.Path("root"), o.Path("scowl")));
    int rows = o.Count("rows"), cols = o.Count("cols"), count = std::max(1, o.Count("count"));
    bool dense = o.Text("kind") == "dense";
    lt::SplitMix rng{o.Seed("seed")};
    int failed = 0;
    for (int k = 0; k < count; ++k) {
      crossword::Grid pattern = dense ? crossword::DensePattern(rows, cols, rng) : crossword::OpenPattern(rows, cols, rng);
      crossword::FillStats stats;
      auto t0 = std::chrono::steady_clock::now();
      auto grid = crossword::Fill(pattern, list, rng.Next(), {}, &stats);
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      std::cout << (grid ? "filled" : "FAILED") << " in " << ms << " ms, " << stats.runs << " runs, " << stats.nodes
                << " nodes, " << crossword::FindSlots(pattern).size() << " slots\n";
      if (!grid) ++failed;
      for (const std::string& l : (grid ? *grid : pattern).Lines()) std::cout << "  " << l << "\n";
    }
    return failed ? 1 : 0;
  } catch (const std::exception& e) {
    std::cerr << "levelgen fi fill: " << e.what() << "\n";
    return 1;
  }
}

// --- Levels ---

struct PackShape {
  int side;
  int minSlots, maxSlots;
  double givenShare;  // letters given as a help before those the placement needs (the first pack only)
  // The share of slots one listed word fits at the start: the generator keeps levels within [minSettled,
  // maxSettled], so each pack leaves more to the crossings than the one before; the checker holds maxSettled.
  double minSettled, maxSettled;
  int scowlSize;      // the first two packs draw only the most common words
};
constexpr PackShape kPacks[Common::PACK_COUNT] = {{7, 8, 14, 0.40, 0.00, 1.00, 20},
                                                  {8, 10, 18, 0.00, 0.50, 0.80, 20},
                                                  {9, 12, 22, 0.00, 0.35, 0.60, 35},
                                                  {10, 14, 26, 0.00, 0.25, 0.40, 35},
                                                  {11, 16, 28, 0.00, 0.00, 0.25, 35}};
constexpr int kLevels = 264;
// No word in more than this share of the mode's grids.
constexpr double kMostUse = 0.06;
int MostGridsPerWord() { return static_cast<int>(kMostUse * Common::PACK_COUNT * kLevels); }

GridLevelFI LevelOf(const crossword::Grid& g) {
  GridLevelFI level;
  level.rows = g.rows;
  level.cols = g.cols;
  level.solutionLetters.assign(static_cast<size_t>(g.rows), std::vector<std::string>(static_cast<size_t>(g.cols)));
  level.givenMap.assign(static_cast<size_t>(g.rows), std::vector<int>(static_cast<size_t>(g.cols), 0));
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c)
      level.solutionLetters[static_cast<size_t>(r)][static_cast<size_t>(c)] =
          g.At(r, c) == crossword::BLOCK ? "-" : std::string(1, g.At(r, c));
  return level;
}

// Whether a cell can be given and still leave every slot through it a letter to place.
bool CanGive(const GridLevelFI& level, const std::vector<WordSlotFI>& slots, CellPos cell) {
  if (level.givenMap[static_cast<size_t>(cell.i)][static_cast<size_t>(cell.j)]) return false;
  for (const WordSlotFI& s : slots) {
    if (!s.Holds(cell)) continue;
    int open = 0;
    for (const CellPos& c : s.lst) open += level.givenMap[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)] ? 0 : 1;
    if (open <= 1) return false;
  }
  return true;
}

bool Unique(const GridLevelFI& level) {
  return PlacementSolverFI::CountPlacements(PlacementProblemFI::FromLevel(level), 2) == 1;
}

// Gives the share of letters as a help, then more where another placement exists, until the placement is unique;
// without a share, takes back every given letter the placement does not need (so the givens are the ones it needs).
// False when no cell can tell two placements apart without giving a whole word.
bool ChooseGivens(GridLevelFI& level, double share, lt::SplitMix& rng) {
  std::vector<WordSlotFI> slots = CommonFI::FindWordSlots(CommonFI::MakeOpenMap(level.solutionLetters), level.solutionLetters);
  std::vector<CellPos> cells;
  for (int r = 0; r < level.rows; ++r)
    for (int c = 0; c < level.cols; ++c)
      if (level.solutionLetters[static_cast<size_t>(r)][static_cast<size_t>(c)] != "-") cells.emplace_back(r, c);
  for (size_t k = cells.size(); k > 1; --k) std::swap(cells[k - 1], cells[static_cast<size_t>(rng.Below(static_cast<int>(k)))]);
  int want = static_cast<int>(share * static_cast<double>(cells.size()) + 0.5), given = 0;
  for (const CellPos& c : cells) {
    if (given >= want) break;
    if (!CanGive(level, slots, c)) continue;
    level.givenMap[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)] = 1;
    ++given;
  }
  bool unique = false;
  for (int round = 0; round < 200 && !unique; ++round) {
    PlacementProblemFI p = PlacementProblemFI::FromLevel(level);
    std::vector<std::vector<std::string>> placements;
    int count = PlacementSolverFI::CountPlacements(p, 2, &placements);
    if (count == 0) return false;
    if (count == 1) {
      unique = true;
      break;
    }
    const std::vector<std::string>* other = nullptr;
    for (const auto& pl : placements)
      if (pl != p.words) other = &pl;
    if (!other) return false;
    // The cells where the other placement shows another letter; one of them becomes given.
    std::vector<CellPos> differ;
    for (size_t s = 0; s < p.slots.size(); ++s)
      for (size_t i = 0; i < p.slots[s].lst.size(); ++i)
        if ((*other)[s][i] != p.words[s][i] && CanGive(level, slots, p.slots[s].lst[i])) differ.push_back(p.slots[s].lst[i]);
    if (differ.empty()) return false;
    CellPos c = differ[static_cast<size_t>(rng.Below(static_cast<int>(differ.size())))];
    level.givenMap[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)] = 1;
  }
  if (!unique) return false;
  if (share > 0) return true;
  // A letter given where an earlier round needed it may be needed no more once later ones are given.
  for (const CellPos& c : cells) {
    int& flag = level.givenMap[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)];
    if (!flag) continue;
    flag = 0;
    if (!Unique(level)) flag = 1;
  }
  return true;
}

// The share of a pattern's slots whose length no other slot has: before any letter is given, exactly those fit one
// listed word.
double LoneLengthShare(const crossword::Grid& pattern) {
  std::vector<crossword::Slot> slots = crossword::FindSlots(pattern);
  std::map<int, int> byLength;
  for (const crossword::Slot& s : slots) ++byLength[s.Length()];
  int lone = 0;
  for (const auto& [len, n] : byLength) lone += n == 1 ? 1 : 0;
  return slots.empty() ? 1.0 : static_cast<double>(lone) / static_cast<double>(slots.size());
}

struct MadeLevel {
  GridLevelFI level;
  long difficulty = 0;
  std::vector<std::string> words;
};

// One level of a pack: an open pattern with the pack's share of slots of a length of their own, filled with the
// preferred words, its givens chosen, and kept when the share of its slots that one listed word fits at the start is
// the pack's (and, past the first pack, not all of them).
std::optional<MadeLevel> MakeLevel(int pack, const crossword::WordList& list, const crossword::WordPreference& preference,
                                   uint64_t seed) {
  const PackShape& shape = kPacks[pack];
  lt::SplitMix rng{seed};
  crossword::OpenPatternOptions po;
  po.minSlots = shape.minSlots;
  po.maxSlots = shape.maxSlots;
  for (int attempt = 0; attempt < 400; ++attempt) {
    crossword::Grid pattern = crossword::OpenPattern(shape.side, shape.side, rng, po);
    // Givens add a few settled slots to those of a length of their own.
    double lone = LoneLengthShare(pattern);
    if (lone > shape.maxSettled || lone < shape.minSettled - 0.15) continue;
    std::optional<crossword::Grid> grid = crossword::Fill(pattern, list, rng.Next(), {}, nullptr, &preference);
    if (!grid) continue;
    GridLevelFI level = LevelOf(*grid);
    if (!ChooseGivens(level, shape.givenShare, rng)) continue;
    PlacementProblemFI p = PlacementProblemFI::FromLevel(level);
    int settled = PlacementSolverFI::SettledAtStart(p), slots = static_cast<int>(p.slots.size());
    if (settled > shape.maxSettled * slots || settled < shape.minSettled * slots || (pack > 0 && settled == slots))
      continue;
    return MadeLevel{level, PlacementSolverFI::Difficulty(p), p.words};
  }
  return std::nullopt;
}

int GenerateFillIn(const lt::GenerateContext& ctx) {
  uint64_t seed = ctx.options.Seed("seed");
  fs::path outDir = ctx.options.Path("out");
  fs::path scowl = ctx.options.Path("scowl");
  int perPack = std::min(kLevels, std::max(1, ctx.options.Count("per-pack")));
  crossword::WordList list(crossword::FillerWords(ctx.root, scowl, 35));
  // Everyday words weigh more: SCOWL's size 10 four times, size 20 twice a word of size 35. The first packs draw
  // from sizes 10 and 20 alone.
  crossword::WordUse use(list, MostGridsPerWord());
  std::vector<std::string> common = words::LoadScowl(20, scowl);
  std::set<std::string> commonSet(common.begin(), common.end());
  for (const std::string& w : common) use.SetBase(w, 2);
  for (const std::string& w : words::LoadScowl(10, scowl)) use.SetBase(w, 4);
  int jobs = lt::JobsOf(ctx.options);
  for (int pack = 0; pack < Common::PACK_COUNT; ++pack) {
    const PackShape& shape = kPacks[pack];
    std::vector<std::optional<MadeLevel>> made(static_cast<size_t>(perPack));
    crossword::WordPreference preference;
    auto snapshot = [&] {
      preference = use.Preference();
      if (shape.scowlSize > 20) return;
      for (int len = crossword::MIN_WORD; len <= crossword::MAX_WORD; ++len)
        for (int i = 0; i < list.Count(len); ++i)
          if (!commonSet.count(list.Word(len, i))) preference.barred[static_cast<size_t>(len)][static_cast<size_t>(i)] = 1;
    };
    snapshot();
    auto t0 = std::chrono::steady_clock::now();
    int batch = 0;
    bool ok = lt::MakeInBatches(
        perPack, 32, jobs, 40,
        [&](int k, int round) {
          // A pattern that cannot be drawn is a failed round of this level, not an exception through a worker thread.
          try {
            made[static_cast<size_t>(k)] =
                MakeLevel(pack, list, preference, lt::SplitMix::Derive(seed, static_cast<uint64_t>(pack * 100000 + k * 100 + round)));
          } catch (const std::exception& e) {
            std::cerr << "fi: " << e.what() << "\n";
            made[static_cast<size_t>(k)].reset();
          }
          return made[static_cast<size_t>(k)].has_value();
        },
        [&](int k) {
          const MadeLevel& m = *made[static_cast<size_t>(k)];
          if (!use.Fits(m.words)) return false;
          // A new snapshot of the weights every batch's worth of levels, and at once when a word reaches the limit
          // (else the levels still to draw keep drawing it and are turned down here round after round).
          bool reached = use.Add(m.words);
          if (++batch % 32 == 0 || reached) snapshot();
          return true;
        });
    if (!ok) {
      std::cerr << "fi: levels of " << Common::packNames[0][static_cast<size_t>(pack)] << " not made\n";
      return 1;
    }
    std::vector<MadeLevel> levels;
    for (auto& m : made) levels.push_back(std::move(*m));
    std::stable_sort(levels.begin(), levels.end(), [](const MadeLevel& a, const MadeLevel& b) { return a.difficulty < b.difficulty; });
    fs::path dir = outDir / Common::packNames[0][static_cast<size_t>(pack)];
    for (size_t k = 0; k < levels.size(); ++k)
      if (!lt::WriteFile(dir / ("lst_" + std::to_string(k) + ".txt"), CommonFI::WriteGridLevel(levels[k].level)))
        return 1;
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::cout << "fi: " << levels.size() << " levels of " << shape.side << " x " << shape.side << " into " << dir.string()
              << " (difficulty " << levels.front().difficulty << " to " << levels.back().difficulty << ", " << s << " s)\n";
  }
  return 0;
}

// --- Checking ---

// The faults of the board's layout at one screen size.
std::vector<std::string> LayoutFaults(const std::vector<WordSlotFI>& slots, int rows, int cols, float W, float H) {
  std::vector<std::string> faults;
  float topY = H - H / 1334.0f * Common::TOP_BAR_HEIGHT;
  float botBar = H / 1334.0f * Common::BOT_BAR_HEIGHT;
  BoardLayoutFI l = CommonFI::Layout(static_cast<int>(slots.size()), rows, cols, W, H,
                                     static_cast<float>(CommonFI::ENTRY_H) / CommonFI::ENTRY_W, topY,
                                     H / 1334.0f * (Common::BOT_BAR_HEIGHT + 24));
  std::string at = " at " + std::to_string(static_cast<int>(W)) + "x" + std::to_string(static_cast<int>(H));
  float gridTop = l.cellCentres[0][0].y + l.cellSize / 2;
  float gridLow = l.cellCentres[static_cast<size_t>(rows - 1)][0].y - l.cellSize / 2;
  float left = l.cellCentres[0][0].x - l.cellSize / 2, right = l.cellCentres[0][static_cast<size_t>(cols - 1)].x + l.cellSize / 2;
  // The black background reaches 0.3 pitch beyond the cells; it must stay clear of the entries and the bottom bar.
  float entriesLow = topY;
  for (const eng::Vec2& c : l.itemCentres) entriesLow = std::min(entriesLow, c.y - l.itemH * CommonFI::FILLING_STR_R / 2);
  if (gridTop + 0.3f * l.cellSize > entriesLow) faults.push_back("the grid reaches into the word list" + at);
  if (gridLow - 0.3f * l.cellSize < botBar) faults.push_back("the grid reaches into the bottom bar" + at);
  if (left < 0 || right > W) faults.push_back("the grid is wider than the screen" + at);
  // Cells a finger can hit and letters an eye can read: a cell of at least 5 % of the width.
  if (l.cellSize < 0.05f * W) faults.push_back("cells of " + std::to_string(l.cellSize) + " pixels" + at);
  size_t longest = 0;
  for (const WordSlotFI& s : slots) longest = std::max(longest, s.initialStr.size());
  float scale = l.itemW * CommonFI::FILLING_STR_R / CommonFI::ENTRY_W * 100.0f;  // pixels per entry world unit
  float textPx = CommonFI::EntryTextSize(longest, CommonFI::ENTRY_TEXT_SIZE) * scale;
  if (textPx < 0.02f * W) faults.push_back("word entry text of " + std::to_string(textPx) + " pixels" + at);
  return faults;
}

struct LevelFigures {
  long difficulty = -1;
  double givenShare = 0;
  bool unique = false;
  int slots = 0;
  int settled = 0;  // slots one listed word fits at the start
  std::vector<std::string> words;
};

std::vector<std::string> CheckFillInLevel(const fs::path& root, int pack, int level, const crossword::WordList& list,
                                          const words::BlockList& blocked,
                                          const std::set<std::string, std::less<>>& odd,
                                          const std::set<std::string, std::less<>>& reviewed, LevelFigures& out) {
  std::vector<std::string> faults;
  std::string path = Common::GetCurrDir(0, pack) + "/lst_" + std::to_string(level);
  std::optional<std::string> raw = lt::ReadFile(root / (path + ".txt"));
  if (!raw) return {"missing file " + (root / (path + ".txt")).string()};
  std::optional<GridLevelFI> read = CommonFI::ReadGridLevel(path);
  if (!read) return {"the game's reader refuses it"};
  const GridLevelFI& g = *read;
  // The exact format: a 20-character header, rows lines of cols fields, nothing else, no carriage return.
  std::vector<std::string> lines = Common::ReadAllLines(*raw);
  if (raw->find('\r') != std::string::npos) faults.push_back("holds a carriage return");
  if (lines[0].size() != 20) faults.push_back("a header of " + std::to_string(lines[0].size()) + " characters");
  if (static_cast<int>(lines.size()) != g.rows + 1) faults.push_back(std::to_string(lines.size()) + " lines for " + std::to_string(g.rows) + " rows");
  for (int r = 0; r < g.rows && r + 1 < static_cast<int>(lines.size()); ++r)
    if (lines[static_cast<size_t>(r) + 1].size() != static_cast<size_t>(g.cols) * 10) faults.push_back("grid line " + std::to_string(r + 1) + " is not " + std::to_string(g.cols) + " fields long");
  int side = kPacks[pack].side;
  if (g.rows != side || g.cols != side)
    faults.push_back(std::to_string(g.rows) + " x " + std::to_string(g.cols) + ", not the pack's " + std::to_string(side) + " x " + std::to_string(side));
  if (g.rows > CommonFI::MAX_SIDE || g.cols > CommonFI::MAX_SIDE) faults.push_back("larger than 31");

  std::vector<std::vector<int>> open = CommonFI::MakeOpenMap(g.solutionLetters);
  std::vector<WordSlotFI> slots = CommonFI::FindWordSlots(open, g.solutionLetters);
  if (slots.empty() || static_cast<int>(slots.size()) > CommonFI::MAX_SLOTS_ORDERED)
    faults.push_back(std::to_string(slots.size()) + " slots, not 1 to 200");
  int letters = 0, given = 0;
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c) {
      bool block = g.solutionLetters[static_cast<size_t>(r)][static_cast<size_t>(c)] == "-";
      int flag = g.givenMap[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (block) {
        if (flag) faults.push_back("a block marked given at (" + std::to_string(r) + "," + std::to_string(c) + ")");
        continue;
      }
      ++letters;
      given += flag;
      if (CommonFI::SlotsAt(slots, CellPos(r, c)).empty())
        faults.push_back("the letter cell (" + std::to_string(r) + "," + std::to_string(c) + ") is in no slot");
    }
  out.givenShare = letters ? static_cast<double>(given) / letters : 0;
  std::set<std::string> seen;
  for (const WordSlotFI& s : slots) {
    if (!seen.insert(s.initialStr).second) faults.push_back("\"" + s.initialStr + "\" is in two slots");
    if (!reviewed.count(s.initialStr)) faults.push_back("\"" + s.initialStr + "\" is not on the reviewed word list");
    else if (!list.Contains(s.initialStr)) faults.push_back("\"" + s.initialStr + "\" is not in the word list");
    if (blocked.Blocks(s.initialStr)) faults.push_back("\"" + s.initialStr + "\" is on the block list");
    if (odd.count(s.initialStr)) faults.push_back("\"" + s.initialStr + "\" is on the odd-words list");
    bool open = std::any_of(s.lst.begin(), s.lst.end(), [&](const CellPos& c) { return g.givenMap[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)] == 0; });
    if (!open) faults.push_back("every letter of \"" + s.initialStr + "\" is given");
  }
  for (auto [w, h] : {std::pair{750.0f, 1334.0f}, std::pair{1536.0f, 2048.0f}})
    for (std::string& f : LayoutFaults(slots, g.rows, g.cols, w, h)) faults.push_back(std::move(f));

  PlacementProblemFI p = PlacementProblemFI::FromLevel(g);
  std::vector<std::vector<std::string>> placements;
  int count = PlacementSolverFI::CountPlacements(p, 2, &placements);
  if (count == 0) faults.push_back("the listed words cannot be placed by the play rules");
  out.unique = count == 1;
  out.difficulty = PlacementSolverFI::Difficulty(p);
  out.slots = static_cast<int>(p.slots.size());
  out.settled = PlacementSolverFI::SettledAtStart(p);
  out.words = p.words;
  const PackShape& shape = kPacks[pack];
  if (out.settled > shape.maxSettled * out.slots) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%d of %d slots fit one listed word at the start, more than the pack's %.0f %%",
                  out.settled, out.slots, 100 * shape.maxSettled);
    faults.push_back(buf);
  }
  if (pack > 0 && out.slots > 0 && out.settled == out.slots) faults.push_back("settled by its given letters alone");
  // Past the first pack a letter is given only where the placement needs it: without any one of them it has a second.
  if (shape.givenShare == 0 && count == 1) {
    GridLevelFI less = g;
    for (int r = 0; r < g.rows; ++r)
      for (int c = 0; c < g.cols; ++c) {
        int& flag = less.givenMap[static_cast<size_t>(r)][static_cast<size_t>(c)];
        if (!flag || less.solutionLetters[static_cast<size_t>(r)][static_cast<size_t>(c)] == "-") continue;
        flag = 0;
        if (Unique(less))
          faults.push_back("the given letter at (" + std::to_string(r) + "," + std::to_string(c) +
                           ") is not needed for one placement");
        flag = 1;
      }
  }
  return faults;
}

lt::CheckResult CheckFillIn(const lt::CheckContext& ctx) {
  crossword::WordList list(crossword::FillerWords(ctx.root));
  const words::BlockList& blocked = words::BlockList::Shipped(ctx.root);
  const auto& odd = words::ShippedOddWords(ctx.root);
  const auto& reviewed = words::ReviewedWords(ctx.root);
  std::vector<std::vector<std::string>> faults;
  std::vector<lt::PackFolder> folders;
  std::vector<LevelFigures> all;
  int unique = 0;
  std::string table;
  for (int pack = 0; pack < Common::PACK_COUNT; ++pack) {
    int count = Common::maxLevels[0][static_cast<size_t>(pack)];
    std::vector<LevelFigures> figures(static_cast<size_t>(count));
    auto packFaults = lt::CheckEach(count, ctx.jobs, [&](int level) {
      return CheckFillInLevel(ctx.root, pack, level, list, blocked, odd, reviewed, figures[static_cast<size_t>(level)]);
    });
    double share = 0;
    long slots = 0, settled = 0, minDifficulty = -1, maxDifficulty = -1;
    int minWords = -1, maxWords = -1;
    std::vector<long> difficulty;
    for (const LevelFigures& f : figures) {
      unique += f.unique ? 1 : 0;
      share += f.givenShare / count;
      slots += f.slots;
      settled += f.settled;
      difficulty.push_back(f.difficulty);
      if (f.slots == 0) continue;
      minWords = minWords < 0 ? f.slots : std::min(minWords, f.slots);
      maxWords = std::max(maxWords, f.slots);
      minDifficulty = minDifficulty < 0 ? f.difficulty : std::min(minDifficulty, f.difficulty);
      maxDifficulty = std::max(maxDifficulty, f.difficulty);
    }
    lt::AddFallingDifficulty(packFaults, difficulty, 0);
    faults.insert(faults.end(), packFaults.begin(), packFaults.end());
    all.insert(all.end(), figures.begin(), figures.end());
    const std::string& name = Common::packNames[0][static_cast<size_t>(pack)];
    folders.push_back({name, count});
    char buf[200];
    std::snprintf(buf, sizeof buf, "\n  %-6s %d x %d, %d to %d words, given letters %.1f %%, one word fits at the start %.0f %% of slots, difficulty %ld to %ld",
                  name.c_str(), kPacks[pack].side, kPacks[pack].side, minWords, maxWords, 100 * share,
                  slots ? 100.0 * static_cast<double>(settled) / static_cast<double>(slots) : 0.0, minDifficulty, maxDifficulty);
    table += buf;
  }
  // No word in more than the share of the mode's grids: the levels past the limit fail, in pack and level order.
  int limit = MostGridsPerWord();
  std::vector<std::vector<std::string>> levelWords;
  for (const auto& level : all) {
    std::set<std::string> distinct(level.words.begin(), level.words.end());
    levelWords.emplace_back(distinct.begin(), distinct.end());
  }
  lt::WordReuse reuse = lt::AddWordReuseFaults(faults, levelWords, limit, "grids", "6 % of the mode's");
  lt::CheckResult total = lt::ReportPacks("fi", ctx.root / "Data" / "FI", folders, faults);
  char buf[200];
  std::snprintf(buf, sizeof buf, ", unique placement %.2f%%, %zu words, the most used \"%s\" in %d grids (at most %d)",
                total.levels ? 100.0 * unique / total.levels : 0.0, reuse.words, reuse.mostUsed.c_str(),
                reuse.mostUses, limit);
  total.details = buf + table;
  return total;
}

}  // namespace

leveltool::LevelTool LevelToolFI() {
  lt::LevelTool t;
  t.name = "fi";
  t.defaultOut = "Data/FI";
  t.generateOptions = {{"scowl", lt::OptionSpec::Kind::Path, "/usr/share/dict/scowl", "DIR"},
                       {"per-pack", lt::OptionSpec::Kind::Count, std::to_string(kLevels), "N"}};
  t.generate = GenerateFillIn;
  t.check = CheckFillIn;
  t.commands.push_back({"blocklist",
                        "writes the shared block list tools/leveltool/blocked-words.txt from WordNet and the hand list",
                        {{"wordnet", lt::OptionSpec::Kind::Path, "/usr/share/wordnet", "DIR"},
                         {"scowl", lt::OptionSpec::Kind::Path, "/usr/share/dict/scowl", "DIR"},
                         {"out", lt::OptionSpec::Kind::Path, "tools/leveltool/blocked-words.txt", "FILE"}},
                        WriteBlockList});
  t.commands.push_back({"oddwords",
                        "writes the shared list tools/leveltool/odd-words.txt of SCOWL words no level draws",
                        {{"wordnet", lt::OptionSpec::Kind::Path, "/usr/share/wordnet", "DIR"},
                         {"scowl", lt::OptionSpec::Kind::Path, "/usr/share/dict/scowl", "DIR"},
                         {"out", lt::OptionSpec::Kind::Path, "tools/leveltool/odd-words.txt", "FILE"}},
                        WriteOddWords});
  std::vector<lt::OptionSpec> sources{{"wordnet", lt::OptionSpec::Kind::Path, "/usr/share/wordnet", "DIR"},
                                      {"scowl", lt::OptionSpec::Kind::Path, "/usr/share/dict/scowl", "DIR"},
                                      {"themes", lt::OptionSpec::Kind::Path, "modes/search/tools/ws-words.txt", "FILE"},
                                      {"root", lt::OptionSpec::Kind::Path, ".", "DIR"}};
  t.commands.push_back({"candidates", "prints the candidates of the reviewed vocabulary, one a line", sources,
                        [](const lt::Options& o) { return PrintCandidates(o, false); }});
  t.commands.push_back({"unreviewed", "prints the candidates on neither the reviewed nor the rejected list", sources,
                        [](const lt::Options& o) { return PrintCandidates(o, true); }});
  std::vector<lt::OptionSpec> vocabulary = sources;
  vocabulary.push_back({"kept", lt::OptionSpec::Kind::Path, "", "FILE (none: a provisional list of every candidate)"});
  vocabulary.push_back({"rejected", lt::OptionSpec::Kind::Path, "", "FILE of \"word # reason\" lines"});
  t.commands.push_back({"vocabulary",
                        "merges review results into tools/leveltool/reviewed-words.txt and rejected-words.txt",
                        vocabulary, WriteVocabulary});
  t.commands.push_back({"fill",
                        "fills COUNT patterns of ROWS x COLS (open, or dense for codeword) and prints them",
                        {{"rows", lt::OptionSpec::Kind::Count, "9", "N"},
                         {"cols", lt::OptionSpec::Kind::Count, "9", "N"},
                         {"count", lt::OptionSpec::Kind::Count, "3", "N"},
                         {"kind", lt::OptionSpec::Kind::Text, "open", "open|dense"},
                         {"seed", lt::OptionSpec::Kind::Seed, "1", "N"},
                         {"root", lt::OptionSpec::Kind::Path, ".", "DIR"},
                         {"scowl", lt::OptionSpec::Kind::Path, "/usr/share/dict/scowl", "DIR"}},
                        TryFill});
  return t;
}
