#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/GameManager.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "support/TestWorld.hpp"
#include "scenes/Scenes.hpp"
#include "sdk/DeviceServices.hpp"
#include "sdk/consent.hpp"
#include "services/InternetConnectionManager.hpp"
#include "services/RateGame.hpp"
#include "ui/DeviReruvud.hpp"
#include "ui/HudScale.hpp"
#include "ui/SoundManager.hpp"
#include "ui/UIManager.hpp"

// Small faults of the HUD's look, at every supported window shape: what a
// player reads off the buttons and counters.
namespace {
const Vec2 kShapes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}, {1440, 2560}, {420, 1000}, {900, 700}};

Rect ScreenRect(const GameObject* g) { return RectTransform::Of(g)->GetScreenRect(); }
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Inside(const Rect& in, const Rect& out) {
  return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.w <= out.x + out.w + 0.5f &&
         in.y + in.h <= out.y + out.h + 0.5f;
}
GameObject* Child(GameObject* g, const std::string& name) {
  for (auto* ch : g->transform.children())
    if (ch->gameObject->name == name) return ch->gameObject;
  return nullptr;
}
GameObject* Descendant(GameObject* g, const std::string& name) {
  for (auto* ch : g->transform.children()) {
    if (ch->gameObject->name == name) return ch->gameObject;
    if (GameObject* deeper = Descendant(ch->gameObject, name)) return deeper;
  }
  return nullptr;
}
// What the HUD shows: the controls of its groups on the game canvas.
std::vector<GameObject*> HudControls(GameObject* canvas) {
  std::vector<GameObject*> out;
  for (const char* group : {"hud", "boosterBar", "uiStart", "uiPlaying"}) {
    GameObject* g = Child(canvas, group);
    if (!g || !g->activeSelf()) continue;
    for (auto* ch : g->transform.children()) {
      // The HUD's corner groups (which grow it on a short canvas) hold its controls.
      const HudScale* scale = canvas->GetComponent<HudScale>();
      const bool corner = scale && scale->IsCornerGroup(ch);
      for (auto* item : corner ? ch->children() : std::vector<Transform*>{ch})
        if (item->gameObject->activeSelf() && RectTransform::Of(item->gameObject)) out.push_back(item->gameObject);
    }
  }
  return out;
}
// No HUD control shows in part beside `panel`; returns how many show.
int ExpectNoTornControl(GameObject* canvas, GameObject* panelObject) {
  const Rect panel = ScreenRect(panelObject);
  int shown = 0;
  for (GameObject* g : HudControls(canvas)) {
    if (!g->activeInHierarchy() || CanvasGroup::AlphaFor(g) < 0.02f) continue;
    ++shown;
    const Rect r = ScreenRect(g);
    EXPECT_TRUE(!Overlaps(r, panel) || Inside(r, panel)) << g->name << " shows in part beside the panel";
  }
  return shown;
}
void ExpectHudBack(GameObject* canvas) {
  for (GameObject* g : HudControls(canvas)) EXPECT_EQ(CanvasGroup::AlphaFor(g), 1.f) << g->name << " is back once it closes";
}
// Saturation of a colour (0 grey .. 1 pure hue).
float Saturation(Color c) {
  const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  return hi > 0 ? (hi - lo) / hi : 0;
}

TestWorld::Setup Veteran() {
  TestWorld::Setup s;
  s.profileJson = R"({"level":12,"diamond":1234,"itemRollBack":0})";
  return s;
}

class HudLook : public ::testing::Test {
 protected:
  HudLook() : world(Veteran()) { world.WaitForBoard(); }
  UIManager& ui() { return world.ui(); }
  TestWorld world;
};

// The booster row is centred on the screen with and without the skip button.
TEST_F(HudLook, BoosterRowIsCentredWhateverItShows) {
  ui().ButtonTapToStart();
  for (bool skip : {false, true, false}) {
    ui().gobuttonSkip->SetActive(skip);
    for (Vec2 shape : kShapes) {
      Engine::SetScreenSize(shape);
      world.Frame();
      float left = 1e9f, right = -1e9f;
      for (GameObject* b : {ui().goReplay, ui().goItemRollBack, ui().goItemAddStick, ui().goItemShuffle, ui().gobuttonSkip}) {
        if (!b->activeInHierarchy()) continue;
        const Rect r = ScreenRect(b);
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.w);
      }
      EXPECT_NEAR((left + right) / 2, shape.x / 2, 1) << (skip ? "with" : "without") << " skip at " << shape.x << "x" << shape.y;
    }
  }
  Engine::SetScreenSize(kShapes[0]);
}

