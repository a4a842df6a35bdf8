#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/engine.hpp"
#include "engine/routine.hpp"
#include "engine/time.hpp"

namespace {
constexpr double kFrame = 0.02;

struct Recorder : Component {
  std::vector<std::string> log;
  Routine Steps() {
    log.push_back("begin");
    co_await WaitForSeconds{0.1f};
    log.push_back("after 0.1");
    co_await NextFrame{};
    log.push_back("next frame");
  }
  Routine Child() {
    co_await WaitForSeconds{0.04f};
    log.push_back("child");
  }
  Routine Parent() {
    co_await Child();
    log.push_back("parent");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(kFrame);
  }
};

TEST_F(RoutineTest, WaitsInGameTimeThenNextFrame) {
  auto* r = GameObject::Create("r")->AddComponent<Recorder>();
  r->StartCoroutine(r->Steps());
  EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));
  Frames(4);
  EXPECT_EQ(r->log.size(), 1u);
  Frames(1);  // 5 x 20 ms = 0.1 s
  EXPECT_EQ(r->log.back(), "after 0.1");
  Frames(1);
  EXPECT_EQ(r->log.back(), "next frame");
  EXPECT_EQ(RoutineScheduler::Count(r), 0);
}

TEST_F(RoutineTest, TimeScaleStretchesGameWaitsNotRealtime) {
  struct Both : Component {
    int game = 0, real = 0;
    Routine G() { co_await WaitForSeconds{0.1f}; ++game; }
    Routine R() { co_await WaitForSecondsRealtime{0.1f}; ++real; }
  };
  auto* b = GameObject::Create("b")->AddComponent<Both>();
  Time::timeScale = 0.5f;
  b->StartCoroutine(b->G());
  b->StartCoroutine(b->R());
  Frames(5);
  EXPECT_EQ(b->real, 1);
  EXPECT_EQ(b->game, 0);
  Frames(5);
  EXPECT_EQ(b->game, 1);
}

TEST_F(RoutineTest, EndedByDeactivationStopAllAndDestroy) {
  enum class How { Deactivate, StopAll, Destroy };
  for (How how : {How::Deactivate, How::StopAll, How::Destroy}) {
    Engine::Reset();
    auto* go = GameObject::Create("r");
    auto* r = go->AddComponent<Recorder>();
    r->StartCoroutine(r->Steps());
    Frames(2);
    if (how == How::Deactivate) go->SetActive(false);
    if (how == How::StopAll) r->StopAllCoroutines();
    if (how == How::Destroy) GameObject::Destroy(go);
    auto logSize = how == How::Destroy ? size_t{1} : r->log.size();
    Frames(1);  // destruction happens at the end of this frame
    if (how != How::Destroy) {
      Frames(10);
      EXPECT_EQ(r->log.size(), logSize) << static_cast<int>(how);
      EXPECT_EQ(RoutineScheduler::Count(r), 0);
      if (how == How::Deactivate) {
        go->SetActive(true);
        Frames(10);
        EXPECT_EQ(r->log.size(), logSize) << "a stopped routine does not come back";
      }
    } else {
      Frames(10);
      EXPECT_EQ(RoutineScheduler::Count(), 0);
    }
  }
}

TEST_F(RoutineTest, StopFromInsideItsOwnRoutineRunsNothingAfter) {
  struct SelfStop : Component {
    int after = 0;
    Routine Go() {
      co_await NextFrame{};
      StopAllCoroutines();
      co_await NextFrame{};
      ++after;
    }
  };
  auto* s = GameObject::Create("s")->AddComponent<SelfStop>();
  s->StartCoroutine(s->Go());
  Frames(5);
  EXPECT_EQ(s->after, 0);
  EXPECT_EQ(RoutineScheduler::Count(), 0);
}

TEST_F(RoutineTest, AwaitedChildRunsBeforeParentContinues) {
  auto* r = GameObject::Create("r")->AddComponent<Recorder>();
  r->StartCoroutine(r->Parent());
  Frames(1);
  EXPECT_TRUE(r->log.empty());
  Frames(2);
  EXPECT_EQ(r->log, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, AwaitsFutureAndWaitUntil) {
  struct Waiter : Component {
    int value = 0;
    bool flag = false;
    bool sawFlag = false;
    Routine Go(Future<int> f) {
      value = co_await f;
      auto flagged = [this] { return flag; };
      co_await WaitUntil{flagged};
      sawFlag = true;
    }
  };
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  Promise<int> p;
  w->StartCoroutine(w->Go(p.GetFuture()));
  Frames(3);
  EXPECT_EQ(w->value, 0);
  p.Resolve(42);
  Frames(1);
  EXPECT_EQ(w->value, 42);
  EXPECT_FALSE(w->sawFlag);
  w->flag = true;
  Frames(1);
  EXPECT_TRUE(w->sawFlag);
}

// A lambda made inside the await itself is refused at compile time: GCC 12
// would destroy it twice.
auto kSomeCondition = [] { return true; };
static_assert(std::is_constructible_v<WaitUntil, decltype(kSomeCondition)&>);
static_assert(!std::is_constructible_v<WaitUntil, decltype(kSomeCondition)>);

// A condition that owns things (too big to sit inside std::function) is
// released exactly once, whether the wait ends or the routine is stopped.
TEST_F(RoutineTest, WaitUntilReleasesAnOwningConditionOnce) {
  struct Holder : Component {
    bool flag = false;
    bool woke = false;
    Routine Go(std::shared_ptr<int> token) {
      const std::string pad(64, 'x');
      auto ready = [this, token, pad] { return flag && *token == 1 && !pad.empty(); };
      co_await WaitUntil{ready};
      woke = true;
    }
  };
  enum class End { ConditionMet, Stopped, EngineReset };
  for (End end : {End::ConditionMet, End::Stopped, End::EngineReset}) {
    SCOPED_TRACE(static_cast<int>(end));
    Engine::Reset();
    auto token = std::make_shared<int>(1);
    auto* h = GameObject::Create("h")->AddComponent<Holder>();
    h->StartCoroutine(h->Go(token));
    Frames(2);
    EXPECT_GT(token.use_count(), 1) << "the waiting condition holds the token";
    if (end == End::ConditionMet) h->flag = true;
    if (end == End::Stopped) h->StopAllCoroutines();
    if (end == End::EngineReset) Engine::Reset();
    if (end != End::EngineReset) Frames(2);
    EXPECT_EQ(token.use_count(), 1);
    if (end == End::ConditionMet) {
      EXPECT_TRUE(h->woke);
    }
  }
}

TEST_F(RoutineTest, CannotStartOnInactiveObject) {
  auto* go = GameObject::Create("r");
  auto* r = go->AddComponent<Recorder>();
  go->SetActive(false);
  EXPECT_EQ(r->StartCoroutine(r->Steps()), 0u);
  EXPECT_TRUE(r->log.empty());
}
}  // namespace
