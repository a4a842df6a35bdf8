#pragma once
#include <cstddef>
#include <memory>

class GameObject;

// Drawing between fixed game steps. Game time moves in fixed steps, but a
// display refreshes at its own rate (60 Hz, 120 Hz): the frame loop draws the
// state one step behind, blended toward the newest one by how far real time
// has run into the next step, so motion advances evenly on every refresh.
// What blends: transforms, UI rectangles, group alphas, graphic colours and
// fills, the camera's size. Game logic never sees a blended value: a Blend
// writes them for one drawing and puts the exact values back.
class Interpolation {
 public:
  // Remembers what every started, active object shows; the loop calls it
  // right before the last step of a frame.
  static void Capture();
  // The state now differs from the one remembered: the loop keeps drawing
  // at the display's rate until the next step settles it.
  static bool Moving();
  // Everything jumped (a scene change, a resize, a new level): nothing
  // blends until the next Capture.
  static void Cut();
  // `obj` and its children jumped (reused from a pool, shown again, moved to
  // another parent): drawn where they are, not on the way.
  static void Teleport(const GameObject* obj);
  // `obj` is being deleted.
  static void Forget(const GameObject* obj);
  static void Clear();
  // Objects that blend now (tests, benches).
  static size_t Remembered();
  // For drawers that keep motion of their own (particles): how far this
  // drawing is from the state before the last step toward the newest one;
  // 1 outside a Blend.
  static float Alpha();
  // Something drawn moved on its own in this step: the loop draws every
  // refresh until the next step, as for moved objects.
  static void MovedOnItsOwn();
  // A value a drawer reads (a tweened turn or opening of a picture) blends
  // as objects do, from the next capture on, for as long as it lives.
  // `period` > 0: the value wraps (a turn of 1), and blends the short way round.
  static void Track(const std::shared_ptr<float>& value, float period = 0);

  // Writes the blend `alpha` (0 = the remembered state, 1 = the newest) for
  // its lifetime and restores the newest values after.
  class Blend {
   public:
    explicit Blend(float alpha);
    ~Blend();
    Blend(const Blend&) = delete;
    Blend& operator=(const Blend&) = delete;

   private:
    bool applied_ = false;
  };

 private:
  static bool Started(const GameObject& g);
  static void CaptureTree(GameObject* g);
};
