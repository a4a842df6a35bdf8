#pragma once
#include <optional>
#include <vector>

#include "board/HopManager.hpp"
#include "engine/box_collider.hpp"
#include "engine/ease.hpp"
#include "engine/object.hpp"
#include "engine/sprite_cache.hpp"

class Camera;
class GameManager;
class FXStickComplete;

// One stick on the board: its stack of hops, bottom first.
class StickManager : public Component {
 public:
  GameObject* goBase = nullptr;
  std::vector<HopManager*> hops;
  bool isDone = false;
  bool isShowFinish = false;
  int indexStick = 0;
  FXStickComplete* fxVictory = nullptr;
  std::vector<GameObject*> sticks;  // segments, one per slot
  Transform* lid = nullptr;
  float lidTimeFall = 0.25f;
  Ease lidEaseFall = Ease::OutBounce;
  Vec3 lidPosition;
  GameManager* manager = nullptr;
  BoxCollider* boxCollider = nullptr;
  int countHop = 0;

  void Start() override;
  void Initialize(int countHop, int index);
  void ResetForNextLevel();
  Vec3 GetLastPosition() const;
  int GetCountSameColor() const;
  int GetCountEmptyHop() const;
  bool CheckEndStick();
  bool CanShowFinish() const;
  void ActionWhenDoneShow();
  void DisableAllHop();
  void KillTweens();  // of the stick, its parts and its hops
  // The screen point of the stick's touch area, where a player's tap lands.
  Vec2 TapPoint(const Camera& cam) const;
  // Screen rectangle of the stick as drawn when full: base with its shadow,
  // post and a whole column of rings.
  Rect ScreenBounds(const Camera& cam) const;
  // Fits the touch box to what is drawn: the ring column and the base.
  void FitCollider(float tiltDegrees);
  void ShuffleColor();
  static bool Compare2ListTypeHop(const std::optional<std::vector<TypeHop>>& listA,
                                  const std::optional<std::vector<TypeHop>>& listB);
  void OnMouseDown() override;

  bool RendersWorld() const override { return true; }
  void OnRenderWorld(RenderContext& ctx) override;
  // The resting bases and posts, drawn once per size.
  static SpriteCache& PartCache();
  float WorldDepth(const Camera& cam) const override;

 private:
  Routine CoAppear();
  float SlotHeight() const;
  Color lidColor_{1, 1, 1, 1};
};
