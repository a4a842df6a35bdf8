#pragma once
#include <vector>

#include "engine/object.hpp"

// Carried by a popup's root: whether stick taps are ignored while it is
// shown. The board asks AnyBlocking before it handles a tap; each popup says
// for itself whether it stops the board, nothing keeps a list of them.
class BoardBlocker : public Component {
 public:
  bool blocksBoard = true;

  // A shown popup carries a blocking flag.
  static bool AnyBlocking();
  // Puts the flag on `popup` (a popup's root).
  static void Declare(GameObject* popup, bool blocksBoard);

  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<BoardBlocker*> shown_;  // enabled in an active hierarchy
};
