// Keyboard and gamepad play: which buttons the keys press, the stick cursor
// and the focus ring.
#include "engine/ui/ui_focus.hpp"
#include "scenes/ScreenBuilders.hpp"
#include "sdk/ad_network/LocalAdNetwork.hpp"
#include "sdk/consent.hpp"
#include "ui/KeyNavigation.hpp"
#include "ui/StickCursor.hpp"

namespace Scenes {
namespace {
constexpr int kFocusRingUiOrder = 31000;  // above every canvas, adverts included
const Color kCursorColor = Color::Hex(0x3D8BFD);
}  // namespace

void BuildKeyNavigation(bool withBoard) {
  GameObject* g = GameObject::Create("KeyNavigation");
  auto* keys = g->AddComponent<KeyNavigation>();
  keys->mainButtons = {"ButtonContinue",       "ButtonNextLevel",        "OnClickClaimReward",
                       "OnClickRetry",         "OnClickWatchFreeItem",   "ButtonWatchAdFreeGem",
                       "OnClickBackToCurrentLevel", "OnClickPlaySpecialLevel", "ButtonKeepPlaying",
                       "btnBackShop",          "OnClickOK",              "Retry",
                       sdk::LocalConsent::kAcceptButton};
  keys->cancelButtons = {"ButtonContinue",       "OnClickClaimReward",     "ButtonNoThankPopupItem",
                         "popupFreeGemClose",    "popupListLevelClose",    "OnClickSkipSpecialLevel",
                         "ButtonKeepPlaying",    "popupSkinPickerClose",   "OnClickBack",
                         "btnBackShop",          "CheatManagerClose",      "ButtonCloseRating",
                         sdk::LocalAdNetwork::kCloseButtonName};
  keys->buttonKeys = {{"Z", "ButtonItemRollBack"}, {"Backspace", "ButtonItemRollBack"}, {"Pad X", "ButtonItemRollBack"},
                      {"R", "ButtonReplay"},       {"Pad Y", "ButtonReplay"}};
  if (withBoard) {
    GameObject* c = GameObject::Create("StickCursor");
    keys->cursor = c->AddComponent<StickCursor>();
    keys->cursor->color = kCursorColor;
  }
  GameObject* ring = GameObject::Create("FocusRing");
  ring->uiOrder = kFocusRingUiOrder;
  ring->AddComponent<FocusRing>()->color = kCursorColor;
}
}  // namespace Scenes
