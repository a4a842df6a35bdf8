/*
 * Checks a process-wide job queue that other threads may post to and one thread empties. The jobs
 * change locals of the test by reference, and the counts from Drain and Pending show what ran and
 * what still waits. The queue is static, so the fixture clears it around each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/dispatcher.hpp"
#include "test_util.hpp"

namespace {
class DispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override { Dispatcher::Clear(); }
  void TearDown() override { Dispatcher::Clear(); }
};
}  // namespace

TEST_F(DispatcherTest, WorkPostedFromOtherThreadsRunsOnTheDrainingThreadInOrder) {
  constexpr int kThreads = 4, kJobs = 500;
  std::vector<std::vector<int>> seen(kThreads);  // touched only by the drainer
  const auto mainId = std::this_thread::get_id();
  bool allOnMain = true;
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([&, t] {
      for (int j = 0; j < kJobs; ++j)
        Dispatcher::Post([&, t, j] {
          seen[t].push_back(j);
          allOnMain = allOnMain && std::this_thread::get_id() == mainId;
        });
    });
  // Joining first makes the count exact: 4 threads times 500 jobs leaves 2000 pending.
  for (auto& p : posters) p.join();

  EXPECT_EQ(Dispatcher::Pending(), size_t(kThreads * kJobs));
  EXPECT_EQ(Dispatcher::Drain(), size_t(kThreads * kJobs));
  EXPECT_EQ(Dispatcher::Pending(), 0u);
  EXPECT_TRUE(allOnMain);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), size_t(kJobs));
    // Order is checked per posting thread; how the threads interleave is left open.
    for (int j = 0; j < kJobs; ++j) ASSERT_EQ(seen[t][j], j);
  }
}

TEST_F(DispatcherTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    Dispatcher::Post(again);
  };
  Dispatcher::Post(again);
  EXPECT_EQ(Dispatcher::Drain(), 1u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Dispatcher::Pending(), 1u);
  // This run posts once more, and TearDown's Clear discards that job.
  Dispatcher::Drain();
  EXPECT_EQ(runs, 2);
}

TEST_F(DispatcherTest, AThrowingJobIsLoggedAndTheRestStillRun) {
  services_test::LogCapture errors;
  bool later = false;
  Dispatcher::Post([] { throw std::runtime_error("boom"); });
  Dispatcher::Post([&] { later = true; });
  // The job that throws counts as run too, hence 2.
  EXPECT_EQ(Dispatcher::Drain(), 2u);
  EXPECT_TRUE(later);
  EXPECT_TRUE(errors.Contains("boom"));
}
