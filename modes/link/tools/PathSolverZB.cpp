// The colour-knot solver (see PathSolverZB.h).
#include "modes/link/tools/PathSolverZB.h"

#include <algorithm>

#include "modes/link/tools/Sat.h"

// --- Boards ---

KnotBoardZB KnotBoardZB::FromPaths(int rows, int cols, const PathsZB& paths) {
  KnotBoardZB b;
  b.rows = rows;
  b.cols = cols;
  // An empty path is skipped, so after one the pair indices run behind the path indices. A path of
  // one cell gives a pair with both knots on that cell, which the solver's constructor turns down.
  for (const auto& p : paths)
    if (!p.empty()) b.knots.push_back({p.front(), p.back()});
  return b;
}

// --- Encoding ---

PathSolverZB::PathSolverZB(const KnotBoardZB& board, PathSolverModeZB mode)
    : board_(board), sat_(std::make_unique<sat::Solver>(sat::Tuning::Unsatisfiable)), mode_(mode) {
  const int rows = board_.rows, cols = board_.cols, cells = rows * cols;
  const int n = static_cast<int>(board_.knots.size());
  // With unsatisfiable_ set, Next answers false and Forbid does nothing, so neither of them ever
  // reads the tables that an early return here leaves unbuilt.
  if (rows <= 0 || cols <= 0 || n == 0) {
    unsatisfiable_ = true;
    return;
  }
  // A cell's colour is its pair's index, written in bits: smaller than one variable per colour and cell, and the
  // solver proves faster on it. The Search mode writes the colours of up to kOneHotPairs pairs as one variable per
  // pair, exactly one of them true: an edge's "same colour" then settles a cell's colour from its neighbour's at
  // once, and on boards of few long paths the solver meets about a third of the conflicts (with more pairs the
  // bits do better). Its search also steers towards the best assignment it has met so far.
  constexpr int kOneHotPairs = 10;
  const bool oneHot = mode_ == PathSolverModeZB::Search && n <= kOneHotPairs;
  if (mode_ == PathSolverModeZB::Search) sat_->SetOption("target", 2);
  // The fewest bits that give every pair its own code, and at least one: 4 pairs take 2 bits, 5
  // pairs take 3. In the one-hot layout the width becomes n, so the loops over x below serve both
  // layouts.
  int bits = 1;
  while ((1 << bits) < n) ++bits;
  if (oneHot) bits = n;
  colourBits_.assign(static_cast<size_t>(cells), std::vector<int>(static_cast<size_t>(bits)));
  // Codes past the last pair: a set bit where n - 1 has none, with every higher set bit of n - 1 set too.
  const int last = n - 1;
  for (auto& cell : colourBits_) {
    if (oneHot) {
      for (int& v : cell) v = sat_->NewVar();
      sat_->ExactlyOne(cell);
      continue;
    }
    for (int& v : cell) v = sat_->NewVar();
    for (int b = 0; b < bits; ++b) {
      if ((last >> b) & 1) continue;
      // With 5 pairs last is 4 (100 in binary), so bits 0 and 1 each get a clause "not this bit
      // together with bit 2". Those two clauses rule out 5, 6 and 7 and leave 0 to 4 alone.
      std::vector<int> clause{-cell[static_cast<size_t>(b)]};
      for (int h = b + 1; h < bits; ++h)
        if ((last >> h) & 1) clause.push_back(-cell[static_cast<size_t>(h)]);
      sat_->Add(clause);
    }
  }

  adjacency_.assign(static_cast<size_t>(cells), {});
  auto addEdge = [&](int a, int b) {
    // One variable stands for the edge from both sides, so the two cells can't disagree about it.
    int e = sat_->NewVar();
    adjacency_[static_cast<size_t>(a)].push_back({b, e});
    adjacency_[static_cast<size_t>(b)].push_back({a, e});
    // An edge joins two cells of one colour: every bit (every pair's variable) the same.
    for (int x = 0; x < bits; ++x) {
      int ca = colourBits_[static_cast<size_t>(a)][static_cast<size_t>(x)];
      int cb = colourBits_[static_cast<size_t>(b)][static_cast<size_t>(x)];
      // The two clauses bind only while e is true. Neighbours without an edge may still share a
      // colour, as when a path runs back beside itself.
      sat_->Add({-e, -ca, cb});
      sat_->Add({-e, ca, -cb});
    }
  };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // Looking only right and down makes each pair of neighbours once; addEdge enters it for both
      // cells.
      if (c + 1 < cols) addEdge(r * cols + c, r * cols + c + 1);
      if (r + 1 < rows) addEdge(r * cols + c, (r + 1) * cols + c);
    }

  knotOf_.assign(static_cast<size_t>(cells), -1);
  for (int k = 0; k < n; ++k)
    for (const CellPos& c : board_.knots[static_cast<size_t>(k)]) {
      // The range is tested first, because Index would map a bad coordinate to some other cell:
      // with 5 columns, (0, 5) gives 5, which is cell (1, 0).
      if (!Common::IsValidCoord(c.i, c.j, rows, cols) || knotOf_[static_cast<size_t>(Index(c))] >= 0) {
        unsatisfiable_ = true;  // a knot off the board, or two on one cell
        return;
      }
      knotOf_[static_cast<size_t>(Index(c))] = k;
    }
  for (int v = 0; v < cells; ++v) {
    std::vector<int> edges;
    for (auto [w, e] : adjacency_[static_cast<size_t>(v)]) edges.push_back(e);
    int k = knotOf_[static_cast<size_t>(v)];
    if (k >= 0) {
      // Both knots of a pair are fixed to the same code and no two pairs share one. Since edges
      // carry the colour along, a path that starts on a knot can only end on its partner. Pair 5
      // in three bits fixes bit 0 true, bit 1 false and bit 2 true.
      for (int x = 0; x < bits; ++x) {
        int bit = colourBits_[static_cast<size_t>(v)][static_cast<size_t>(x)];
        if (oneHot) sat_->Add({x == k ? bit : -bit});
        else sat_->Add({(k >> x) & 1 ? bit : -bit});
      }
      sat_->ExactlyOfFew(edges, 1);
    } else {
      // A corner has just two edges and so must use both. On a board one row high an end cell
      // without a knot has a single edge, and the whole board becomes unsatisfiable.
      sat_->ExactlyOfFew(edges, 2);
    }
  }
  // A 2 x 2 ring has no knot (a knot has one edge): never part of a solution.
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < cols; ++c) {
      // The corners are taken in the order a, b, x, d, round the square, so each step joins
      // neighbours and EdgeVar never gives 0, which would end the clause early.
      CellPos a{r, c}, b{r, c + 1}, d{r + 1, c}, x{r + 1, c + 1};
      sat_->Add({-EdgeVar(a, b), -EdgeVar(b, x), -EdgeVar(x, d), -EdgeVar(d, a)});
    }
}