// The diamond counter shown over popups is the HUD's own look: the same
// glyph in the same colour, size and place.
TEST_F(HudLook, TheCounterOverPopupsLooksLikeTheHudsCounter) {
  GameObject* hud = ui().textDiamond->gameObject->transform.parent()->gameObject;
  GameObject* topup = ui().goDiamondTopup;
  ASSERT_NE(hud, topup);
  auto* a = Child(hud, "icon")->GetComponent<Text>();
  auto* b = Child(topup, "icon") ? Child(topup, "icon")->GetComponent<Text>() : nullptr;
  ASSERT_TRUE(a && b) << "the counter over popups draws the HUD's glyph, not another picture";
  EXPECT_EQ(a->text, b->text);
  EXPECT_EQ(a->fontSize, b->fontSize);
  EXPECT_TRUE(a->color.r == b->color.r && a->color.g == b->color.g && a->color.b == b->color.b);
  topup->SetActive(true);
  world.Frame();
  const Rect ra = ScreenRect(Child(hud, "icon")), rb = ScreenRect(Child(topup, "icon"));
  EXPECT_NEAR(ra.x, rb.x, 0.5f);
  EXPECT_NEAR(ra.y, rb.y, 0.5f);
  EXPECT_NEAR(ra.w, rb.w, 0.5f);
}

// No control of the HUD reads as disabled: the menu buttons have a colour,
// not the grey of a greyed-out control.
TEST_F(HudLook, HudButtonsAreColouredNotGrey) {
  for (const char* name : {"ButtonSetting", "ButtonListLevel", "ButtonRewardStick", "OnClickShopInMain", "btnFreeGem"}) {
    GameObject* g = GameObject::Find(name);
    ASSERT_TRUE(g) << name;
    EXPECT_GT(Saturation(g->GetComponent<Image>()->color), 0.3f) << name;
  }
}

// An advert badge never covers its button's glyph: the small extra-stick
// button's "+" stays in sight.
TEST_F(HudLook, AdvertBadgeLeavesTheGlyphInSight) {
  GameObject* button = ui().goRewardStick;
  GameObject* badge = Child(button, "rewardStickAd");
  ASSERT_TRUE(badge && badge->activeInHierarchy());
  const Rect b = ScreenRect(button), ad = ScreenRect(badge);
  // The glyph "❙+": its "+" is the right half of the ink around the centre.
  const float em = ScreenRect(Child(button, "Text")).h > 0 ? Child(button, "Text")->GetComponent<Text>()->fontSize : 0;
  const float px = em * b.w / 110;  // the button is 110 canvas units wide
  const Rect plus{b.Center().x, b.Center().y - px * 0.3f, px * 0.6f, px * 0.6f};
  EXPECT_FALSE(Overlaps(plus, ad)) << "badge at " << ad.x << "," << ad.y;
}

// CONTINUE and HOME keep room around their words.
TEST_F(HudLook, SettingsButtonsLeaveRoomAroundTheirWords) {
  ui().ButtonSetting();
  world.Advance(0.5);
  for (const char* name : {"ButtonHome", "ButtonContinue"}) {
    GameObject* g = GameObject::Find(name);
    ASSERT_TRUE(g) << name;
    auto* t = Child(g, "Text")->GetComponent<Text>();
    const float chars = static_cast<float>(t->text.size());
    // A bold capital is about 0.72 em wide.
    EXPECT_LT(0.72f * t->fontSize * chars, RectTransform::Of(g)->sizeDelta.x - 2 * 36) << name;
  }
}

