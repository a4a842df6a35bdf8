// How long the loop may sleep while components ask it to stay awake.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/engine.hpp"
#include "platform/headless/null_window.hpp"

namespace {
constexpr double kStep = 0.02;

// Asks for the given wake-ups (seconds from now) in the given steps.
struct Asker : Component {
  std::map<int, std::vector<double>> asks;
  int step = 0;
  void Update() override {
    for (double s : asks[step]) Engine::KeepAwake(s);
    ++step;
  }
};

TEST(KeepAwake, ADeadlineHoldsTheLoopUntilAStepRunsAtIt) {
  struct Case {
    const char* name;
    std::map<int, std::vector<double>> asks;
    int steps;     // steps run (step i runs at (i + 1) x 20 ms)
    double sleep;  // IdleSeconds(1) after them
  };
  const Case cases[] = {
      {"nothing asked", {}, 3, 1.0},
      {"waits for its deadline", {{1, {0.1}}}, 3, 0.08},
      {"met by this step, it holds no more", {{1, {0.1}}}, 7, 1.0},
      {"asked again at its deadline, the new one counts", {{1, {0.1}}, {6, {0.1}}}, 7, 0.1},
      {"0 s: the next step", {{2, {0}}}, 3, 0.0},
      {"a sooner ask wins", {{1, {0.1, 0.04}}}, 2, 0.04},
      {"a later ask does not delay a sooner one", {{1, {0.04}}, {2, {0.1}}}, 3, 0.02},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    auto* a = GameObject::Create("asker")->AddComponent<Asker>();
    a->asks = c.asks;
    Engine::Tick(kStep);  // starts the component: its first Update is step 0
    for (int i = 1; i < c.steps; ++i) Engine::Tick(kStep);
    NullRenderer screen({100, 100});
    Engine::DrawIfChanged(screen);  // the first frame is drawn: no redraw pending
    EXPECT_NEAR(Engine::IdleSeconds(1), c.sleep, 1e-9);
  }
  Engine::Reset();
}
}  // namespace
