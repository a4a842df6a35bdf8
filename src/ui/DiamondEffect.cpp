#include "ui/DiamondEffect.hpp"

#include "engine/random.hpp"
#include "engine/tween.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "profile/Database.hpp"
#include "ui/SoundManager.hpp"
#include "ui/UIManager.hpp"

namespace {
void OnTheWay(int amount) {
  if (Database::instance) Database::instance->AddDiamondsOnTheWay(amount);
}

// The part of an award not launched yet. A burst that stops half-way (its
// object gone) no longer owes it.
struct Unlaunched {
  int left = 0;
  ~Unlaunched() { OnTheWay(-left); }
};
}  // namespace

void DiamondEffect::Start() {
  if (!star.empty() && star[0]) cache = Vec3{star[0]->anchoredPosition.x, star[0]->anchoredPosition.y, 0};
  waitFor = timeDelay;
  for (auto* s : star)
    if (s) s->gameObject->SetActive(false);
}

void DiamondEffect::StartFlyDiamond(int gem, bool nextLevel) { StartCoroutine(CoFly(gem, nextLevel)); }

Vec2 DiamondEffect::EndPoint() const {
  // The stars live in a full-canvas layer anchored top-left, so a canvas
  // point is their anchored position.
  if (!end) return {cache.x, cache.y};
  Rect r = end->GetCanvasRect();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

Routine DiamondEffect::CoFly(int gem, bool nextLevel) {
  countStart = 0;
  const int n = static_cast<int>(star.size());
  const int piece = n > 0 ? gem / n : 0;
  // The last diamond carries what the equal pieces leave over, so every
  // award arrives whole.
  const int last = gem - piece * (n - 1);
  // The whole award is saved as the burst starts (one save, not one a
  // landing); the balance grows as each diamond lands.
  OnTheWay(gem);
  Unlaunched unlaunched{gem};
  for (int i = 0; i < n; ++i) {
    countStart = i + 1;
    const int credit = i == n - 1 ? last : piece;
    if (Launch(star[i], credit, nextLevel)) unlaunched.left -= credit;
    co_await WaitForSeconds{waitFor};
  }
  if (nextLevel) {
    co_await WaitForSeconds{nextLevelDelay};
    if (UIManager::instance) UIManager::instance->ActionNextLevel();
  }
}

bool DiamondEffect::Launch(RectTransform* s, int credit, bool nextLevel) {
  if (!s) return false;
  // A diamond still flying from an earlier award lands at once: relaunching
  // it must not lose what it carries.
  if (flights_.count(s)) Land(s);
  GameObject* g = s->gameObject;
  g->SetActive(true);
  Tweens::KillTweensOf(s);
  Tweens::KillTweensOf(&g->transform);
  s->anchoredPosition = {cache.x + Random::Range(xRan.x, xRan.y), cache.y + Random::Range(yRan.x, yRan.y)};
  g->transform.localScale = Vec3::One();
  ++inFlight_;
  flights_[s] = Flight{credit, nextLevel};
  DOShakeScale(g->transform, timeScale, strength, 10).SetEase(easeScale).OnComplete([this, s] {
    DOAnchorPos(*s, EndPoint(), timeMove).SetEase(easeMove).OnComplete([this, s] { Land(s); });
  });
  return true;
}

void DiamondEffect::Land(RectTransform* s) {
  auto it = flights_.find(s);
  if (it == flights_.end()) return;
  const Flight flight = it->second;
  flights_.erase(it);
  --inFlight_;
  OnTheWay(-flight.credit);  // before the credit: the stored balance stays the same
  if (animDiamond) animDiamond->Play("pop");
  if (UIManager* ui = UIManager::instance) {
    if (flight.nextLevel)
      ui->SetTextDiamondEffect(flight.credit);
    else
      ui->SetTextAddDiamondEffect(flight.credit);
  }
  if (SoundManager::instance) SoundManager::instance->PlayCoin();
  s->gameObject->SetActive(false);
}

void DiamondEffect::OnDestroy() {
  // Diamonds whose flight ends with this object never land.
  for (const auto& [s, flight] : flights_) OnTheWay(-flight.credit);
  flights_.clear();
  inFlight_ = 0;
}
