/*
 * Builds one entry per level in Awake and gives the scroll list two callbacks, one that makes a
 * cell and one that writes an entry into it, so a few cells can serve the whole list. Opening goes
 * through an interstitial request, whose callback activates the popup and sets its scroll offset.
 * The way back to the current level is worked out from the number of levels passed, as an entry
 * index rather than a cell.
 */
#include "ui/PopupListLevel.hpp"

#include <algorithm>

#include "ads/AdManager.hpp"
#include "ads/AdPlacements.hpp"
#include "analytics/Tracker.hpp"
#include "engine/log.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_list.hpp"
#include "profile/Database.hpp"
#include "ui/ButtonLevelController.hpp"
#include "ui/UIManager.hpp"

void PopupListLevel::Awake() {
  _listLevelInfo.clear();
  // A negative levelCount cast to size_t would ask for a huge reservation; clamped to 0 it simply
  // gives an empty list.
  _listLevelInfo.reserve(static_cast<size_t>(std::max(0, levelCount)));
  for (int i = 0; i < levelCount; ++i) _listLevelInfo.push_back(ButtonLevelInfo{i});
  if (!_recyclableScrollRect) {
    Debug::LogError("PopupListLevel: no scroll list to show the levels in");
    return;
  }
  // Both callbacks are set before the item count, so they are in place should setting the count
  // make the list build cells.
  _recyclableScrollRect->createCell = [this](GameObject* content) { return CreateCell(content); };
  _recyclableScrollRect->fillCell = [this](GameObject* cell, int index) { SetCell(cell, index); };
  _recyclableScrollRect->SetItemCount(GetItemCount());
}

void PopupListLevel::Start() {
  if (_recyclableScrollRect) contentRt = RectTransform::Of(_recyclableScrollRect->content());
}

void PopupListLevel::OnEnable() {
  // Levels may have been passed since the cells were filled.
  if (_recyclableScrollRect) _recyclableScrollRect->Refresh();
}

GameObject* PopupListLevel::CreateCell(GameObject* content) {
  if (!prefabCell.build) return nullptr;
  GameObject* cell = prefabCell.build();
  if (!cell) return nullptr;
  cell->transform.SetParent(&content->transform);
  // A cell without the controller is still handed to the list; SetCell then leaves it unfilled.
  if (auto* c = cell->GetComponent<ButtonLevelController>()) listButtonLevels.push_back(c);
  return cell;
}

void PopupListLevel::SetCell(GameObject* cell, int index) {
  if (index < 0 || index >= GetItemCount()) return;
  if (auto* c = cell ? cell->GetComponent<ButtonLevelController>() : nullptr)
    c->ConfigureCell(_listLevelInfo[static_cast<size_t>(index)], index);
}

void PopupListLevel::ButtonListLevel() {
  UIManager* ui = UIManager::instance;
  if (ui && ui->ShowWinInstead()) return;
  AdManager::Instance()->ShowInterstitialAd(
      [this] {
        UIManager* ui = UIManager::instance;
        // Asked again, with the instance read afresh, because the state may have changed between
        // the request and this callback.
        if (ui && ui->ShowWinInstead()) return;
        gameObject->SetActive(true);
        if (_recyclableScrollRect) _recyclableScrollRect->SetScrollOffset(openScrollOffset);
        Tracker::LogEvent_ScreenView("Popup List Level");
      },
      AdPlacements::FULL_LIST_LEVEL);
}

void PopupListLevel::OnClickBackToCurrentLevel() {
  if (!_recyclableScrollRect) return;
  const int L = Database::instance ? Database::instance->database.LevelsPassed() : 0;
  // Cells are recycled, so the target is the entry rather than a fixed cell;
  // a list too short to have one simply goes back to the top.
  const int target = std::min(GetItemCount() - 1, L) - rowsAboveCurrent;
  // With 10000 entries, 20 levels passed and 5 rows above, the target is min(9999, 20) - 5 = 15.
  // An empty list gives a negative target and takes the other branch.
  if (L > 4 && target >= 0) ScrollTo(target);
  else _recyclableScrollRect->SetScrollOffset(0);
}

void PopupListLevel::ScrollTo(int index) {
  // Stops any coasting and puts the entry's row at the top of the view.
  _recyclableScrollRect->ScrollTo(index);
}
