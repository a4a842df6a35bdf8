/*
 * Runs a keypad that compares typed keys with a configured pass code and, on a match, turns on the
 * cheats. typed_ holds the real input, while ShowTyped draws a masked copy that briefly reveals
 * the newest key. Update only counts down that reveal.
 */
#include "ui/CheatManager.hpp"

#include "ads/AdManager.hpp"
#include "ui/DeviReruvud.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "profile/Database.hpp"
#include "sdk/build_settings.hpp"
#include "ui/UIManager.hpp"

namespace {
void Say(const std::string& text) {
  if (DeviReruvud* d = DeviReruvud::Ensure()) d->ShowText(text);
}
}  // namespace

void CheatManager::Awake() {
  Instance = this;
  myPass = sdk::Secrets::Get(kPassSecret, kPassEnv).value_or("");
  if (myPass.empty()) Debug::Log("Cheat panel: no pass code is configured; every code is refused");
  else if (static_cast<int>(myPass.size()) > kDisplayLength)
    Debug::LogWarning("Cheat panel: the configured pass code is longer than the keypad takes; no code can match");
  ShowTyped();
}

void CheatManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CheatManager::Update() {
  // Redraws once, on the frame the reveal runs out, and then stays idle until the next key.
  if (revealLeft_ <= 0) return;
  revealLeft_ -= Time::deltaTime;
  if (revealLeft_ <= 0) ShowTyped();
}

void CheatManager::ShowTyped() {
  if (!textPass) return;
  std::string shown;
  for (size_t i = 0; i < typed_.size(); ++i) {
    if (i) shown += " ";
    // After typing 1 then 2, the text is "● 2" during the reveal and "● ●" afterwards.
    shown += (i + 1 == typed_.size() && revealLeft_ > 0) ? typed_.substr(i) : "\u25CF";
  }
  textPass->text = shown;
}

void CheatManager::TypeKey(const std::string& value) {
  if (static_cast<int>(typed_.size()) >= kDisplayLength) return;
  typed_ += value;
  revealLeft_ = revealSeconds;
  ShowTyped();
}

void CheatManager::OnClickBackspace() {
  if (typed_.empty()) return;
  typed_.pop_back();
  // Ends the reveal, or the key that is now last would show again.
  revealLeft_ = 0;
  ShowTyped();
}

void CheatManager::OnClickOK() {
  // The empty check matters: without it, an unconfigured code would match an empty entry.
  if (myPass.empty() || typed_ != myPass) {
    Say("INCORRECT PASSWORD!");
    return;
  }
  Say("CHEAT SUCCESSFULLY!!!");
  if (AdManager* ads = AdManager::Instance()) {
    ads->adsEnable = false;
    ads->SetBannerVisibility(false);
  }
  isCheatActive = true;
  if (Database::instance) {
    Database::instance->database.noAds = true;
    Database::instance->database.diamond = kDiamondGift;
  }
  if (UIManager* ui = UIManager::instance) {
    // Comes after the balance is changed, so the label can pick up the new amount.
    ui->SetTextDiamond();
    if (ui->inputLevel) ui->inputLevel->gameObject->SetActive(true);
  }
  typed_.clear();
  gameObject->SetActive(false);
}

// Only hides the panel; typed_ keeps what was entered.
void CheatManager::OnClickClose() { gameObject->SetActive(false); }