// Defined here, where Sat.h makes sat::Solver a complete type; the header only declares it, and
// unique_ptr can't delete an incomplete type.
PathSolverZB::~PathSolverZB() = default;

// Gives 0 for cells that aren't neighbours, which no edge can have since variables start at 1. The
// order of the two cells doesn't matter, but both must lie on the board.
int PathSolverZB::EdgeVar(CellPos a, CellPos b) const {
  int ia = Index(a), ib = Index(b);
  for (auto [w, e] : adjacency_[static_cast<size_t>(ia)])
    if (w == ib) return e;
  return 0;
}

// --- Solving ---

bool PathSolverZB::Next(PathsZB& out) {
  // A false answer leaves out empty. A set that is returned isn't forbidden here: a caller who
  // wants a different one calls Forbid before asking again.
  out.clear();
  if (unsatisfiable_) return false;
  const int cells = board_.rows * board_.cols;
  while (true) {
    ++stats_.solves;
    bool ok = sat_->Solve();
    // Conflicts() is already a total over all solves, so it is assigned, not added.
    stats_.conflicts = sat_->Conflicts();
    if (!ok) {
      // Clauses are only ever added, so once there is no model there never will be one, and later
      // calls can answer at once.
      unsatisfiable_ = true;
      return false;
    }
    // Each pair's path from its first knot; the cells left over lie on rings.
    std::vector<char> seen(static_cast<size_t>(cells), 0);
    PathsZB paths;
    for (const auto& pair : board_.knots) {
      std::vector<CellPos> path;
      int prev = -1, cur = Index(pair[0]);
      while (true) {
        seen[static_cast<size_t>(cur)] = 1;
        path.push_back(At(cur));
        // A knot has one true edge and every other cell two, so with the way back left out there
        // is at most one way on. The walk stops at the cell whose only true edge leads back, the
        // partner knot. At the start prev is -1, which matches no cell.
        int next = -1;
        for (auto [w, e] : adjacency_[static_cast<size_t>(cur)])
          if (w != prev && sat_->Value(e)) {
            next = w;
            break;
          }
        if (next < 0) break;
        prev = cur;
        cur = next;
      }
      paths.push_back(std::move(path));
    }
    // The model must be read whole before a clause is added (adding one ends the model).
    std::vector<std::vector<int>> clauses;
    int rings = 0;
    // Each cell not yet seen has two true edges, both to other unseen cells, so it must lie on a
    // ring. The scan enters each ring at its lowest cell, and marking the ring's cells keeps it
    // from being reported twice.
    for (int v = 0; v < cells; ++v) {
      if (seen[static_cast<size_t>(v)]) continue;
      std::vector<int> ringCells, ringEdges;
      int prev = -1, cur = v;
      // The walk may go either way round and ends on coming back to v. A ring of 8 cells yields 8
      // cells and 8 edges.
      while (!seen[static_cast<size_t>(cur)]) {
        seen[static_cast<size_t>(cur)] = 1;
        ringCells.push_back(cur);
        int next = -1;
        for (auto [w, e] : adjacency_[static_cast<size_t>(cur)])
          if (w != prev && sat_->Value(e) && (next < 0)) {
            next = w;
            ringEdges.push_back(e);
          }
        prev = cur;
        cur = next;
      }
      // The edge that closes the ring back into v.
      for (auto [w, e] : adjacency_[static_cast<size_t>(cur)])
        if (w == prev && sat_->Value(e) && std::find(ringEdges.begin(), ringEdges.end(), e) == ringEdges.end())
          ringEdges.push_back(e);
      CutRing(ringCells, ringEdges, clauses);
      ++rings;
    }
    for (const auto& clause : clauses) sat_->Add(clause);
    stats_.ringCuts += rings;
    // Paths are handed out only from a model without rings. Otherwise the new clauses rule out at
    // least the model just read, and as the models are finite in number the loop must end.
    if (rings == 0) {
      out = std::move(paths);
      return true;
    }
  }
}

