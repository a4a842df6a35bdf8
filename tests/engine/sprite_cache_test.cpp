#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/renderer.hpp"
#include "engine/sprite_cache.hpp"

namespace {
// A renderer that keeps off-screen pictures as ids and counts the copies.
class PictureRenderer : public Renderer {
 public:
  explicit PictureRenderer(bool textures) : textures_(textures) {}
  Vec2 OutputSize() const override { return {540, 960}; }
  void Clear(Color) override {}
  void Geometry(const std::vector<Vertex>&, const std::vector<int>&) override { ++shapes; }
  Vec2 MeasureText(const std::string&, const TextStyle&) override { return {}; }
  void DrawText(const std::string&, Vec2, const TextStyle&) override {}
  void SetClip(std::optional<Rect>) override {}
  void Present() override {}
  bool SavePng(const std::string&) override { return false; }
  int CreateTexture(Vec2) override {
    if (!textures_) return 0;
    live.insert(++next_);
    return next_;
  }
  bool BeginTexture(int id) override { return live.count(id) > 0; }
  bool DrawTexture(int id, Rect) override {
    copies += live.count(id) ? 1 : 0;
    return live.count(id) > 0;
  }
  void DestroyTexture(int id) override { live.erase(id); }
  int shapes = 0, copies = 0;
  std::set<int> live;

 private:
  bool textures_;
  int next_ = 0;
};

TEST(SpriteCacheTest, PaintsEachPictureOnceAndCopiesAfter) {
  PictureRenderer r(true);
  SpriteCache cache(1u << 20);
  int painted = 0;
  auto paint = [&](Renderer&) { ++painted; };
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(cache.Draw(r, "ring|red", {60, 40}, {10, 10}, paint));
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(r.copies, 5);
  EXPECT_EQ(cache.Bytes(), 60u * 40 * 4);
}

// Three 60 x 40 pictures fit in the bound, a fourth pushes out the one drawn
// longest ago (not the oldest made), and its texture is freed with it.
TEST(SpriteCacheTest, StaysWithinItsBytesDroppingTheLeastRecentlyDrawn) {
  PictureRenderer r(true);
  const size_t one = SpriteCache::BytesOf({60, 40});
  SpriteCache cache(3 * one);
  std::vector<std::string> painted;
  auto draw = [&](const std::string& key) {
    return cache.Draw(r, key, {60, 40}, {}, [&](Renderer&) { painted.push_back(key); });
  };
  draw("red");
  draw("blue");
  draw("green");
  draw("red");  // blue is now the least recently drawn
  draw("yellow");
  EXPECT_EQ(cache.Size(), 3u);
  EXPECT_LE(cache.Bytes(), cache.MaxBytes());
  EXPECT_EQ(r.live.size(), 3u);  // the evicted texture went back to the renderer
  painted.clear();
  draw("red");
  draw("green");
  draw("yellow");
  EXPECT_TRUE(painted.empty());
  draw("blue");
  EXPECT_EQ(painted, std::vector<std::string>{"blue"});
  EXPECT_EQ(r.live.size(), 3u);

  // One picture larger than the whole bound is still drawn, alone.
  EXPECT_TRUE(cache.Draw(r, "wall", {200, 200}, {}, [](Renderer&) {}));
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(r.live.size(), 1u);
}

TEST(SpriteCacheTest, ANewRendererGetsItsOwnPictures) {
  SpriteCache cache(1u << 20);
  int painted = 0;
  auto paint = [&](Renderer&) { ++painted; };
  {
    PictureRenderer first(true);
    cache.Draw(first, "k", {8, 8}, {}, paint);
  }
  PictureRenderer second(true);
  EXPECT_TRUE(cache.Draw(second, "k", {8, 8}, {}, paint));
  EXPECT_EQ(painted, 2);
  EXPECT_EQ(second.copies, 1);
}

TEST(SpriteCacheTest, WithoutTexturesTheCallerDrawsDirectly) {
  PictureRenderer r(false);
  SpriteCache cache(1u << 20);
  int painted = 0;
  EXPECT_FALSE(cache.Draw(r, "k", {8, 8}, {}, [&](Renderer&) { ++painted; }));
  EXPECT_FALSE(cache.Draw(r, "k", {8, 8}, {}, [&](Renderer&) { ++painted; }));
  EXPECT_EQ(painted, 0);
}
}  // namespace
