#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/ease.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"

class Animator;
class RectTransform;

// Diamonds that burst out, fly to the diamond counter and credit an award
// piece by piece as they land. The profile is saved with the whole award as
// the burst starts (see Database::AddDiamondsOnTheWay).
class DiamondEffect : public Component {
 public:
  Animator* animDiamond = nullptr;     // played on the counter at each landing
  std::vector<RectTransform*> star;    // the flying diamonds
  RectTransform* end = nullptr;        // the landing point (the counter)
  float timeMove = 0.5f;
  float timeScale = 0.3f;
  Ease easeScale = Ease::OutCubic;
  Ease easeMove = Ease::InCubic;
  Vec3 cache;                          // burst centre, taken from star[0] at start
  Vec2 xRan{-150, 150};
  Vec2 yRan{-150, 150};
  float timeDelay = 0.05f;
  float strength = 0.4f;
  float waitFor = 0;                   // the delay between launches, built at start
  int countStart = 0;
  float nextLevelDelay = 1.5f;         // before ActionNextLevel after the last launch

  void Start() override;
  void OnDestroy() override;
  void StartFlyDiamond(int gem, bool nextLevel);
  // Diamonds of the current run still in the air.
  int InFlight() const { return inFlight_; }

 private:
  Routine CoFly(int gem, bool nextLevel);
  bool Launch(RectTransform* s, int credit, bool nextLevel);  // false: no diamond to fly
  void Land(RectTransform* s);
  Vec2 EndPoint() const;
  struct Flight {
    int credit = 0;
    bool nextLevel = false;
  };
  std::map<RectTransform*, Flight> flights_;  // diamonds in the air and what each still owes
  int inFlight_ = 0;
};