void PathSolverZB::CutRing(const std::vector<int>& cells, const std::vector<int>& edges,
                           std::vector<std::vector<int>>& out) const {
  if (mode_ == PathSolverModeZB::Measure) {
    // At least one of the ring's edges must be absent. Another ring through the same cells is
    // still allowed and would need a cut of its own.
    std::vector<int> clause;
    for (int e : edges) clause.push_back(-e);
    out.push_back(std::move(clause));
    return;
  }
  const int rows = board_.rows, cols = board_.cols, total = rows * cols;
  // 1: on the ring; 2: reached from the board's edge without crossing it; 0 after the fill: enclosed.
  std::vector<char> mark(static_cast<size_t>(total), 0);
  for (int v : cells) mark[static_cast<size_t>(v)] = 1;
  // Collects the edges with one end inside the set and one outside. Edges between two inside
  // cells, the ring's own among them, are left out, and each collected edge appears once because
  // only its inside end is visited.
  auto leaving = [&](auto inside) {
    std::vector<int> clause;
    for (int v = 0; v < total; ++v)
      if (inside(v))
        for (auto [w, e] : adjacency_[static_cast<size_t>(v)])
          if (!inside(w)) clause.push_back(e);
    return clause;
  };
  out.push_back(leaving([&](int v) { return mark[static_cast<size_t>(v)] == 1; }));

  std::vector<int> stack;
  // The fill starts from every border cell off the ring and spreads through orthogonal neighbours.
  // A pocket shut in where the ring runs beside itself stays 0 like a true interior; the second
  // clause holds for it as well, since that rests only on the cells having no knot.
  for (int v = 0; v < total; ++v) {
    int r = v / cols, c = v % cols;
    bool border = r == 0 || c == 0 || r == rows - 1 || c == cols - 1;
    if (border && mark[static_cast<size_t>(v)] == 0) {
      mark[static_cast<size_t>(v)] = 2;
      stack.push_back(v);
    }
  }
  while (!stack.empty()) {
    int v = stack.back();
    stack.pop_back();
    for (auto [w, e] : adjacency_[static_cast<size_t>(v)])
      if (mark[static_cast<size_t>(w)] == 0) {
        // Marked when pushed, not when popped, so no cell enters the stack twice.
        mark[static_cast<size_t>(w)] = 2;
        stack.push_back(w);
      }
  }
  bool encloses = false;
  for (int v = 0; v < total; ++v) {
    if (mark[static_cast<size_t>(v)] != 0) continue;
    if (knotOf_[static_cast<size_t>(v)] >= 0) return;  // a knot inside: its path may leave through the ring's cells
    encloses = true;
  }
  // Takes the ring and its inside as one set, leaving only the outward edges. For a ring round a 2
  // x 3 block, clear of the border, the first clause has 18 outward and 10 inward edges and this
  // one just the 18, so it is the stronger.
  if (encloses) out.push_back(leaving([&](int v) { return mark[static_cast<size_t>(v)] != 2; }));
}

