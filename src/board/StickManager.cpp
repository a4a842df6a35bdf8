/*
 * Runs one stick of the board: its growing entrance, the rings it holds, taps on it, the closing
 * lid, and the drawing of its base and post. The hops list is ordered from the bottom ring to the
 * top one, and questions about runs and completion are passed to Rules as a plain copy of it. A
 * tap either shuffles this stick, lifts its top rings or offers it as a target, with the selection
 * itself kept in GameManager. Finishing takes two flags in order: isDone when the stick is
 * complete, then isShowFinish once its lid has been started.
 */
#include "board/StickManager.hpp"


#include <algorithm>
#include <cmath>

#include "board/FXStickComplete.hpp"
#include "board/GameManager.hpp"
#include "board/HintManager.hpp"
#include "board/StickLid.hpp"
#include "board/TapToStart.hpp"
#include "rules/rules.hpp"
#include "profile/Database.hpp"
#include "engine/picture_key.hpp"
#include "engine/camera.hpp"
#include "engine/draw.hpp"
#include "engine/sprite_cache.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/pool.hpp"
#include "engine/random.hpp"
#include "engine/tween.hpp"
#include "ui/SoundManager.hpp"
#include "ui/UIManager.hpp"

namespace {
// Keeps the order of the rings and passes each real type together with its hidden flag, so Rules
// can tell a covered colour from a shown one.
RuleStack ToRules(const std::vector<HopManager*>& hops) {
  RuleStack s;
  s.reserve(hops.size());
  for (auto* h : hops) s.push_back({static_cast<int>(h->typeHop), h->isHidden});
  return s;
}
}  // namespace

// Initialize sets the same pointer, so the stick works whichever of the two runs first.
void StickManager::Start() { manager = GameManager::instance; }

// Prepares a stick for a level, including one that comes back from the pool. countHop must be set
// before FitCollider, which sizes the tap box from it.
void StickManager::Initialize(int count, int index) {
  manager = GameManager::instance;
  countHop = count;
  isDone = isShowFinish = false;
  StartCoroutine(CoAppear());
  // The lid waits two slots above the column: for four slots that is 6 * 0.36 = 2.16.
  // ActionWhenDoneShow starts it from here.
  lidPosition = {0, (count + 2) * 0.36f, 0};
  if (lid) {
    lid->localPosition = lidPosition;
    lid->gameObject->SetActive(false);
  }
  indexStick = index;
  FitCollider(Camera::main ? Camera::main->tiltDegrees : 45.f);
}

namespace {
// The drawn shapes, in world units (see OnRenderWorld and HopArt).
constexpr float kRingRadius = 0.6f;
// These sizes are repeated as plain numbers in OnRenderWorld. Changing one place alone would put
// the tap box and ScreenBounds out of step with the picture.
constexpr float kBaseRadius = 0.78f;
constexpr float kBaseShadow = 1.05f;    // the shadow ellipse around the base
constexpr float kBaseDrop = 0.12f;      // the base's rim below its top face
constexpr float kPostFoot = 0.3f;       // the post and the first ring stand this far above the base
constexpr float kPostOverhang = 0.25f;  // and ends this far above the column
// The same 0.86 HopManager uses to place a ring's top face within its slot.
constexpr float kRingTopFace = 0.86f;   // of a slot's height
constexpr float kDeg = 3.14159265f / 180.f;
}  // namespace

// The fallback lets sizes be computed before a manager is known.
float StickManager::SlotHeight() const { return manager ? manager->config.distanceHop : 0.36f; }

void StickManager::FitCollider(float tiltDegrees) {
  if (!boxCollider) return;
  // An axis-aligned box seen through the tilted camera covers a screen
  // rectangle: its width is the box's, its height spans the bottom-front
  // edge to the top-back edge. Depth is the ring's, so the box covers the
  // ring column exactly and reaches down to the base's front rim.
  const float t = tiltDegrees * kDeg;
  const float dh = SlotHeight();
  const float depth = kRingRadius;
  // The top face of the highest slot: with four slots of 0.36 it is 0.3 + 3.86 * 0.36, about 1.69.
  const float top = kPostFoot + (static_cast<float>(countHop) - 1 + kRingTopFace) * dh;
  // The box's front face lies 0.18 behind the base's front rim, so it must reach lower by 0.18 *
  // tan(tilt) to end at the same height on screen. At 45 degrees the bottom is -0.30. The tilt has
  // to stay below 90 degrees, where the tangent has no bound.
  const float bottom = -kBaseDrop - (kBaseRadius - depth) * std::tan(t);
  boxCollider->size = {2 * kRingRadius, top - bottom, 2 * depth};
  boxCollider->center = {0, 0.5f * (top + bottom), 0};
}

