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
  double givenShare;
  int scowlSize;  // the first two packs draw only the most common words
};
constexpr PackShape kPacks[Common::PACK_COUNT] = {{7, 8, 14, 0.40, 20},
                                                  {8, 10, 18, 0.32, 20},
                                                  {9, 12, 22, 0.25, 35},
                                                  {10, 14, 26, 0.18, 35},
                                                  {11, 16, 28, 0.12, 35}};
constexpr int kLevels = 264;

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

// Draws the given letters, then gives more where another placement exists, until the placement is unique. False
// when no cell can tell two placements apart without giving a whole word.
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
  for (int round = 0; round < 200; ++round) {
    PlacementProblemFI p = PlacementProblemFI::FromLevel(level);
    std::vector<std::vector<std::string>> placements;
    if (PlacementSolverFI::CountPlacements(p, 2, &placements) < 2) return !placements.empty();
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
  return false;
}

struct MadeLevel {
  GridLevelFI level;
  long difficulty = 0;
};

int GenerateFillIn(const lt::GenerateContext& ctx) {
  uint64_t seed = ctx.options.Seed("seed");
  fs::path outDir = ctx.options.Path("out");
  crossword::WordList common(crossword::FillerWords(ctx.root, ctx.options.Path("scowl"), 20));
  crossword::WordList known(crossword::FillerWords(ctx.root, ctx.options.Path("scowl"), 35));
  int jobs = lt::JobsOf(ctx.options);
  for (int pack = 0; pack < Common::PACK_COUNT; ++pack) {
    const PackShape& shape = kPacks[pack];
    const crossword::WordList& list = shape.scowlSize <= 20 ? common : known;
    std::vector<MadeLevel> made(kLevels);
    std::atomic<int> failed{0};
    auto t0 = std::chrono::steady_clock::now();
    lt::ParallelFor(kLevels, jobs, [&](int k) {
      lt::SplitMix rng{lt::SplitMix::Derive(seed, static_cast<uint64_t>(pack * 100000 + k))};
      crossword::OpenPatternOptions po;
      po.minSlots = shape.minSlots;
      po.maxSlots = shape.maxSlots;
      for (int attempt = 0; attempt < 100; ++attempt) {
        crossword::Grid pattern = crossword::OpenPattern(shape.side, shape.side, rng, po);
        std::optional<crossword::Grid> grid = crossword::Fill(pattern, list, rng.Next());
        if (!grid) continue;
        GridLevelFI level = LevelOf(*grid);
        if (!ChooseGivens(level, shape.givenShare, rng)) continue;
        made[static_cast<size_t>(k)] = {level, PlacementSolverFI::Difficulty(PlacementProblemFI::FromLevel(level))};
        return;
      }
      ++failed;
    });
    if (failed > 0) {
      std::cerr << "fi: " << failed << " levels of " << Common::packNames[0][static_cast<size_t>(pack)] << " not made\n";
      return 1;
    }
    std::stable_sort(made.begin(), made.end(), [](const MadeLevel& a, const MadeLevel& b) { return a.difficulty < b.difficulty; });
    fs::path dir = outDir / Common::packNames[0][static_cast<size_t>(pack)];
    for (int k = 0; k < kLevels; ++k)
      if (!lt::WriteFile(dir / ("lst_" + std::to_string(k) + ".txt"), CommonFI::WriteGridLevel(made[static_cast<size_t>(k)].level)))
        return 1;
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::cout << "fi: " << kLevels << " levels of " << shape.side << " x " << shape.side << " into " << dir.string()
              << " (difficulty " << made.front().difficulty << " to " << made.back().difficulty << ", " << s << " s)\n";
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
};

std::vector<std::string> CheckFillInLevel(const fs::path& root, int pack, int level, const crossword::WordList& list,
                                          const words::BlockList& blocked,
                                          const std::set<std::string, std::less<>>& odd, LevelFigures& out) {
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
    if (!list.Contains(s.initialStr)) faults.push_back("\"" + s.initialStr + "\" is not in the word list");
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
  return faults;
}

lt::CheckResult CheckFillIn(const lt::CheckContext& ctx) {
  crossword::WordList list(crossword::FillerWords(ctx.root));
  const words::BlockList& blocked = words::BlockList::Shipped(ctx.root);
  const auto& odd = words::ShippedOddWords(ctx.root);
  std::vector<std::vector<std::string>> faults;
  std::vector<lt::PackFolder> folders;
  int unique = 0;
  std::string shares;
  for (int pack = 0; pack < Common::PACK_COUNT; ++pack) {
    int count = Common::maxLevels[0][static_cast<size_t>(pack)];
    std::vector<LevelFigures> figures(static_cast<size_t>(count));
    auto packFaults = lt::CheckEach(count, ctx.jobs, [&](int level) {
      return CheckFillInLevel(ctx.root, pack, level, list, blocked, odd, figures[static_cast<size_t>(level)]);
    });
    double share = 0;
    std::vector<long> difficulty;
    for (const LevelFigures& f : figures) {
      unique += f.unique ? 1 : 0;
      share += f.givenShare / count;
      difficulty.push_back(f.difficulty);
    }
    lt::AddFallingDifficulty(packFaults, difficulty, 0);
    faults.insert(faults.end(), packFaults.begin(), packFaults.end());
    const std::string& name = Common::packNames[0][static_cast<size_t>(pack)];
    folders.push_back({name, count});
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%s %.0f%%", shares.empty() ? "" : ", ", name.c_str(), 100 * share);
    shares += buf;
  }
  lt::CheckResult total = lt::ReportPacks("fi", ctx.root / "Data" / "FI", folders, faults);
  char buf[160];
  std::snprintf(buf, sizeof buf, ", unique placement %.2f%%, given letters: ", total.levels ? 100.0 * unique / total.levels : 0.0);
  total.details = buf + shares;
  return total;
}

}  // namespace

leveltool::LevelTool LevelToolFI() {
  lt::LevelTool t;
  t.name = "fi";
  t.defaultOut = "Data/FI";
  t.generateOptions = {{"scowl", lt::OptionSpec::Kind::Path, "/usr/share/dict/scowl", "DIR"}};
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
