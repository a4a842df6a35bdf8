#include "board/TapToStart.hpp"

#include "ui/UIManager.hpp"

void TapToStart::OnMouseDown() { StartFromTap(); }

void TapToStart::StartFromTap() {
  UIManager* ui = UIManager::instance;
  // Only while the start screen waits for its tap.
  if (ui && ui->uiStart && ui->uiStart->activeSelf() && ui->CanClickHop()) ui->ButtonTapToStart();
}
