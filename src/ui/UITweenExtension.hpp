/*
 * Describes panel slides as data, each with a target, two positions, an ease and a time, and
 * declares the component that plays them.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/ease.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"

class RectTransform;

enum class TypeUIMoveTween { SettingPopUp = 0, RemoveAds = 1, Customize = 2, SettingButton = 3 };

struct UIMoveTween {
  TypeUIMoveTween type = TypeUIMoveTween::SettingPopUp;
  RectTransform* targetUI = nullptr;
  Vec2 from;
  Vec2 end;
  Ease ease = Ease::OutCubic;
  float time = 0.3f;
};

// Panel slides set up in the scene, played by type.
class UITweenExtension : public Component {
 public:
  static inline UITweenExtension* instance = nullptr;
  std::vector<UIMoveTween> uis;
  // Points into uis, so adding or removing entries there can leave it dangling.
  UIMoveTween* curUI = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void DoAnchorPos(TypeUIMoveTween type, std::function<void()> action);
};
