#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "board/GameManager.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_focus.hpp"
#include "platform/font_files.hpp"
#include "platform/sdl/font_coverage.hpp"
#include "platform/sdl/offscreen_window.hpp"
#include "profile/Database.hpp"
#include "scenes/Scenes.hpp"
#include "sdk/DeviceServices.hpp"
#include "sdk/consent.hpp"
#include "support/TestWorld.hpp"
#include "ads/AdManager.hpp"
#include "ui/DeviReruvud.hpp"
#include "sdk/ad_network/LocalAdNetwork.hpp"
#include "services/InternetConnectionManager.hpp"
#include "services/RateGame.hpp"
#include "startup/Splash.hpp"
#include "engine/prefs.hpp"
#include "ui/ToastView.hpp"
#include "ui/UIManager.hpp"

// Walks every screen and popup the scenes build, at every supported window
// shape, and checks what a player would see: texts fit their boxes, controls
// stay on screen and inside the safe margin, nothing collides unless the
// scene builders declare it, and popup panels hide what lies under them.
namespace {
const Vec2 kShapes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}, {1440, 2560}, {420, 1000}, {900, 700}};
constexpr float kSafeMargin = 48;  // canvas units

// Draws nothing; measures text with the real faces and notes every string drawn.
class MeasuringRenderer : public Renderer {
 public:
  explicit MeasuringRenderer(Vec2 size) : size_(size) {
    std::string error;
    fonts_ = OffscreenWindow::Create(16, 16, {}, 1, &error);
    EXPECT_TRUE(fonts_) << error;
  }
  Vec2 OutputSize() const override { return size_; }
  void Clear(Color) override {}
  void Geometry(const std::vector<Vertex>&, const std::vector<int>&) override {}
  Vec2 MeasureText(const std::string& utf8, const TextStyle& style) override {
    return fonts_ ? fonts_->GetRenderer().MeasureText(utf8, style) : Vec2{};
  }
  void DrawText(const std::string& utf8, Vec2, const TextStyle& style) override { drawn.insert({utf8, style.bold}); }
  void SetClip(std::optional<Rect>) override {}
  void Present() override {}
  bool SavePng(const std::string&) override { return false; }

  std::set<std::pair<std::string, bool>> drawn;

 private:
  Vec2 size_;
  std::unique_ptr<OffscreenWindow> fonts_;
};

bool Overlap(const Rect& a, const Rect& b, float slack = 1) {
  return a.x + slack < b.x + b.w && b.x + slack < a.x + a.w && a.y + slack < b.y + b.h && b.y + slack < a.y + a.h;
}
bool Inside(const Rect& inner, const Rect& outer, float slack = 1) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
         inner.y + inner.h <= outer.y + outer.h + slack;
}
std::string Str(const Rect& r) {
  char b[64];
  std::snprintf(b, sizeof b, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.w, r.h);
  return b;
}
std::string PathOf(const GameObject* g) {
  std::string p;
  for (; g; g = g->transform.parent() ? g->transform.parent()->gameObject : nullptr) p = "/" + g->name + p;
  return p;
}
bool IsAncestor(const GameObject* a, const GameObject* b) {
  for (const GameObject* g = b; g; g = g->transform.parent() ? g->transform.parent()->gameObject : nullptr)
    if (g == a) return true;
  return false;
}

struct Item {
  const GameObject* obj;
  Rect box;  // screen pixels: a button's rectangle or a text's ink
  bool button;
};

// One look at the screen: the visible items of the top layer, in draw order.
class Inspection {
 public:
  Inspection(MeasuringRenderer& r, Vec2 screen, std::string label) : r_(r), screen_(screen), label_(std::move(label)) {}

  void Run() {
    std::vector<GameObject*> roots;
    for (auto& o : Engine::Objects())
      if (!o->transform.parent() && !o->isDestroyed()) roots.push_back(o.get());
    std::stable_sort(roots.begin(), roots.end(), [](auto* a, auto* b) { return a->uiOrder < b->uiOrder; });
    for (auto* g : roots) Visit(g);
    CheckPlaces();
    CheckCollisions();
  }
  std::vector<std::string> problems;

