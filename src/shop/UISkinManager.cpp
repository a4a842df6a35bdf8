/*
 * Runs a paged picker where cell k of page p stands for skin 9 * p + k. ButtonUnlockRandom picks
 * the winner, pays and unlocks before it starts the roulette, so the coroutine only plays out a
 * settled result. Page turns and the roulette both finish in ResetUISkin, which redraws the page
 * from the database.
 */
#include "shop/UISkinManager.hpp"

#include "shop/AdvertDiamonds.hpp"
#include "ui/ScreenHelpers.hpp"

#include <algorithm>

#include "ads/AdManager.hpp"
#include "board/GameManager.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "profile/Database.hpp"
#include "shop/SkinHop.hpp"
#include "ui/UIManager.hpp"

namespace {
using ScreenHelpers::Show;
bool Unlocked(const GameData& d, int skin) {
  return skin >= 0 && skin < static_cast<int>(d.hopSkins.size()) && d.hopSkins[skin];
}
}  // namespace

void UISkinManager::Start() {
  database = Database::instance;
  waitForSeconds = WaitForSeconds{timeWait};
  if (canAction) canAction->interactable = true;
  // Until this is set OnEnable does nothing; the first redraw belongs to Start, after the database
  // is fetched.
  started_ = true;
  ResetUISkin();
}

void UISkinManager::OnEnable() {
  // A roulette cut short by closing the picker has already paid out: just redraw.
  if (started_) ResetUISkin();
}

int UISkinManager::Price() const {
  return curType >= 0 && curType < static_cast<int>(priceTypeHop.size()) ? priceTypeHop[curType] : 0;
}

// Gives null for a skin of another page, which callers use to skip it. On page 1, skin 12 is cell
// 12 - 9 = 3, while skin 5 gives -4 and so null.
SkinHop* UISkinManager::CellOf(int skin) const {
  const int k = skin - kCells * curType;
  return k >= 0 && k < static_cast<int>(hopSkins.size()) ? hopSkins[k] : nullptr;
}

void UISkinManager::ResetUISkin() {
  if (!database) return;
  const int p = curType;
  if (textTypeHop && p < static_cast<int>(nameTypeHop.size())) textTypeHop->text = nameTypeHop[p];
  if (textDiamondUnlock) textDiamondUnlock->text = std::to_string(Price());
  if (imgTypeHop && p < static_cast<int>(spriteTypeHop.size())) imgTypeHop->SetSprite(spriteTypeHop[p].draw);
  // Also gives input back after a roulette that was cut short before its own final redraw.
  if (canAction) canAction->interactable = true;
  Show(imgNextRight, p < kPages - 1);
  Show(imgNextLeft, p > 0);
  for (size_t i = 0; i < imgDotPage.size(); ++i)
    if (imgDotPage[i]) imgDotPage[i]->color = static_cast<int>(i) == p ? Color{1, 1, 1, 1} : colorPageUnSelect;
  const GameData& d = database->database;
  for (int s = kCells * p; s < kCells * p + kCells; ++s) {
    SkinHop* cell = CellOf(s);
    if (!cell) continue;
    if (Unlocked(d, s)) {
      cell->SetImageHop(ShopPictures::Load("skins/" + std::to_string(s + 1)));
      cell->SetImgBG(spriteUnSelelect);
    } else {
      cell->SetImgBG(spriteLock);
      cell->NotUnLock();
    }
  }
  // Comes after the loop, which has just given this cell a plain background.
  if (SkinHop* inUse = CellOf(d.curHop)) inUse->SetHopSelected(spriteSelected);
}

void UISkinManager::SelectHop(int index) {
  if (!database || index < 0 || index >= kCells) return;
  GameData& d = database->database;
  const int skin = kCells * curType + index;
  if (skin == d.curHop || !Unlocked(d, skin)) return;
  // The old skin may be on another page; then there is no cell to repaint.
  if (SkinHop* old = CellOf(d.curHop)) old->SetImgBG(spriteUnSelelect);
  d.curHop = skin;
  if (SkinHop* cell = CellOf(skin)) cell->SetHopSelected(spriteSelected);
  if (GameManager::instance) GameManager::instance->DeInitHops();
}

void UISkinManager::NextRight() {
  if (curType >= kPages - 1) return;
  curType += 1;
  ResetUISkin();
}

void UISkinManager::NextLeft() {
  if (curType <= 0) return;
  curType -= 1;
  ResetUISkin();
}

void UISkinManager::ButtonRewardDiamond() { AdvertDiamonds::Show(rewardDiamond, ""); }

void UISkinManager::ButtonUnlockRandom() {
  if (!database) return;
  GameData& d = database->database;
  const int price = Price();
  if (d.diamond < price) {
    if (GameManager::instance) GameManager::instance->ShowMessage("Not enough diamonds");
    return;
  }
  listRandom.clear();
  for (int s = kCells * curType; s < kCells * curType + kCells; ++s)
    if (!Unlocked(d, s)) listRandom.push_back(s);
  // Checked before paying, so a page with nothing left to win costs nothing.
  if (listRandom.empty()) return;
  const int won = listRandom[Random::Range(0, static_cast<int>(listRandom.size()))];
  database->SetDiamond(-price);
  database->UnlockSkinHop(won);
  if (GameManager::instance) GameManager::instance->DeInitHops();
  if (UIManager::instance) UIManager::instance->SetTextDiamond();
  // The coroutine reads listRandom and curType as it runs; a page turn or second purchase would
  // change them under it, so input stays off until ResetUISkin.
  if (canAction) canAction->interactable = false;
  StartCoroutine(CoRandomSkin(won));
}

// Lights entry i and puts out the one before it, so calls with rising i move a single light along.
void UISkinManager::LightEntry(int i) {
  if (i < 0 || i >= static_cast<int>(listRandom.size())) return;
  if (SkinHop* cell = CellOf(listRandom[i])) cell->SetImgBG(spriteLockRandom);
  if (i > 0)
    if (SkinHop* prev = CellOf(listRandom[i - 1])) prev->SetImgBG(spriteLock);
}

Routine UISkinManager::CoRandomSkin(int won) {
  const int n = static_cast<int>(listRandom.size());
  for (int i = 0; i < n; ++i) {
    LightEntry(i);
    co_await waitForSeconds;
  }
  // LightEntry(0) has no earlier entry to put out, so the last light of the first pass is cleared
  // here. n is at least 1, as an empty list never starts the roulette.
  if (SkinHop* last = CellOf(listRandom[n - 1])) last->SetImgBG(spriteLock);
  for (int i = 0; i < n; ++i) {
    LightEntry(i);
    co_await waitForSeconds;
    // The second pass stops on the winner. With {2, 5, 7} and 5 won, three steps are followed by
    // two more and a one second hold: 1.5 s at 0.1 s a step.
    if (listRandom[i] == won) {
      co_await WaitForSeconds{1.f};
      break;
    }
  }
  ResetUISkin();
}
