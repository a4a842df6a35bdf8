#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "solver/query.hpp"

namespace solver {

// Runs queries off the frame (see Background) and hands each answer to the
// main thread. The owner cancels when the board changes, so an answer always
// belongs to the board as it is. Main thread only.
class SearchRunner {
 public:
  using Done = std::function<void(const Advice&)>;

  SearchRunner() = default;
  ~SearchRunner();
  SearchRunner(const SearchRunner&) = delete;
  SearchRunner& operator=(const SearchRunner&) = delete;

  // Starts a question about `board`; `done` gets its answer on the main
  // thread unless the runner is cancelled (or destroyed) first.
  void Ask(Query::Kind kind, const RuleBoard& board, Done done, QueryLimits limits = {});
  // Every question still open stops at once; their answers never arrive.
  void Cancel();
  // Questions asked and not yet answered or cancelled.
  int Open() const { return static_cast<int>(open_.size()); }
  bool Asking(Query::Kind kind) const;

 private:
  struct Search;
  void Forget(const Search* search);
  std::vector<std::shared_ptr<Search>> open_;
};

}  // namespace solver