// A popup's panel leaves no torn piece of a HUD control showing: what it
// covers in part is hidden while it is up and back once it closes. Every
// popup, on the game's canvas or one of its own, over the start screen and
// over a level being played.
TEST_F(HudLook, APopupLeavesNoTornControlBesideItsPanel) {
  struct Case {
    const char* name;
    std::function<GameObject*(UIManager&)> open;  // shows it; returns the object whose "panel" it is
    std::function<void(GameObject*)> close;
    const char* panel = "panel";
  };
  auto field = [](GameObject* UIManager::*popup) {
    return [popup](UIManager& ui) {
      GameObject* g = ui.*popup;
      g->SetActive(true);
      return g;
    };
  };
  auto named = [](const char* name) {
    return [name](UIManager&) {
      GameObject* g = GameObject::FindAny(name);
      if (g) g->SetActive(true);
      return g;
    };
  };
  auto hide = [](GameObject* g) { g->SetActive(false); };
  const Case cases[] = {
      {"level passed", field(&UIManager::uiLevelPassed), hide},
      {"settings", field(&UIManager::uiSetting), hide},
      {"level list", field(&UIManager::popupListLevel), hide},
      {"shop", field(&UIManager::popupShop), hide},
      {"booster offer", field(&UIManager::popupAddItems), hide},
      {"no more moves", field(&UIManager::popupNoMoreMoves), hide},
      {"chest", field(&UIManager::popupReward), hide},
      {"free diamonds", field(&UIManager::popupFreeGem), hide},
      {"special level", field(&UIManager::popupSpecialLevelPlay), hide},
      {"quit special level", field(&UIManager::popupSpecialLevelQuit), hide},
      {"controls", named("popupControls"), hide},
      {"save notice", named("popupProfileNotice"), hide},
      {"rating", [](UIManager&) {
         RateGame::instance->main->SetActive(true);
         return RateGame::instance->main;
       }, hide},
      {"cheat keypad", [](UIManager&) {
         GameObject* root = DeviReruvud::Instance->prefabCheat.build();
         return root;
       }, [](GameObject* g) { GameObject::Destroy(g); }},
      {"advert cover", [](UIManager&) {
         DeviReruvud::Instance->popupAdLoading->SetActive(true);
         return DeviReruvud::Instance->popupAdLoading;
       }, hide, "Panel"},
  };
  GameObject* canvas = ui().uiStart->transform.parent()->gameObject;
  int shown = 0;
  for (bool playing : {false, true}) {
    if (playing) ui().ButtonTapToStart();
    for (const Case& c : cases) {
      for (Vec2 shape : kShapes) {
        SCOPED_TRACE(std::string(c.name) + (playing ? " over a level" : " over the start screen") + " at " +
                     std::to_string(int(shape.x)) + "x" + std::to_string(int(shape.y)));
        Engine::SetScreenSize(shape);
        world.Frame();
        GameObject* popup = c.open(ui());
        ASSERT_NE(popup, nullptr);
        world.Advance(0.5);
        GameObject* panelObject = Descendant(popup, c.panel);
        ASSERT_NE(panelObject, nullptr);
        shown += ExpectNoTornControl(canvas, panelObject);
        c.close(popup);
        world.Frame();
        world.Frame();
        ExpectHudBack(canvas);
      }
    }
  }
  EXPECT_GT(shown, 0) << "the HUD is there to be covered";
  Engine::SetScreenSize(kShapes[0]);
}

// The no-internet popup, shown over a level when the network goes (after
// the real start through the splash, which makes its watcher).
TEST(HudLookNoInternet, ThePopupLeavesNoTornControlBesideItsPanel) {
  TestWorld::Setup s = Veteran();
  s.startGame = false;
  TestWorld world(s);
  const auto network = DeviceServices::networkOverride;
  DeviceServices::networkOverride = true;
  SceneManager::LoadSceneNow(Scenes::kSplash);
  world.Advance(0.5);
  if (sdk::Consent::Local()->IsFormShowing()) sdk::Consent::Local()->Answer(true);
  for (int i = 0; i < 30 * 50 && !(UIManager::instance && UIManager::instance->uiStart && UIManager::instance->uiStart->activeInHierarchy()); ++i)
    world.Frame();
  ASSERT_TRUE(UIManager::instance && UIManager::instance->uiStart->activeInHierarchy()) << "the start screen after the splash";
  world.WaitForBoard();
  DeviceServices::networkOverride = false;
  auto* watcher = InternetConnectionManager::instance;
  ASSERT_NE(watcher, nullptr);
  for (int i = 0; i < 30 * 50 && !watcher->isShowPopup; ++i) world.Frame();
  ASSERT_TRUE(watcher->isShowPopup);
  world.Advance(0.5);
  GameObject* canvas = UIManager::instance->uiStart->transform.parent()->gameObject;
  EXPECT_GT(ExpectNoTornControl(canvas, Descendant(watcher->popup->gameObject, "panel")), 0);
  DeviceServices::networkOverride = true;
  for (int i = 0; i < 30 * 50 && watcher->popup->gameObject->activeSelf(); ++i) world.Frame();
  ASSERT_FALSE(watcher->popup->gameObject->activeSelf()) << "it goes when the network is back";
  world.Frame();
  ExpectHudBack(canvas);
  DeviceServices::networkOverride = network;
}

// UI buttons click with the game's button clip.
TEST_F(HudLook, ButtonsPlayTheButtonClip) {
  SoundManager::instance->played.clear();
  ASSERT_TRUE(world.Press("ButtonSetting"));
  ASSERT_TRUE(world.Press("ButtonContinue"));
  const auto& played = SoundManager::instance->played;
  EXPECT_EQ(std::count(played.begin(), played.end(), "button"), 2);
}
}  // namespace
