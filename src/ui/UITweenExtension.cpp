/*
 * Keeps one shared instance and slides configured panels into place by type.
 */
#include "ui/UITweenExtension.hpp"

#include "engine/tween.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_tweens.hpp"

void UITweenExtension::Awake() {
  if (!instance) instance = this;
}

void UITweenExtension::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Plays the first matching entry that has a target; with no match, the action does not run either.
void UITweenExtension::DoAnchorPos(TypeUIMoveTween type, std::function<void()> action) {
  for (auto& ui : uis) {
    if (ui.type != type || !ui.targetUI) continue;
    curUI = &ui;
    ui.targetUI->anchoredPosition = ui.from;
    DOAnchorPos(*ui.targetUI, ui.end, ui.time).SetEase(ui.ease).OnComplete([action] {
      if (action) action();
    });
    return;
  }
}