// The screen rectangle a full stick would take, whatever number of rings it holds now, so it does
// not change during play.
Rect StickManager::ScreenBounds(const Camera& cam) const {
  const float ppu = cam.PixelsPerUnit();
  const float k = std::sin(cam.tiltDegrees * kDeg);
  const float dh = SlotHeight();
  const Vec3 base = transform().position();
  const Vec3 b = cam.WorldToScreenPoint(base);
  const float halfW = kBaseRadius * kBaseShadow * ppu;
  // The base's shadow is centred 0.35 of the squashed radius down and reaches 1.05 further. The
  // drop is added whole, without the cosine used in drawing, so the bound is never too short.
  const float bottom = b.y + kBaseRadius * k * ppu * (0.35f + kBaseShadow) + kBaseDrop * ppu;
  const Vec3 post = cam.WorldToScreenPoint(base + Vec3{0, kPostFoot + dh * static_cast<float>(countHop) + kPostOverhang, 0});
  // Ring heights count from world zero, as in GetLastPosition, and not from the stick's own y.
  const Vec3 ring = cam.WorldToScreenPoint(
      {base.x, (static_cast<float>(countHop) - 1 + kRingTopFace) * dh, base.z});
  // Smaller y is higher on screen, so this picks the higher of the post's tip and the back rim of
  // the top ring.
  const float top = std::min(post.y, ring.y - kRingRadius * k * ppu);
  return {b.x - halfW, top, 2 * halfW, bottom - top};
}

// Hides everything, then bounces the base in and opens the post one segment every 0.1 seconds.
// OnRenderWorld reads the same scales and active flags, so these tweens are what makes the drawn
// post grow.
Routine StickManager::CoAppear() {
  if (goBase) goBase->transform.localScale = Vec3::Zero();
  for (auto* seg : sticks) seg->SetActive(false);
  co_await WaitForSeconds{0.3f};
  if (goBase) DOScale(goBase->transform, 1.f, 0.3f).SetEase(Ease::OutBounce);
  // Stops at whichever is smaller, the slot count or the number of segments, so a tall stick
  // cannot index past the list.
  for (int i = 0; i < countHop && i < static_cast<int>(sticks.size()); ++i) {
    sticks[i]->SetActive(true);
    sticks[i]->transform.localScale = Vec3::Zero();
    DOScale(sticks[i]->transform, Vec3{0.8f, 1, 0.8f}, 0.1f);
    co_await WaitForSeconds{0.1f};
  }
}

// Returns the rings and then the stick itself to the pool. Tweens are stopped first, or they would
// go on moving objects that may already be in use elsewhere.
void StickManager::ResetForNextLevel() {
  isDone = false;
  isShowFinish = false;
  for (auto* h : hops) {
    // Movement is registered on the transform and the colour reveal on the HopManager, so both
    // targets have to be stopped.
    Tweens::KillTweensOf(&h->transform());
    Tweens::KillTweensOf(h);
    Pool::Despawn(h->gameObject);
  }
  hops.clear();
  if (lid) Tweens::KillTweensOf(lid);
  Pool::Despawn(gameObject);
}

// Position of the top ring: with four rings of 0.36 the height is 1.08. An empty stick gives
// -0.36, one slot below the first, so the next free place is always one slot above the result.
Vec3 StickManager::GetLastPosition() const {
  Vec3 p = transform().position();
  float dh = manager ? manager->config.distanceHop : 0.36f;
  return {p.x, dh * (static_cast<float>(hops.size()) - 1), p.z};
}

int StickManager::GetCountSameColor() const { return Rules::TopRun(ToRules(hops)); }

// Free slots by the board's capacity, or by the stick's own when there is no manager.
int StickManager::GetCountEmptyHop() const {
  int cap = manager ? manager->countHop : countHop;
  return cap - static_cast<int>(hops.size());
}

