// The CaDiCaL wrapper (see Sat.h).
#include "modes/link/tools/Sat.h"

#include <cadical.hpp>

namespace sat {

namespace {

// Every learnt clause is one conflict analysed; the solver only asks, nothing is exported.
class ConflictCounter : public CaDiCaL::Learner {
public:
  // Answering false declines the clause, so CaDiCaL doesn't pass its literals to learn.
  bool learning(int) override {
    ++count;
    return false;
  }
  void learn(int) override {}
  int64_t count = 0;
};

}  // namespace

struct Solver::Impl {
  CaDiCaL::Solver solver;
  ConflictCounter counter;
  explicit Impl(Tuning tuning) {
    // CaDiCaL takes its configuration before the first clause, so the tuning belongs here, and
    // callers of SetOption must come before their first Add too.
    solver.set("quiet", 1);
    if (tuning == Tuning::Unsatisfiable) solver.configure("unsat");
    solver.connect_learner(&counter);
  }
  // Members are destroyed in reverse order, counter before solver, so the solver has to let go of
  // the counter first.
  ~Impl() { solver.disconnect_learner(); }
};

Solver::Solver(Tuning tuning) : impl_(std::make_unique<Impl>(tuning)) {}
Solver::~Solver() = default;

void Solver::SetOption(const char* name, int value) { impl_->solver.set(name, value); }

void Solver::Add(std::initializer_list<Lit> clause) {
  for (Lit l : clause) impl_->solver.add(l);
  // 0 ends a clause in CaDiCaL, so no literal may be 0. Adding also ends the current model.
  impl_->solver.add(0);
  ++clauses_;
}

void Solver::Add(const std::vector<Lit>& clause) {
  for (Lit l : clause) impl_->solver.add(l);
  impl_->solver.add(0);
  ++clauses_;
}

void Solver::ExactlyOne(const std::vector<Lit>& lits) {
  Add(lits);
  for (size_t a = 0; a < lits.size(); ++a)
    for (size_t b = a + 1; b < lits.size(); ++b) Add({-lits[a], -lits[b]});
}

void Solver::ExactlyOfFew(const std::vector<Lit>& lits, int k) {
  const int n = static_cast<int>(lits.size());
  // Each subset of k + 1 literals holds a false one, and each subset of n - k + 1 a true one.
  for (int mask = 0; mask < (1 << n); ++mask) {
    int bits = __builtin_popcount(static_cast<unsigned>(mask));
    if (bits == k + 1) {
      std::vector<Lit> clause;
      for (int i = 0; i < n; ++i)
        if (mask & (1 << i)) clause.push_back(-lits[static_cast<size_t>(i)]);
      Add(clause);
    }
    if (bits == n - k + 1) {
      std::vector<Lit> clause;
      for (int i = 0; i < n; ++i)
        if (mask & (1 << i)) clause.push_back(lits[static_cast<size_t>(i)]);
      Add(clause);
    }
  }
  if (k > n) Add(std::vector<Lit>{});
}

bool Solver::Solve(const std::vector<Lit>& assumptions) {
  for (Lit l : assumptions) impl_->solver.assume(l);
  // 10 is the code for satisfiable; 20 (unsatisfiable) and 0 (undecided) both come back as false.
  return impl_->solver.solve() == 10;
}

bool Solver::Value(Lit lit) const { return impl_->solver.val(lit) > 0; }

int64_t Solver::Conflicts() const { return impl_->counter.count; }

}  // namespace sat