 private:
  void Visit(GameObject* g) {
    if (g->isDestroyed() || !g->activeSelf()) return;
    Look(g);
    for (auto* ch : g->transform.children()) Visit(ch->gameObject);
  }

  float Alpha(const GameObject* g, const Graphic* gr) const {
    return CanvasGroup::AlphaFor(g) * (gr ? gr->color.a * gr->tint.a : 1.f);
  }

  static bool HoldsText(const GameObject* g) {
    for (auto* ch : g->transform.children())
      if (ch->gameObject->activeSelf() && ch->gameObject->GetComponent<Text>()) return true;
    return false;
  }

  // How far code has faded an element (groups and tint; a soft colour is a look).
  float Faded(const GameObject* g, const Graphic* gr) const { return CanvasGroup::AlphaFor(g) * (gr ? gr->tint.a : 1.f); }

  std::optional<Rect> Visible(const GameObject* g, float alpha) const {
    auto* rt = RectTransform::Of(g);
    if (!rt || alpha < 0.02f) return std::nullopt;
    Rect rc = rt->GetScreenRect(screen_);
    if (rc.w <= 0 || rc.h <= 0) return std::nullopt;
    if (auto clip = ScrollList::ClipFor(g, screen_)) {
      if (!Overlap(*clip, rc, 0)) return std::nullopt;
      const float x0 = std::max(rc.x, clip->x), y0 = std::max(rc.y, clip->y);
      const float x1 = std::min(rc.x + rc.w, clip->x + clip->w), y1 = std::min(rc.y + rc.h, clip->y + clip->h);
      if (x1 - x0 < rc.w * 0.99f || y1 - y0 < rc.h * 0.99f) return std::nullopt;  // a cell half scrolled out
    }
    return rc;
  }

  void Look(GameObject* g) {
    auto* img = g->GetComponent<Image>();
    auto* text = g->GetComponent<Text>();
    auto* button = g->GetComponent<Button>();
    if (img && img->enabled()) LookAtImage(g, *img);
    if (text && text->enabled() && !text->text.empty()) LookAtText(g, *text);
    if (auto* toast = g->GetComponent<ToastView>(); toast && toast->lastBox.w > 0) Add({g, toast->lastBox, false});
    if (button && button->enabled()) {
      const float a = Alpha(g, img);
      if (auto rc = Visible(g, a)) {
        if (Faded(g, img) < 0.9f) Problem(PathOf(g) + " is faded (alpha " + std::to_string(a) + "), not hidden");
        Add({g, *rc, true});
      }
    }
  }

  void LookAtImage(GameObject* g, const Image& img) {
    const float a = Alpha(g, &img);
    auto rc = Visible(g, a);
    if (!rc) return;
    const Rect screen{0, 0, screen_.x, screen_.y};
    if (Inside(screen, *rc, 2) && a >= 0.3f && !g->GetComponent<Button>()) {
      items_.clear();  // a dim: what lies under it is the background of a popup
      return;
    }
    if (g->GetComponent<Button>()) return;
    if (!Inside(*rc, screen, 2)) Problem(PathOf(g) + " runs off screen at " + Str(*rc));
    const bool panel = rc->w * rc->h >= 0.1f * screen_.x * screen_.y;
    if (!panel && HoldsText(g)) Add({g, *rc, false});  // a label's bubble: a hint, a counter
    // An opaque shape hides what it covers; a large see-through one (a panel)
    // must not let texts and controls show through.
    std::vector<Item> kept;
    for (const Item& it : items_) {
      if (IsAncestor(g, it.obj) || IsAncestor(it.obj, g) || !Overlap(it.box, *rc)) {
        kept.push_back(it);
        continue;
      }
      if (a >= 0.99f && Inside(it.box, *rc, 0)) continue;  // covered
      if (panel && a < 0.99f) Problem(PathOf(it.obj) + " shows through the panel " + PathOf(g));
      // A shape that takes touches over part of a button leaves it half tappable.
      if (it.button && img.raycastTarget && CanvasGroup::BlocksRaycastsFor(g) && !Inside(it.box, *rc, 0))
        Problem(PathOf(g) + " " + Str(*rc) + " takes the touches of part of " + PathOf(it.obj) + " " + Str(it.box));
      kept.push_back(it);
    }
    items_ = kept;
  }