// Changes state as well as answering: success sets isDone, which stops later taps from selecting
// this stick. A negative answer leaves the flag as it was.
bool StickManager::CheckEndStick() {
  int cap = manager ? manager->countHop : countHop;
  if (!Rules::IsFinished(ToRules(hops), cap)) return false;
  isDone = true;
  return true;
}

// True only between completion and the start of the lid, so a caller that checks it plays the
// finish once.
bool StickManager::CanShowFinish() const { return isDone && !isShowFinish; }

// Lid sequence: appear above the column, rise for 0.3 seconds, fall onto the top ring, then play
// the effects. The steps are chained through callbacks on the lid's tweens, so stopping those
// tweens also cancels what would follow.
void StickManager::ActionWhenDoneShow() {
  if (SoundManager::instance) SoundManager::instance->PlayStickFinish();
  // Set before the early return, so a stick without a lid also counts as shown.
  isShowFinish = true;
  if (!lid || !manager) return;
  // Resting height of the lid's transform: four rings of 0.36 give 1.44 - 0.23 = 1.21. The cap is
  // drawn above this by its restLift.
  float target = manager->config.distanceHop * static_cast<float>(hops.size()) - 0.23f;
  // A finished stick has one colour, so the bottom ring can speak for all. It is kept in a member
  // because the effects need it after this method has returned.
  if (!hops.empty()) lidColor_ = manager->ColorOf(hops[0]->colorID).colorHop.color;
  if (auto* view = lid->gameObject->GetComponent<StickLid>()) view->color = lidColor_;
  lid->gameObject->SetActive(true);
  lid->localScale = {0.1f, 0.1f, 0.1f};
  lid->localPosition = lidPosition;
  // 0.32 is the scale StickLid treats as full size, so the cap grows from about a third of it.
  DOScale(*lid, 0.32f, 0.2f);
  DOLocalMoveY(*lid, lidPosition.y + 0.2f, 0.3f).OnComplete([this, target] {
    DOLocalMoveY(*lid, target, lidTimeFall).SetEase(lidEaseFall).OnComplete([this] {
      if (!fxVictory) return;
      fxVictory->SetColor(lidColor_);
      if (fxVictory->root) fxVictory->root->Play();
      if (fxVictory->fx_1) fxVictory->fx_1->Play();
      if (fxVictory->fx_2) fxVictory->fx_2->Play();
    });
    // Runs when the rise ends, so rings still hidden start to show their colour as the lid begins
    // to fall.
    for (auto* h : hops)
      if (h->isHidden) h->ChangeColor(manager->ColorOf(h->colorID));
  });
}

// The middle of the tap box on screen, or the stick's foot when it has no collider.
Vec2 StickManager::TapPoint(const Camera& cam) const {
  const Vec3 p = transform().position() + (boxCollider ? boxCollider->center : Vec3{});
  const Vec3 s = cam.WorldToScreenPoint(p);
  return {s.x, s.y};
}

// Stops motion where it is, without moving anything to its end value. The rings need both calls,
// one for movement and one for the reveal.
void StickManager::KillTweens() {
  Tweens::KillTweensOf(&transform());
  if (goBase) Tweens::KillTweensOf(&goBase->transform);
  for (auto* seg : sticks) Tweens::KillTweensOf(&seg->transform);
  if (lid) Tweens::KillTweensOf(lid);
  for (auto* h : hops) {
    Tweens::KillTweensOf(&h->transform());
    Tweens::KillTweensOf(h);
  }
}

void StickManager::DisableAllHop() {
  for (auto* h : hops) {
    Tweens::KillTweensOf(&h->transform());
    Pool::Despawn(h->gameObject);
  }
}