void PathSolverZB::Forbid(const PathsZB& paths) {
  if (unsatisfiable_) return;
  // The clause asks for at least one of these edges to be absent. Every solution has as many edges
  // as cells less pairs (31 on a 6 x 6 board of 5 pairs), so none contains another and forbidding
  // one loses no other.
  std::vector<int> clause;
  for (const auto& p : paths)
    for (size_t s = 0; s + 1 < p.size(); ++s) {
      int e = EdgeVar(p[s], p[s + 1]);
      // A 0 would end the clause at that point, so a step without an edge variable is left out.
      if (e) clause.push_back(-e);
    }
  sat_->Add(clause);
}

CountResultZB CountSolutionsZB(const KnotBoardZB& board, PathSolverModeZB mode) {
  CountResultZB r;
  PathSolverZB solver(board, mode);
  // Looks for two solutions at most. The same solver serves both searches, so the second keeps the
  // ring cuts of the first and the stats cover both.
  if (solver.Next(r.first)) {
    r.count = 1;
    solver.Forbid(r.first);
    if (solver.Next(r.second)) r.count = 2;
  }
  r.stats = solver.Stats();
  return r;
}

bool ProveUniqueZB(int rows, int cols, const PathsZB& stored, PathSolveStatsZB* stats, PathsZB* alt) {
  PathSolverZB solver(KnotBoardZB::FromPaths(rows, cols, stored));
  // Forbidden before the first solve, so any set found is a different one. The stored set itself
  // is taken as a solution, not checked.
  solver.Forbid(stored);
  PathsZB other;
  bool found = solver.Next(other);
  if (stats) *stats = solver.Stats();
  // alt is left untouched when no other set is found.
  if (found && alt) *alt = std::move(other);
  return !found;
}

// --- Board text ---

namespace {
// Maps to 0 to 51, with -1 for any other character: 'C' is 2 and 'c' is 28.
int PairOfLetter(char ch) {
  if (ch >= 'A' && ch <= 'Z') return ch - 'A';
  if (ch >= 'a' && ch <= 'z') return 26 + (ch - 'a');
  return -1;
}
// The inverse of PairOfLetter, for k from 0 to 51 only.
char LetterOfPair(int k) { return k < 26 ? static_cast<char>('A' + k) : static_cast<char>('a' + (k - 26)); }
}  // namespace

