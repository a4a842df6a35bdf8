/*
 * Drives the game frame by frame and feeds it taps and button presses in a player's place.
 * Timeouts are counted in fixed steps, not wall time, so they mean the same on a slow machine.
 * WaitForBoard and FinishLevel alternate frames with DismissOffers, which presses at most one
 * button a call, so the game gets a frame to react before the next press. The offer buttons are
 * cached for the UIManager they were found under.
 */
#include "app/AutoplayDriver.hpp"

#include <string>
#include <vector>

#include "app/GameApp.hpp"
#include "board/GameManager.hpp"
#include "engine/box_collider.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/time.hpp"
#include "board/TapToStart.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_raycaster.hpp"
#include "sdk/ad_network/AdSdk.hpp"
#include "sdk/ad_network/LocalAdNetwork.hpp"
#include "sdk/consent.hpp"
#include "ui/UIManager.hpp"

namespace {
// Buttons pressed after a level, in order of preference: claim, move on (into
// a special level when one is offered), decline.
const std::vector<std::string>& OfferButtons() {
  static const std::vector<std::string> names = {
      "OnClickClaimReward",     "ButtonNextLevel",  "OnClickPlaySpecialLevel", "OnClickSkipSpecialLevel",    "ButtonCloseRating",
      "ButtonNoThankPopupItem", "popupRewardClose", "popupSpecialLevelPlayClose", "ButtonCloseInternet",
      "ButtonCloseLogin"};
  return names;
}

// True only when a click was delivered; null is accepted, so a failed lookup can be passed
// straight in.
bool Press(GameObject* g) {
  if (!g || !Button::IsClickable(g)) return false;
  auto* b = g->GetComponent<Button>();
  if (!b) return false;
  b->Click();
  return true;
}
}  // namespace

void AutoplayDriver::Frame() {
  app_.Step();
  if (!app_.options().headless) app_.RenderNow();
}

void AutoplayDriver::Run(float seconds) {
  // Adding 0.5 rounds to the nearest whole step, and the loop below still runs one frame for a
  // time that rounds to zero.
  const int frames = static_cast<int>(seconds / GameApp::kFixedStep + 0.5);
  for (int i = 0; i < std::max(1, frames); ++i) Frame();
}

bool AutoplayDriver::WaitForBoard(float timeout) {
  for (float t = 0; t < timeout; t += GameApp::kFixedStep) {
    auto* gm = GameManager::instance;
    auto* ui = UIManager::instance;
    if (gm && ui && !gm->isIntro && !gm->sticks.empty() && gm->gameState != GameState::WIN && ui->CanClickHop()) return true;
    DismissOffers();
    Frame();
  }
  return false;
}

// Running out of time is not reported; the caller has to compare the board to learn whether its
// move took effect.
void AutoplayDriver::WaitUntilMovable(float timeout) {
  for (float t = 0; t < timeout; t += GameApp::kFixedStep) {
    auto* gm = GameManager::instance;
    if (gm && gm->isMoveDone && gm->cacheIndexTap1 < 0) return;
    Frame();
  }
}

void AutoplayDriver::TapStick(int index) {
  auto* gm = GameManager::instance;
  if (!gm || !Camera::main || index < 0 || index >= static_cast<int>(gm->sticks.size())) return;
  Engine::HandleTap(gm->sticks[index]->TapPoint(*Camera::main));
}

void AutoplayDriver::TapToStart() {
  auto* ui = UIManager::instance;
  if (!ui || !ui->uiStart || !ui->uiStart->activeSelf() || !Camera::main) return;
  const Vec2 candidates[] = {{540, 1380}, {120, 1000}, {960, 1000}, {540, 560}, {120, 700}};
  for (Vec2 c : candidates) {
    Vec2 p = Canvas::CanvasToScreen(c);
    if (UIRaycaster::IsPointerOverUI(p)) continue;
    BoxCollider* hit = Camera::main->Raycast(p);
    // The leading :: is needed: inside this method the plain name means the method, not the
    // component.
    if (!hit || !hit->gameObject->GetComponent<::TapToStart>()) continue;
    Engine::HandleTap(p);
    Frame();
    return;
  }
}

void AutoplayDriver::FindOffers() {
  offersOf_ = UIManager::instance;
  offers_.clear();
  for (const auto& name : OfferButtons())
    if (GameObject* g = GameObject::FindAny(name)) offers_.push_back(g);
}

bool AutoplayDriver::DismissOffers() {
  // The advert card comes and goes with each advert; the network knows when.
  if (sdk::AdNetworks::Local().IsCardShowing()) return Press(GameObject::Find(sdk::LocalAdNetwork::kCloseButtonName));
  if (!UIManager::instance) return Press(GameObject::Find(sdk::LocalConsent::kDeclineButton));  // the splash
  // Another UIManager means another scene, so the cached pointers are looked up again before one
  // of them is pressed.
  if (offersOf_ != UIManager::instance) FindOffers();
  for (GameObject* g : offers_)
    if (Press(g)) return true;
  return false;
}

bool AutoplayDriver::FinishLevel(GameManager& gm, float timeout) {
  // Copied before the first frame, because gm's own fields change when the next board loads. The
  // kind counts too: a hard board with the same currentLevelID as the normal one before it is
  // still a new board.
  const int level = gm.currentLevelID;
  const bool hard = gm.isHardLevel;
  const bool special = gm.isSpecialLevel;
  for (float t = 0; t < timeout; t += GameApp::kFixedStep) {
    Frame();
    DismissOffers();
    // A new board is up once its intro ends with another level, or another kind of level.
    bool changed = gm.currentLevelID != level || gm.isHardLevel != hard || gm.isSpecialLevel != special;
    if (changed && !gm.isIntro && gm.gameState != GameState::WIN && UIManager::instance->CanClickHop()) return true;
  }
  return false;
}
