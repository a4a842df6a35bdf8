/*
 * Dresses a level cell from the player's progress and turns its tap into a level start.
 * ConfigureCell can be called again for another level, while the click listener is added once in
 * Start and reads levelID at the time of the tap.
 */
#include "ui/ButtonLevelController.hpp"

#include "board/GameManager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/tween.hpp"
#include "profile/Database.hpp"
#include "ui/UIManager.hpp"

namespace {
int LevelsPassed() { return Database::instance ? Database::instance->database.LevelsPassed() : 0; }
}  // namespace

Button* ButtonLevelController::button() const {
  const auto& kids = gameObject->transform.children();
  return kids.empty() ? nullptr : kids[0]->gameObject->GetComponent<Button>();
}

void ButtonLevelController::Start() {
  if (Button* b = button()) b->AddListener([this] { OnClick(); });
}

void ButtonLevelController::ConfigureCell(const ButtonLevelInfo& info, int cellIndex) {
  _buttonLevelInfo = info;
  levelID = cellIndex;
  // With 5 levels passed, indexes 0 to 4 are passed, 5 is current and 6 onwards are locked.
  const int L = LevelsPassed();
  const bool locked = L < levelID;
  const bool passed = levelID < L;
  if (textLevel) {
    textLevel->text = std::to_string(info.levelID + 1);
    textLevel->color = locked ? textLocked : passed ? textPassed : textCurrent;
  }
  if (goLock) goLock->SetActive(locked);
  if (goTick) goTick->SetActive(passed);
  // IsBestSolved is given the 1-based level number, hence the + 1.
  if (goBestTick) goBestTick->SetActive(Database::instance && Database::instance->database.IsBestSolved(levelID + 1));
  if (imgCell) imgCell->color = locked ? colorLocked : passed ? colorPassed : colorCurrent;
  if (Button* b = button()) b->interactable = L >= levelID;
}

void ButtonLevelController::OnClickLocked() {
  Button* b = button();
  if (b) {
    Transform& t = b->gameObject->transform;
    // Stops a shake still running and restores full size, so quick repeated taps do not build on a
    // half-shaken scale.
    Tweens::KillTweensOf(&t);
    t.localScale = Vec3::One();
    DOShakeScale(t, lockedShake, 0.12f, 8);
  }
  std::string msg = lockedMessage;
  // The 0-based index equals the previous level's displayed number: index 6 is shown as 7 and asks
  // for level 6.
  if (auto at = msg.find("{}"); at != std::string::npos) msg.replace(at, 2, std::to_string(levelID));
  if (UIManager* ui = UIManager::instance) ui->ShowText(msg, ui->MessageAnchor(), ui->rewardConfig.messageDelay);
}

void ButtonLevelController::OnClick() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  UIManager* ui = UIManager::instance;
  // When the win screen is shown instead, the tap ends here and no level is loaded.
  if (ui && ui->ShowWinInstead()) return;
  gm->isHardLevel = false;  // a pick from the list is always the normal level
  if (ui) ui->PlayLevel(levelID, false);
  else gm->LoadSelectLevel(levelID, false);
}
