// The colour-knot generator and level rules (see LevelGenZB.h).
#include "modes/link/tools/LevelGenZB.h"

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <deque>

namespace levelzb {

namespace {
bool Adjacent(CellPos a, CellPos b) { return std::abs(a.i - b.i) + std::abs(a.j - b.j) == 1; }
}  // namespace

// --- Rules ---

bool TouchesItself(const std::vector<CellPos>& path) {
  for (size_t a = 0; a < path.size(); ++a)
    for (size_t b = a + 2; b < path.size(); ++b)
      if (Adjacent(path[a], path[b])) return true;
  return false;
}

std::vector<std::string> LevelFaults(int rows, int cols, const PathsZB& paths) {
  std::vector<std::string> faults;
  if (paths.size() > static_cast<size_t>(kMaxPaths))
    faults.push_back(std::to_string(paths.size()) + " paths, more than " + std::to_string(kMaxPaths));
  std::vector<int> owner(static_cast<size_t>(rows * cols), -1);
  for (size_t k = 0; k < paths.size(); ++k) {
    const auto& p = paths[k];
    std::string name = "path " + std::to_string(k + 1);
    if (p.size() < static_cast<size_t>(kMinPathCells))
      faults.push_back(name + " has " + std::to_string(p.size()) + " cells, fewer than " +
                       std::to_string(kMinPathCells));
    for (size_t s = 0; s < p.size(); ++s) {
      if (!Common::IsValidCoord(p[s].i, p[s].j, rows, cols)) {
        faults.push_back(name + " leaves the board");
        break;
      }
      int& o = owner[static_cast<size_t>(p[s].i * cols + p[s].j)];
      if (o >= 0) faults.push_back(name + " crosses path " + std::to_string(o + 1));
      o = static_cast<int>(k);
      if (s > 0 && !Adjacent(p[s - 1], p[s])) faults.push_back(name + " jumps between cells that are not neighbours");
    }
    if (TouchesItself(p)) faults.push_back(name + " touches itself");
  }
  int empty = static_cast<int>(std::count(owner.begin(), owner.end(), -1));
  if (empty > 0) faults.push_back(std::to_string(empty) + " cells on no path");
  return faults;
}

std::string LevelLine(const PathsZB& paths) {
  std::string out;
  for (size_t k = 0; k < paths.size(); ++k) {
    if (k) out += '|';
    for (size_t s = 0; s < paths[k].size(); ++s) {
      if (s) out += ',';
      out += std::to_string(paths[k][s].i) + "-" + std::to_string(paths[k][s].j);
    }
  }
  return out;
}

std::string ShapeKey(int rows, int cols, const PathsZB& paths) {
  std::string best;
  for (int t = 0; t < 8; ++t) {
    bool swaps = (t & 4) != 0;  // the images with rows and columns exchanged
    if (swaps && rows != cols) continue;
    auto map = [&](CellPos c) {
      int i = c.i, j = c.j;
      if (t & 1) i = rows - 1 - i;
      if (t & 2) j = cols - 1 - j;
      if (swaps) std::swap(i, j);
      return i * 16 + j;
    };
    std::vector<std::pair<int, int>> pairs;
    for (const auto& p : paths) {
      int a = map(p.front()), b = map(p.back());
      pairs.push_back({std::min(a, b), std::max(a, b)});
    }
    std::sort(pairs.begin(), pairs.end());
    std::string key;
    for (auto [a, b] : pairs) {
      key += static_cast<char>(a);
      key += static_cast<char>(b);
    }
    if (best.empty() || key < best) best = key;
  }
  return best;
}

// --- Difficulty ---

double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

Difficulty Measure(int rows, int cols, const PathsZB& paths) {
  Difficulty d;
  PathSolveStatsZB stats;
  double start = ThreadMs();
  d.solutions = ProveUniqueZB(rows, cols, paths, &stats) ? 1 : 2;
  d.ms = ThreadMs() - start;
  d.conflicts = stats.conflicts;
  d.paths = static_cast<int>(paths.size());
  int cells = rows * cols;
  // The conflicts say how much search ruling out every other set of paths takes; the mean path length parts
  // levels the search finds alike (most small boards take none).
  d.score = static_cast<int>(std::min<int64_t>(d.conflicts, 1000000)) + (2 * cells) / std::max(1, d.paths);
  return d;
}

// --- Covers ---

bool RandomCover(int rows, int cols, int targetPaths, leveltool::SplitMix& rng, PathsZB& out) {
  const int cells = rows * cols;
  std::vector<std::deque<int>> paths(static_cast<size_t>(cells));
  std::vector<int> id(static_cast<size_t>(cells));
  for (int v = 0; v < cells; ++v) {
    paths[static_cast<size_t>(v)] = {v};
    id[static_cast<size_t>(v)] = v;
  }
  auto neighbours = [&](int v, int* out4) {
    int r = v / cols, c = v % cols, n = 0;
    if (r > 0) out4[n++] = v - cols;
    if (r + 1 < rows) out4[n++] = v + cols;
    if (c > 0) out4[n++] = v - 1;
    if (c + 1 < cols) out4[n++] = v + 1;
    return n;
  };
  // How often cells of the given list sit beside cells of path q, stopping past limit.
  auto touches = [&](const std::deque<int>& list, size_t from, size_t to, int q, int limit) {
    int t = 0, nb[4];
    for (size_t x = from; x < to; ++x) {
      int n = neighbours(list[x], nb);
      for (int d = 0; d < n; ++d)
        if (id[static_cast<size_t>(nb[d])] == q && ++t > limit) return t;
    }
    return t;
  };
  auto small = [](const std::deque<int>& p) { return p.size() < static_cast<size_t>(kMinPathCells); };
  int count = cells, smallCount = cells;
  // P takes the end cell a to the front of Q's piece [from, to) (which starts or ends at the cell beside a).
  auto append = [&](int pa, int a, std::deque<int> piece) {
    auto& P = paths[static_cast<size_t>(pa)];
    if (P.back() != a) std::reverse(P.begin(), P.end());
    for (int v : piece) {
      P.push_back(v);
      id[static_cast<size_t>(v)] = pa;
    }
  };

  const long maxMoves = 400L * cells;
  for (long move = 0; move < maxMoves && (count > targetPaths || smallCount > 0); ++move) {
    // A random end cell and a random neighbour in another path.
    int a = rng.Below(cells);
    int pa = id[static_cast<size_t>(a)];
    auto& P = paths[static_cast<size_t>(pa)];
    if (P.front() != a && P.back() != a) continue;
    int nb[4];
    int b = nb[rng.Below(neighbours(a, nb))];
    int pb = id[static_cast<size_t>(b)];
    if (pb == pa) continue;
    auto& Q = paths[static_cast<size_t>(pb)];
    bool bIsEnd = Q.front() == b || Q.back() == b;
    if (bIsEnd) {
      // A join: only while it is wanted, and when a and b are the only neighbours between the two paths.
      if (!(count > targetPaths || small(P) || small(Q))) continue;
      const auto& shorter = P.size() <= Q.size() ? P : Q;
      if (touches(shorter, 0, shorter.size(), &shorter == &P ? pb : pa, 1) != 1) continue;
      int before = small(P) + small(Q);
      std::deque<int> piece(Q.begin(), Q.end());
      if (piece.front() != b) std::reverse(piece.begin(), piece.end());
      Q.clear();
      append(pa, a, std::move(piece));
      --count;
      smallCount -= before - small(paths[static_cast<size_t>(pa)]);
      continue;
    }
    // A bite: P takes b and the part of Q on one side of it; the other part stays a path of its own.
    size_t at = static_cast<size_t>(std::find(Q.begin(), Q.end(), b) - Q.begin());
    bool towardsBack = rng.Below(2) == 0;
    std::deque<int> piece, rest;
    if (towardsBack) {
      piece.assign(Q.begin() + static_cast<long>(at), Q.end());
      rest.assign(Q.begin(), Q.begin() + static_cast<long>(at));
    } else {
      piece.assign(Q.begin(), Q.begin() + static_cast<long>(at) + 1);
      std::reverse(piece.begin(), piece.end());
      rest.assign(Q.begin() + static_cast<long>(at) + 1, Q.end());
    }
    // The piece may touch P only at a and b.
    for (int v : rest) id[static_cast<size_t>(v)] = -1;
    bool ok = touches(piece, 0, piece.size(), pa, 1) == 1;
    for (int v : rest) id[static_cast<size_t>(v)] = pb;
    if (!ok) continue;
    int before = small(P) + small(Q);
    // The rest keeps Q's slot; the piece goes to P.
    Q.assign(rest.begin(), rest.end());
    append(pa, a, std::move(piece));
    smallCount -= before - small(paths[static_cast<size_t>(pa)]) - small(Q);
  }
  if (count > targetPaths || smallCount > 0) return false;
  out.clear();
  for (const auto& p : paths) {
    if (p.empty()) continue;
    std::vector<CellPos> path;
    for (int v : p) path.push_back({v / cols, v % cols});
    out.push_back(std::move(path));
  }
  return true;
}

// --- Levels ---

std::pair<int, int> PairCounts(int side) {
  // Fewer pairs make longer paths and harder levels, but fewer covers with one solution and slower proofs.
  static const std::pair<int, int> table[] = {{3, 6}, {4, 7}, {5, 8}, {6, 10}, {7, 11}, {8, 12}, {9, 13}, {11, 15}};
  int k = std::clamp(side, 5, 12) - 5;
  return table[k];
}

Candidate MakeLevel(int rows, int cols, uint64_t seed, int* tries) {
  leveltool::SplitMix rng{seed};
  auto [lo, hi] = PairCounts(std::max(rows, cols));
  for (int attempt = 1;; ++attempt) {
    int target = lo + rng.Below(hi - lo + 1);
    PathsZB paths;
    if (!RandomCover(rows, cols, target, rng, paths)) continue;
    Candidate c;
    c.difficulty = Measure(rows, cols, paths);
    if (c.difficulty.solutions != 1 || c.difficulty.conflicts > kMaxProofConflicts) continue;
    c.paths = std::move(paths);
    c.key = ShapeKey(rows, cols, c.paths);
    if (tries) *tries = attempt;
    return c;
  }
}

}  // namespace levelzb
