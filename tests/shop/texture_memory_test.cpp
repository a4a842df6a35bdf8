#include <algorithm>
#include <memory>
#include <string>

#include "board/HopArt.hpp"
#include "board/StickManager.hpp"
#include "board/ThemeArt.hpp"
#include "engine/ui/cached_group.hpp"
#include "engine/ui/image.hpp"
#include "platform/sdl/offscreen_window.hpp"
#include "scenes/RewardArt.hpp"
#include "shop/ShopPager.hpp"
#include "shop/ShopPictures.hpp"
#include "shop_fixture.hpp"

namespace {
// The shop, the board and its background drawn into a real (off-screen) SDL
// renderer while every skin and theme is put in use in turn: each picture
// cache stays within its bytes, and the renderer holds no pictures beyond
// what the caches account for (an evicted one is really freed; a new cache
// of pictures joins the list below).
class TextureMemoryTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    std::string error;
    window = OffscreenWindow::Create(540, 960, {}, 1, &error);
    ASSERT_TRUE(window) << error;
  }

  struct Cache {
    const char* name;
    SpriteCache& cache;
    size_t peak = 0;
  };

  void DrawAndCheck(const std::string& step) {
    w.Frame();
    Renderer& r = window->GetRenderer();
    r.Clear({});
    Engine::Render(r);
    size_t held = 0;
    for (Cache& c : caches) {
      EXPECT_LE(c.cache.Bytes(), c.cache.MaxBytes()) << c.name << " after " << step;
      c.peak = std::max(c.peak, c.cache.Bytes());
      held += c.cache.Bytes();
    }
    // Cells, the backdrop and the kept last frame hold one picture each while they show.
    held += CachedGroup::PictureBytes() + Engine::BackdropBytes() + Engine::ScreenPictureBytes();
    EXPECT_EQ(window->Sdl().PictureBytes(), held) << "pictures outside the caches after " << step;
    EXPECT_LE(window->Sdl().CachedTextBytes(), window->Sdl().MaxTextBytes()) << step;
  }

  // Items sit nine to a page: a wheel step over the pager turns to the next.
  void PutInUse(ShopPager& pager, const std::string& tab, int id) {
    if (id > 0 && id % 9 == 0) {
      const Vec2 c = RectTransform::Of(pager.gameObject)->GetCanvasRect().Center();
      Pointer(InputEvent::Kind::PointerMove, c);
      Pointer(InputEvent::Kind::Wheel, c, -1);
      w.Advance(0.5);
    }
    const std::string item = tab + std::to_string(id);
    Press(item);
    if (Active("buttonSelect")) Press("buttonSelect");
    for (int i = 0; i < 3; ++i) DrawAndCheck(item);
  }

  std::unique_ptr<OffscreenWindow> window;
  Cache caches[6] = {{"rings", HopArt::RingCache()},
                     {"stick parts", StickManager::PartCache()},
                     {"backgrounds", ThemeArt::BackgroundCache()},
                     {"UI shapes", Image::ShapeCache()},
                     {"shop pictures", ShopPictures::Cache()},
                     {"chest", RewardArt::ChestPictures()}};
};

TEST_F(TextureMemoryTest, CyclingEverySkinAndThemeStaysWithinTheCacheBounds) {
  std::fill(Profile().hopSkins.begin(), Profile().hopSkins.end(), true);
  std::fill(Profile().themeUnlocked.begin(), Profile().themeUnlocked.end(), true);
  w.GotoLevel(300);  // a large board: twelve colours of rings per skin
  w.WaitForBoard();
  DrawAndCheck("the board");
  OpenShop();
  DrawAndCheck("the shop");
  for (int skin = 0; skin < kSkinCount; ++skin) PutInUse(*Shop().pagerSkin, "OnClickSkin", skin);
  Press("OnClickTheme");
  for (int theme = 0; theme < kThemeCount; ++theme) PutInUse(*Shop().pagerTheme, "OnClickTheme", theme);
  EXPECT_EQ(Profile().curHop, kSkinCount - 1);
  EXPECT_EQ(Profile().curTheme, kThemeCount - 1);
  // Twenty-seven skins of rings and themes of backgrounds do not fit: the
  // bounds were reached, not merely stayed under.
  EXPECT_GT(caches[0].peak, caches[0].cache.MaxBytes() * 3 / 4);
  EXPECT_GT(caches[2].peak, caches[2].cache.MaxBytes() / 2);
  EXPECT_GT(caches[3].peak, 0u);
  EXPECT_GT(caches[4].peak, 0u);
}

// The level-complete screen comes up while its chest breathes: what is drawn
// before a moving motif is fingerprinted and then drawn, two draws a frame, and
// a shape still growing in must not count as a steady one and leave a picture
// of every size it passed through in the cache.
TEST_F(TextureMemoryTest, ShapesGrowingInBehindAMotifLeaveNoPictureOfEachSize) {
  w.GotoLevel(1);
  w.WaitForBoard();
  if (Active("uiStart")) w.ui().ButtonTapToStart();
  DrawAndCheck("the board");
  w.gm().SkipLevel();
  for (int frame = 0; frame < 240; ++frame) DrawAndCheck("the level-complete screen, frame " + std::to_string(frame));
  ASSERT_TRUE(Active("ButtonNextLevel"));
  // What shows is about 1.5 MB of shapes; a picture of each size the growing
  // panels passed through fills the cache's whole bound (16 MB).
  EXPECT_LT(Image::ShapeCache().Bytes(), 4u << 20) << Image::ShapeCache().Size() << " shapes";
  // The breathing chest is copied from a picture per step it breathes through
  // (ten a second over a 0.8 s breath), not one per size of the scale-in.
  EXPECT_GT(RewardArt::ChestPictures().Size(), 0u);
  EXPECT_LE(RewardArt::ChestPictures().Size(), 16u);
}
}  // namespace