// Rearranges the colours among the rings already here; the ring objects stay in their places.
void StickManager::ShuffleColor() {
  // The real colours are permuted; each position keeps its hidden flag, so a
  // shown colour is always the colour the rules count.
  if (hops.size() > 1 && manager) {
    std::vector<int> before;
    for (auto* h : hops) before.push_back(h->colorID);
    std::vector<int> after = before;
    // Two unequal neighbours exist exactly when the colours are not all the same. Without this
    // test the loop below would never end on a stick of one colour.
    bool canDiffer = std::adjacent_find(before.begin(), before.end(), std::not_equal_to<>()) != before.end();
    if (canDiffer) {
      // A different order exists, so this ends quickly (two hops: one swap).
      while (after == before) {
        // A Fisher-Yates pass from the top down. It can swap equal colours and leave, say, 1, 1, 2
        // as it was, which is why the result is compared and the pass repeated.
        for (int i = static_cast<int>(after.size()) - 1; i > 0; --i) std::swap(after[i], after[Random::Range(0, i + 1)]);
      }
    }
    for (size_t p = 0; p < hops.size(); ++p) {
      HopManager* h = hops[p];
      h->colorID = after[p];
      if (h->isHidden) {
        // Only the type changes and the look is left alone, so the rules follow the new colour
        // while the player still sees a hidden ring.
        h->typeHop = manager->ColorOf(after[p]).typeHop;
      } else {
        // A ring in mid-reveal already counts as shown. Its tween has to stop first, or it would
        // go on writing fill values into the new material.
        Tweens::KillTweensOf(h);
        h->ChangeColor(manager->ColorOf(after[p]));
      }
    }
  }
  // Selection mode ends even if there was nothing to shuffle, so the player is not left stuck in
  // it.
  if (auto* ui = UIManager::instance) {
    ui->isItemShuffleSelecting = false;
    if (ui->maskItemShuffle) ui->maskItemShuffle->SetActive(false);
  }
  // Comes last, when all rings carry their new colours.
  if (manager) manager->BoardChanged();
}

// Two missing lists are equal, and a missing list differs from an empty one. Order counts as well
// as content.
bool StickManager::Compare2ListTypeHop(const std::optional<std::vector<TypeHop>>& listA,
                                       const std::optional<std::vector<TypeHop>>& listB) {
  if (!listA && !listB) return true;
  if (!listA || !listB) return false;
  return *listA == *listB;
}

// The checks run from general to specific and their order matters: game start, input locks,
// shuffle mode, hints, and only then selecting or moving.
void StickManager::OnMouseDown() {
  GameManager* gm = GameManager::instance;
  UIManager* ui = UIManager::instance;
  if (!gm || !ui) return;
  TapToStart::StartFromTap();
  if (!ui->CanClickHop() || gm->isIntro) return;
  if (gm->data && gm->data->database.level == 0) ui->ButtonGuide();
  // Comes before the isDone check, so in shuffle mode a finished stick reacts too.
  if (ui->isItemShuffleSelecting) {
    ShuffleColor();
    return;
  }
  // Told before the checks below, so hints also hear of taps that end up selecting nothing.
  if (HintManager::instance) HintManager::instance->OnStickTapped(indexStick);
  if (gm->gameState == GameState::WIN || isDone) return;
  // A negative index means nothing is lifted; otherwise it names the source stick and this tap
  // chooses the target.
  if (gm->cacheIndexTap1 >= 0) {
    // Hops of the last move are still being sent: the selection is theirs.
    if (!gm->isMoveDone) return;
    // Not a legal target (the lifted stick itself, a full stick, another
    // colour on top): the hop drops back.
    if (gm->CanMoveTo(indexStick)) StartCoroutine(gm->MoveStickAToStickB(indexStick));
    else gm->ResetTapWithMove();
    return;
  }
  if (!hops.empty()) {
    // Stored before the call, which takes no argument saying which stick is meant.
    gm->cacheIndexTap1 = indexStick;
    gm->StickHopMoveFirst();
  }
}

// A small push away from the camera, opposite to the one StickLid applies, keeps the post and the
// lid from competing at the same depth.
float StickManager::WorldDepth(const Camera& cam) const { return cam.Depth(transform().position()) + 0.05f; }

// Kept apart from the ring cache, so many ring pictures cannot push out the bases and posts; 1u <<
// 20 is 1 MB.
SpriteCache& StickManager::PartCache() {
  // A board's bases and posts are a few tens of KB.
  static SpriteCache cache(1u << 20);
  return cache;
}