  void LookAtText(GameObject* g, Text& t) {
    const float a = Alpha(g, &t);
    auto rc = Visible(g, a);
    if (!rc) return;
    const auto& lines = t.LastLines();
    const float px = t.LastPixelSize();
    if (lines.empty() || px <= 0) return;
    TextStyle style;
    style.size = px;
    style.bold = t.bold;
    float w = 0;
    for (auto& l : lines) w = std::max(w, r_.MeasureText(l, style).x);
    const float n = static_cast<float>(lines.size());
    const float h = px * (1 + t.lineSpacing * (n - 1));
    if (w > rc->w + 1.5f || h > rc->h + 1.5f) {
      char b[96];
      std::snprintf(b, sizeof b, " needs %.0fx%.0f px in a %.0fx%.0f box", w, h, rc->w, rc->h);
      Problem(PathOf(g) + " \"" + t.text + "\"" + b);
    }
    const float x = t.alignment == TextAlign::Left    ? rc->x
                    : t.alignment == TextAlign::Right ? rc->x + rc->w - w
                                                      : rc->x + (rc->w - w) / 2;
    if (Faded(g, &t) < 0.9f)
      Problem(PathOf(g) + " \"" + t.text + "\" is faded (alpha " + std::to_string(a) + "), not hidden");
    Add({g, {x, rc->y + (rc->h - h) / 2, w, h}, false});
  }

  void Add(Item it) { items_.push_back(it); }

  // Controls of the top layer stay on screen and, unless they are a strip
  // along a whole edge (the advert banner), inside the safe margin.
  void CheckPlaces() {
    const Rect screen{0, 0, screen_.x, screen_.y};
    const float m = kSafeMargin * Canvas::MappingFor(nullptr, screen_).scale;
    const Rect safe{m, m, screen_.x - 2 * m, screen_.y - 2 * m};
    for (const Item& it : items_) {
      const bool strip = it.box.w >= screen_.x - 2;
      if (!Inside(it.box, screen)) Problem(PathOf(it.obj) + " runs off screen at " + Str(it.box));
      else if (it.button && !strip && !Inside(it.box, safe, 2))
        Problem(PathOf(it.obj) + " lies inside the safe margin at " + Str(it.box));
    }
  }

  void CheckCollisions() {
    for (size_t i = 0; i < items_.size(); ++i)
      for (size_t j = i + 1; j < items_.size(); ++j) {
        const Item &a = items_[i], &b = items_[j];
        if (IsAncestor(a.obj, b.obj) || IsAncestor(b.obj, a.obj)) continue;
        if (!Overlap(a.box, b.box, 1.5f) || OverlapAllowed::Between(a.obj, b.obj)) continue;
        Problem(PathOf(a.obj) + " " + Str(a.box) + " overlaps " + PathOf(b.obj) + " " + Str(b.box));
      }
  }

  void Problem(const std::string& p) { problems.push_back(label_ + ": " + p); }

  MeasuringRenderer& r_;
  Vec2 screen_;
  std::string label_;
  std::vector<Item> items_;
};

// Something of the element shows: its own graphic or one inside it.
bool DrawsSomething(const GameObject* g) {
  if (!g->activeInHierarchy()) return false;
  for (const auto& c : g->components())
    if (auto* gr = dynamic_cast<const Graphic*>(c.get()); gr && gr->enabled())
      if (CanvasGroup::AlphaFor(g) * gr->color.a * gr->tint.a > 0.02f) return true;
  for (auto* ch : g->transform.children())
    if (ch->gameObject->activeSelf() && DrawsSomething(ch->gameObject)) return true;
  return false;
}