KnotBoardZB ParseKnotBoardZB(const std::string& text, std::string& fault) {
  // Reading stops at the first problem, and the board returned with a fault may be partly filled,
  // so callers must look at fault before using it.
  fault.clear();
  KnotBoardZB b;
  std::vector<std::string> lines = Common::ReadAllLines(text);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty()) {
    fault = "the board is empty";
    return b;
  }
  b.rows = static_cast<int>(lines.size());
  b.cols = static_cast<int>(lines[0].size());
  std::vector<std::vector<CellPos>> found(52);
  for (int r = 0; r < b.rows; ++r) {
    const std::string& line = lines[static_cast<size_t>(r)];
    if (static_cast<int>(line.size()) != b.cols) {
      fault = "row " + std::to_string(r + 1) + " has " + std::to_string(line.size()) + " cells, not " +
              std::to_string(b.cols);
      return b;
    }
    for (int c = 0; c < b.cols; ++c) {
      char ch = line[static_cast<size_t>(c)];
      if (ch == '.') continue;
      int k = PairOfLetter(ch);
      if (k < 0) {
        fault = "row " + std::to_string(r + 1) + " holds '" + std::string(1, ch) + "', neither a letter nor '.'";
        return b;
      }
      // Cells arrive in reading order, so a pair's first knot is the upper one, or the left one
      // within a row. Writing a board and reading it back may therefore swap a pair's ends.
      found[static_cast<size_t>(k)].push_back({r, c});
    }
  }
  int last = -1;
  for (int k = 0; k < 52; ++k)
    if (!found[static_cast<size_t>(k)].empty()) last = k;
  // Every letter up to the highest one used must mark two cells. A board with A and C but no B
  // fails with "letter B marks 0 cells".
  for (int k = 0; k <= last; ++k) {
    const auto& f = found[static_cast<size_t>(k)];
    if (f.size() != 2) {
      fault = "letter " + std::string(1, LetterOfPair(k)) + " marks " + std::to_string(f.size()) +
              " cells, not 2 (letters run from A without a gap)";
      return b;
    }
    b.knots.push_back({f[0], f[1]});
  }
  if (b.knots.empty()) fault = "the board has no knots";
  return b;
}

std::string KnotBoardTextZB(const KnotBoardZB& board) {
  // Needs every knot on the board and at most 52 pairs, the letters there are.
  std::vector<std::string> rows(static_cast<size_t>(board.rows), std::string(static_cast<size_t>(board.cols), '.'));
  for (size_t k = 0; k < board.knots.size(); ++k)
    for (const CellPos& c : board.knots[k]) rows[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)] = LetterOfPair(static_cast<int>(k));
  std::string out;
  for (const auto& r : rows) out += r + "\n";
  return out;
}

std::string KnotFixtureTextZB(const KnotFixtureBoardZB& entry) {
  // "solutions" stays plural even after 1, because ReadKnotFixtureZB compares that text exactly.
  // The closing blank line is what ends the board for it.
  return "# " + std::to_string(entry.board.knots.size()) + " pairs, " +
         (entry.solutions >= 2 ? std::string("2 or more") : std::to_string(entry.solutions)) + " solutions\n" +
         KnotBoardTextZB(entry.board) + "\n";
}

std::vector<KnotFixtureBoardZB> ReadKnotFixtureZB(const std::string& text, std::string& fault) {
  fault.clear();
  std::vector<KnotFixtureBoardZB> out;
  std::vector<std::string> lines = Common::ReadAllLines(text);
  // The loop has no step of its own: a blank line moves k by one, and a board moves it to the
  // blank line after its rows.
  for (size_t k = 0; k < lines.size();) {
    if (lines[k].empty()) {
      ++k;
      continue;
    }
    const std::string& head = lines[k];
    size_t comma = head.find(", ");
    if (head.rfind("# ", 0) != 0 || comma == std::string::npos) {
      fault = "line " + std::to_string(k + 1) + " opens no board (\"# N pairs, N solutions\")";
      return out;
    }
    // Skips the comma and the space: "# 5 pairs, 1 solutions" leaves "1 solutions". The number of
    // pairs isn't read; the board's letters give it.
    std::string count = head.substr(comma + 2);
    KnotFixtureBoardZB entry;
    if (count == "2 or more solutions") entry.solutions = 2;
    else if (count == "1 solutions" || count == "0 solutions") entry.solutions = count[0] - '0';
    else {
      fault = "line " + std::to_string(k + 1) + ": no count of solutions";
      return out;
    }
    std::string rows;
    for (++k; k < lines.size() && !lines[k].empty(); ++k) rows += lines[k] + "\n";
    std::string boardFault;
    entry.board = ParseKnotBoardZB(rows, boardFault);
    if (!boardFault.empty()) {
      // By now k is past the rows, so the line named is the one after the board. Boards read
      // before it stay in the result.
      fault = "the board before line " + std::to_string(k + 1) + ": " + boardFault;
      return out;
    }
    out.push_back(std::move(entry));
  }
  return out;
}