// Draws the base, then the post over it. Each has one paint lambda that takes its target and
// position, so the cached picture and the direct drawing come from the same code.
void StickManager::OnRenderWorld(RenderContext& ctx) {
  if (!ctx.camera) return;
  const Camera& cam = *ctx.camera;
  auto& r = ctx.renderer;
  float ppu = cam.PixelsPerUnit();
  float k = std::sin(cam.tiltDegrees * 3.14159265f / 180.f);
  float c = std::cos(cam.tiltDegrees * 3.14159265f / 180.f);
  Vec3 base = transform().position();
  float baseScale = goBase ? goBase->transform.localScale.x : 1.f;
  const Color post = Color::Hex(0xF3EDE4), outline = Color::Hex(0xC9BBA8);
  SpriteCache& cache = PartCache();
  if (baseScale > 0.01f) {
    Vec3 b = cam.WorldToScreenPoint(base);
    // Rounded to quarter pixels so that sticks of nearly equal size share a picture.
    const float R = std::round(0.78f * baseScale * ppu * 4.f) / 4.f;
    const float drop = 0.12f * ppu * c;
    // Below the centre this leaves 1.4 R * k plus the drop and 2 pixels, and the shadow reaches
    // down exactly 1.4 R * k.
    const Vec2 size{std::ceil(2 * R * 1.05f + 4), std::ceil(R * k * 2.4f + drop + 4)};
    const Vec2 centre{size.x / 2, R * k + 2};
    auto paint = [&](Renderer& target, Vec2 at) {
      Draw::Ellipse(target, {at.x, at.y + R * k * 0.35f}, {R * 1.05f, R * k * 1.05f}, Color{0, 0, 0, 0.16f}, 40);
      Draw::Ellipse(target, {at.x, at.y + drop}, {R, R * k}, outline, 40);
      Draw::GradientEllipse(target, at, {R, R * k}, Color::Hex(0xFBF7F1), Color::Hex(0xE6DCCD), 40);
    };
    const std::string key = PictureKey("base").Fixed(R, 100).Fixed(k, 1000).Fixed(drop, 100).Take();
    const Vec2 at{std::round(b.x - centre.x), std::round(b.y - centre.y)};
    // While the base bounces in, its size keeps changing, so it is painted directly and the cache
    // is not asked at all.
    if (baseScale < 0.999f || !cache.Draw(r, key, size, at, [&](Renderer& t) { paint(t, centre); })) paint(r, {b.x, b.y});
  }
  // The post grows segment by segment as the stick appears.
  float dh = manager ? manager->config.distanceHop : 0.36f;
  // Sums the current vertical scale of the active segments. Four full ones of 0.36 give 1.44, and
  // the overhang added below makes 1.69.
  float height = 0;
  for (auto* seg : sticks)
    if (seg->activeSelf()) height += dh * seg->transform.localScale.y;
  if (height <= 0) return;
  height += 0.25f;
  Vec3 bottom = cam.WorldToScreenPoint(base + Vec3{0, 0.3f, 0});
  Vec3 top = cam.WorldToScreenPoint(base + Vec3{0, 0.3f + height, 0});
  // Half the post's width; it also serves as the corner radius, which makes the ends fully round.
  const float w = std::round(0.13f * ppu * 4.f) / 4.f;
  // At least 2 pixels, so a post that has barely started still has a height to draw.
  const float th = std::round(std::max(2.f, bottom.y - top.y));
  auto paintPost = [&](Renderer& target, Vec2 at) {  // `at`: the top of the post's middle
    Draw::RoundedRect(target, {at.x - w - 2, at.y - 2, 2 * w + 4, th + 4}, w + 2, outline);
    Draw::RoundedGradientRect(target, {at.x - w, at.y, 2 * w, th}, w, post, post.Shade(-0.06f));
    // A thin glint left of the middle, shortened by w at each end to stay clear of the round caps.
    // On a short post the height would go negative, so it stops at zero.
    Draw::Rectangle(target, {at.x - w * 0.45f, at.y + w, w * 0.3f, std::max(0.f, th - 2 * w)}, Color{1, 1, 1, 0.5f});
  };
  // The outline reaches 2 pixels past the post on each side. With the top at 3 this leaves one
  // spare pixel above and below.
  const Vec2 postSize{std::ceil(2 * w + 6), th + 6};
  const Vec2 postAt{postSize.x / 2, 3};
  const std::string postKey = PictureKey("post").Fixed(w, 100).Fixed(th, 1).Take();
  const Vec2 postPos{std::round(top.x - postAt.x), std::round(top.y - postAt.y)};
  if (!cache.Draw(r, postKey, postSize, postPos, [&](Renderer& t) { paintPost(t, postAt); })) paintPost(r, {top.x, top.y});
}