// The Tab stops of the screen as it is: each shows as a control with its
// whole focus ring on screen, and Tab visits them in reading order (rows
// from the top, each row from the left).
std::vector<std::string> FocusProblems(Vec2 screen) {
  std::vector<std::string> out;
  const GameObject* ringObj = GameObject::FindAny("FocusRing");
  const FocusRing* ring = ringObj ? ringObj->GetComponent<FocusRing>() : nullptr;
  const float reach = ring ? (ring->width + ring->gap) * Canvas::MappingFor(nullptr, screen).scale : 0;
  const Rect whole{0, 0, screen.x, screen.y};
  auto stops = UIFocus::Candidates();
  std::vector<Rect> rects;
  for (Button* b : stops) {
    const Rect r = RectTransform::Of(b->gameObject)->GetScreenRect(screen);
    rects.push_back(r);
    const std::string name = PathOf(b->gameObject);
    if (!DrawsSomething(b->gameObject)) out.push_back(name + " is a Tab stop that draws nothing");
    if (!Inside({r.x - reach, r.y - reach, r.w + 2 * reach, r.h + 2 * reach}, whole))
      out.push_back(name + " is a Tab stop whose focus ring runs off screen at " + Str(r));
  }
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const Rect &a = rects[i], &b = rects[j];
      const float shared = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
      const bool above = b.y + b.h <= a.y + 1;
      const bool leftInRow = shared >= 0.5f * std::min(a.h, b.h) && b.x + b.w <= a.x + 1;
      if (above || leftInRow)
        out.push_back("Tab reaches " + PathOf(stops[j]->gameObject) + " " + Str(b) + " after " +
                      PathOf(stops[i]->gameObject) + " " + Str(a) + (above ? ", which lies below it" : ", right of it"));
    }
  return out;
}

// A screen or popup the walk opens: the objects the builders name that sit
// straight under a canvas and are hidden at rest.
std::vector<GameObject*> HiddenScreens() {
  std::vector<GameObject*> out;
  for (auto& o : Engine::Objects()) {
    GameObject* g = o.get();
    if (g->isDestroyed() || g->tag != "Screen" || g->activeSelf()) continue;
    auto* parent = g->transform.parent();
    if (!parent || !parent->gameObject->GetComponent<Canvas>()) continue;
    out.push_back(g);
  }
  return out;
}

class LayoutWalk : public ::testing::Test {
 protected:
  // Looks at the screen as it is now, at one window shape.
  void LookAt(TestWorld& world, const std::string& state, Vec2 shape) {
    Engine::SetScreenSize(shape);
    world.Frame();
    MeasuringRenderer r(shape);
    Engine::Render(r);  // lays the texts out at this size
    for (auto& d : r.drawn) drawn.insert(d);
    char size[32];
    std::snprintf(size, sizeof size, " at %.0fx%.0f", shape.x, shape.y);
    Inspection look(r, shape, state + size);
    look.Run();
    for (auto& p : look.problems) problems.push_back(p);
    for (auto& p : FocusProblems(shape)) problems.push_back(state + size + ": " + p);
  }

  // Looks at the screen as it is now, at every window shape.
  void LookAll(TestWorld& world, const std::string& state) {
    for (Vec2 shape : kShapes) LookAt(world, state, shape);
    Engine::SetScreenSize(kShapes[0]);
    ++states;
  }

  // A floating text over the screen as it is, as it pops up and once it has risen.
  void LookWithMessage(TestWorld& world, const std::string& state) {
    if (!UIManager::instance) return;
    UIManager& ui = *UIManager::instance;
    for (Vec2 shape : kShapes) {
      Engine::SetScreenSize(shape);
      world.Frame();
      ui.ShowText("Finish level 42 to unlock", ui.MessageAnchor(), 0.8f);
      world.Advance(0.1);
      LookAt(world, state + ", a message showing", shape);
      world.Advance(0.9);
      LookAt(world, state + ", the message risen", shape);
    }
    world.Advance(1);
    Engine::SetScreenSize(kShapes[0]);
  }

  void WalkScreens(TestWorld& world, const std::string& scene, const std::function<void()>& reset) {
    for (GameObject* g : HiddenScreens()) {
      reset();
      g->SetActive(true);
      world.Advance(0.6);
      if (g->activeInHierarchy()) LookAll(world, scene + " " + g->name);
      if (g->activeInHierarchy()) LookWithMessage(world, scene + " " + g->name);
      g->SetActive(false);
      world.Advance(0.1);
    }
  }

