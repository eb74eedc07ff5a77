// A thin wrapper over the CaDiCaL SAT solver for the link family's tools: variables, clauses, incremental solves
// and the model, with a count of the conflicts the solver met (one learnt clause each). The tools' solvers build
// their encodings on it; the game never links it.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace sat {

// A literal: a variable number (1 and up) or its negation.
using Lit = int;

// The solver's settings: its defaults, or those of its authors for problems that are mostly unsatisfiable (a
// proof that no second solution exists).
enum class Tuning { Default, Unsatisfiable };

class Solver {
public:
  explicit Solver(Tuning tuning = Tuning::Default);
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // One of the solver's own options by its name ("target": how far it steers towards its best assignment so far).
  void SetOption(const char* name, int value);

  // A fresh variable.
  Lit NewVar() { return ++vars_; }
  int VarCount() const { return vars_; }

  void Add(std::initializer_list<Lit> clause);
  void Add(const std::vector<Lit>& clause);
  // Exactly one of the literals (at least one, and pairwise at most one).
  void ExactlyOne(const std::vector<Lit>& lits);
  // Exactly k of at most four literals, as the clauses of every subset that would break it.
  void ExactlyOfFew(const std::vector<Lit>& lits, int k);

  // True when the clauses so far can all be satisfied (with the assumed literals, for this call only); the
  // model then answers Value.
  bool Solve(const std::vector<Lit>& assumptions = {});
  bool Value(Lit lit) const;

  // Conflicts met over every solve so far.
  int64_t Conflicts() const;
  int64_t Clauses() const { return clauses_; }

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int vars_ = 0;
  int64_t clauses_ = 0;
};

}  // namespace sat
