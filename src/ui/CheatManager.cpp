#include "ui/CheatManager.hpp"

#include "ads/AdManager.hpp"
#include "ui/DeviReruvud.hpp"
#include "engine/log.hpp"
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

void CheatManager::ShowTyped() {
  if (!textPass) return;
  std::string dots;
  for (size_t i = 0; i < typed_.size(); ++i) dots += i ? " \u25CF" : "\u25CF";
  textPass->text = dots;
}

void CheatManager::TypeKey(const std::string& value) {
  if (static_cast<int>(typed_.size()) >= kDisplayLength) return;
  typed_ += value;
  ShowTyped();
}

void CheatManager::OnClickBackspace() {
  if (typed_.empty()) return;
  typed_.pop_back();
  ShowTyped();
}

void CheatManager::OnClickOK() {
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
    ui->SetTextDiamond();
    if (ui->inputLevel) ui->inputLevel->gameObject->SetActive(true);
  }
  typed_.clear();
  gameObject->SetActive(false);
}

void CheatManager::OnClickClose() { gameObject->SetActive(false); }