  void TearDown() override {
    std::ostringstream all;
    for (auto& p : problems) all << "\n  " << p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " layout problems:" << all.str();
    // What was drawn must be drawable: every glyph in the face it is drawn with.
    const FontFiles faces = FontFiles::Default();
    for (auto& [s, bold] : drawn)
      for (char32_t cp : FontCoverage::Missing(bold ? faces.bold : faces.regular, s))
        ADD_FAILURE() << "drawn \"" << s << "\" needs U+" << std::hex << static_cast<unsigned>(cp) << ", not in the face";
  }

  std::vector<std::string> problems;
  std::set<std::pair<std::string, bool>> drawn;
  int states = 0;
};

// A player past the tutorial levels, so every HUD control shows.
TestWorld::Setup Veteran() {
  TestWorld::Setup s;
  s.profileJson = R"({"level":12,"diamond":1234})";
  return s;
}
// Adverts that load at once and show a one-second rewarded card.
sdk::LocalAdNetwork& QuickAdverts() {
  auto& net = sdk::AdNetworks::Local();
  net.SetLoadDelay(0);
  net.SetCardSeconds(sdk::AdFormat::Rewarded, 1);
  net.SetPausesApp(false);
  AdManager::Instance();
  return net;
}
}  // namespace

TEST_F(LayoutWalk, GameScreensAndPopups) {
  TestWorld::Setup s = Veteran();
  s.startGame = false;
  TestWorld world(s);
  auto& net = QuickAdverts();
  // The real start of a returning player: consent, the splash and its
  // app-open advert, then the game scene.
  PlayerPrefs::SetInt(Splash::FIRSTOPEN, 1);
  SceneManager::LoadSceneNow(Scenes::kSplash);
  world.Advance(0.5);
  ASSERT_TRUE(sdk::Consent::Local()->Answer(true));
  for (int i = 0; i < 500 && !net.IsCardShowing(); ++i) world.Frame();
  ASSERT_TRUE(net.IsCardShowing());
  LookAll(world, "app-open card");
  net.CloseCard();
  for (int i = 0; i < 500 && !GameManager::instance; ++i) world.Frame();
  ASSERT_TRUE(GameManager::instance);
  world.WaitForBoard();
  LookAll(world, "start");
  LookWithMessage(world, "start");
  world.ui().ButtonTapToStart();
  world.Advance(0.5);
  LookAll(world, "playing");
  LookWithMessage(world, "playing");
  world.ui().ShowText("Not enough diamonds", world.ui().MessageAnchor(), 0.8f);
  DeviceServices::ShowToast("No video available right now");
  world.Advance(0.3);
  LookAll(world, "toasts");
  world.Advance(3);
  DeviReruvud::Ensure()->ShowText(RateGame::kThanks);
  DeviceServices::ShowToast("The store could not be opened");
  world.Advance(0.3);
  LookAll(world, "thanks");
  world.Advance(3);
  world.gm().isSpecialLevel = true;
  world.ui().SetTextLevel(false, 0);
  LookAll(world, "special level");
  world.gm().isSpecialLevel = false;
  world.ui().SetTextLevel(false, 0);
  // The cheat keypad, opened as a tester does: quick taps on the level label.
  for (int i = 0; i < world.ui().cheatTapCount; ++i) ASSERT_TRUE(world.Press("OnClickCheat"));
  world.Advance(0.5);
  ASSERT_TRUE(world.IsActive("CheatManager"));
  LookAll(world, "cheat keypad");
  ASSERT_TRUE(world.Press("CheatManagerClose"));
  world.Advance(0.5);
  // The advert cards, counting and then with a reward earned.
  for (int i = 0; i < 6000 && !AdManager::Instance()->doneAdsInterval; ++i) world.Frame();  // the pacing gate
  AdManager::Instance()->ShowInterstitialAd([] {}, "full_next_level");
  world.Advance(0.5);
  ASSERT_TRUE(world.IsActive("popupAdLoading"));
  LookAll(world, "advert loading cover");
  world.Advance(1);
  ASSERT_TRUE(net.IsCardShowing());
  LookAll(world, "interstitial card");
  net.CloseCard();
  world.Advance(1);
  AdManager::Instance()->ShowRewardedAd([] {}, "ra_free_diamond", [] {});
  world.Advance(1.5);
  ASSERT_TRUE(net.IsCardShowing());
  LookAll(world, "advert card");
  world.Advance(1.5);
  LookAll(world, "advert card, reward earned");
  net.CloseCard();
  world.Advance(1);
  RateGame::ShowRating();
  world.Advance(0.6);
  ASSERT_TRUE(world.IsActive("PopupRating"));
  LookAll(world, "rating prompt");
  ASSERT_TRUE(world.Press("ButtonCloseRating"));
  world.Advance(1);
  // Each booster offer as its button opens it.
  for (TypeHelp type : {TypeHelp::roll_back, TypeHelp::add_stick}) {
    world.ui().ShowPopupAddItems(type);
    world.Advance(0.5);
    LookAll(world, std::string("booster offer ") + (type == TypeHelp::roll_back ? "roll back" : "add stick"));
    world.ui().ButtonNoThankPopupItem();
    world.Advance(0.5);
  }
  auto reset = [&world] {
    for (GameObject* g : HiddenScreens()) g->SetActive(false);
  };
  WalkScreens(world, "game", reset);
  EXPECT_GT(states, 10);
}

