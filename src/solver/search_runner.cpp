/*
 * Turns each question into a background job that searches in slices, and lists it as open until it
 * is answered or cancelled. Job and list share ownership of the search.
 */
#include "solver/search_runner.hpp"

#include <algorithm>

#include "engine/background.hpp"

namespace solver {

struct SearchRunner::Search {
  std::atomic<bool> cancel{false};
  std::unique_ptr<Query> query;
  Query::Kind kind = Query::Kind::CanWin;
  Background::Ticket ticket = 0;
};

SearchRunner::~SearchRunner() { Cancel(); }

void SearchRunner::Ask(Query::Kind kind, const RuleBoard& board, Done done, QueryLimits limits) {
  auto search = std::make_shared<Search>();
  search->kind = kind;
  // Replaces any flag the caller set; this one lives as long as the query that reads it.
  limits.cancel = &search->cancel;
  search->query = std::make_unique<Query>(kind, board, limits);
  // The job owns the search: a cancelled one may still be finishing its slice.
  search->ticket = Background::Start([search](double seconds) { return search->query->StepFor(seconds); },
                                     [this, search, done = std::move(done)] {
                                       // Off the list first, so `done` can ask again or cancel
                                       // without meeting this finished search.
                                       Forget(search.get());
                                       if (done) done(search->query->Result());
                                     });
  open_.push_back(std::move(search));
}

void SearchRunner::Cancel() {
  for (auto& search : open_) {
    // A slice already running sees this at its next check and ends early.
    search->cancel = true;
    Background::Cancel(search->ticket);
  }
  open_.clear();
}

bool SearchRunner::Asking(Query::Kind kind) const {
  return std::any_of(open_.begin(), open_.end(), [kind](const auto& s) { return s->kind == kind; });
}

void SearchRunner::Forget(const Search* search) {
  std::erase_if(open_, [search](const auto& s) { return s.get() == search; });
}

}  // namespace solver
