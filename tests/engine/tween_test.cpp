#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/tween.hpp"

namespace {
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(0.02);
  }
};

TEST_F(TweenTest, ReachesEndValuesForEveryType) {
  float f = 0;
  Vec2 v2;
  Vec3 v3;
  Color c{0, 0, 0, 0};
  Tweens::To<float>([&] { return f; }, [&](float x) { f = x; }, 2.f, 0.1f).SetEase(Ease::OutBounce);
  Tweens::To<Vec2>([&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2{1, 2}, 0.1f).SetEase(Ease::InCubic);
  Tweens::To<Vec3>([&] { return v3; }, [&](Vec3 x) { v3 = x; }, Vec3{1, 2, 3}, 0.1f).SetEase(Ease::InOutSine);
  Tweens::To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color{1, 1, 1, 1}, 0.1f).SetEase(Ease::OutCubic);
  Frames(3);
  EXPECT_GT(f, 0.f);
  EXPECT_LT(v3.z, 3.f);
  Frames(3);
  EXPECT_FLOAT_EQ(f, 2.f);
  EXPECT_EQ(v2, (Vec2{1, 2}));
  EXPECT_EQ(v3, (Vec3{1, 2, 3}));
  EXPECT_EQ(c, (Color{1, 1, 1, 1}));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayAndCompletionOrder) {
  std::vector<std::string> order;
  float a = 0, b = 0;
  Tweens::To<float>([&] { return a; }, [&](float x) { a = x; }, 1.f, 0.1f).SetDelay(0.1f).OnComplete([&] { order.push_back("late"); });
  Tweens::To<float>([&] { return b; }, [&](float x) { b = x; }, 1.f, 0.1f).OnComplete([&] { order.push_back("early"); });
  Frames(6);  // the creation frame does not move; 5 frames = 0.1 s
  EXPECT_EQ(order, (std::vector<std::string>{"early"}));
  EXPECT_FLOAT_EQ(a, 0.f) << "still inside its delay";
  Frames(5);
  EXPECT_EQ(order, (std::vector<std::string>{"early", "late"}));
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  float x = 0;
  Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 10.f, 0.1f).SetDelay(0.04f).SetEase(Ease::Linear);
  x = 5;  // changed before the tween starts moving
  Frames(3);  // 0.04 s elapsed: starts now
  Frames(3);
  EXPECT_GT(x, 5.f);
  EXPECT_LT(x, 10.f);
}

TEST_F(TweenTest, YoyoLoopsEndAtStart) {
  float x = 0;
  int done = 0;
  Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.1f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++done; });
  Frames(6);
  EXPECT_FLOAT_EQ(x, 1.f);
  EXPECT_EQ(done, 0);
  Frames(5);
  EXPECT_FLOAT_EQ(x, 0.f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
  auto* go = GameObject::Create("t");
  int completed = 0;
  DOScale(go->transform, 2.f, 0.2f).OnComplete([&] { ++completed; });
  DOMove(go->transform, {1, 1, 1}, 0.2f);
  float other = 0;
  Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.f, 0.2f);
  EXPECT_EQ(Tweens::KillTweensOf(&go->transform), 2);
  Frames(20);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(go->transform.localScale, Vec3::One());
  EXPECT_FLOAT_EQ(other, 1.f);
  Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 5.f, 0.2f);
  Tweens::KillAll();
  Frames(20);
  EXPECT_FLOAT_EQ(other, 1.f);
}

TEST_F(TweenTest, KillWithCompleteJumpsToEnd) {
  auto* go = GameObject::Create("t");
  bool done = false;
  auto t = DOLocalMoveY(go->transform, 3.f, 1.f).OnComplete([&] { done = true; });
  t.Kill(true);
  EXPECT_FLOAT_EQ(go->transform.localPosition.y, 3.f);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, ShakeScaleReturnsToItsStart) {
  auto* go = GameObject::Create("t");
  go->transform.localScale = {2, 2, 2};
  DOShakeScale(go->transform, 0.3f, 0.4f);
  Frames(5);
  EXPECT_NE(go->transform.localScale, (Vec3{2, 2, 2}));
  Frames(20);
  EXPECT_NEAR(go->transform.localScale.x, 2.f, 1e-4);
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweens) {
  auto* go = GameObject::Create("t");
  DOScale(go->transform, 2.f, 1.f);
  GameObject::Destroy(go);
  Frames(1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}
}  // namespace