// The second level: the guide text is up.
TEST_F(LayoutWalk, SecondLevelGuide) {
  TestWorld::Setup s;
  s.profileJson = R"({"level":1})";
  TestWorld world(s);
  world.WaitForBoard();
  ASSERT_TRUE(world.IsActive("uiTextGuide"));
  LookAll(world, "second level");
}

TEST_F(LayoutWalk, SplashAndConsent) {
  TestWorld::Setup s;
  s.startGame = false;
  TestWorld world(s);
  SceneManager::LoadSceneNow(Scenes::kSplash);
  world.Advance(0.5);
  ASSERT_TRUE(sdk::Consent::Local() && sdk::Consent::Local()->IsFormShowing());
  LookAll(world, "consent");
  WalkScreens(world, "consent", [] {});
  ASSERT_TRUE(sdk::Consent::Local()->Answer(true));
  world.Advance(0.5);
  LookAll(world, "splash");
  WalkScreens(world, "splash", [] {});
}

// The no-internet popup as the start shows it to a player without a network.
TEST_F(LayoutWalk, NoInternetAtStart) {
  TestWorld::Setup s;
  s.startGame = false;
  TestWorld world(s);
  const auto network = DeviceServices::networkOverride;
  DeviceServices::networkOverride = false;
  SceneManager::LoadSceneNow(Scenes::kSplash);
  world.Advance(0.5);
  if (sdk::Consent::Local()->IsFormShowing()) sdk::Consent::Local()->Answer(true);
  world.Advance(0.6);
  GameObject* watcher = GameObject::Find("InternetConnectionManager");
  ASSERT_TRUE(watcher);
  ASSERT_TRUE(watcher->GetComponent<InternetConnectionManager>()->isShowPopup);
  LookAll(world, "no internet");
  DeviceServices::networkOverride = network;
}

// The chest popup after GET ALL paid out: its advert button is gone and
// nothing of it (or under it) shows through the panel.
TEST_F(LayoutWalk, ChestAfterGetAll) {
  TestWorld::Setup s;
  s.profileJson = R"({"level":3,"currentLevelChest":3})";
  TestWorld world(s);
  auto& net = QuickAdverts();
  net.SetMode(sdk::AdFormat::Rewarded, sdk::AdMode::Ready);
  world.WaitForBoard();
  world.Advance(1);
  world.ui().ButtonTapToStart();
  world.gm().SkipLevel();
  world.Advance(3.5);
  ASSERT_TRUE(world.IsActive("popupReward"));
  LookAll(world, "chest");
  ASSERT_TRUE(world.Press("OnClickGetAllReward"));
  for (int i = 0; i < 150 && !net.IsCardShowing(); ++i) world.Frame();
  ASSERT_TRUE(net.IsCardShowing());
  world.Advance(1.1);
  net.CloseCard();
  world.Advance(0.5);
  ASSERT_TRUE(world.IsActive("popupReward"));
  ASSERT_FALSE(world.IsActive("OnClickGetAllReward"));
  LookAll(world, "chest after GET ALL");
}
