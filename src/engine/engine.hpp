#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/platform.hpp"

class Camera;

// What a drawing component receives.
struct RenderContext {
  Renderer& renderer;
  Camera* camera = nullptr;
  Vec2 screen;  // output pixels
  // Set while a cached group draws its subtree into a picture: alphas and
  // scroll clips from above it are applied when the picture is copied.
  const GameObject* group = nullptr;
};

// The frame loop and the registry of live objects.
class Engine {
 public:
  // One frame of `dt` real seconds: dispatcher, input, Start/Update, routines,
  // tweens, destruction, scene loads, settings flush.
  static void Tick(double dt);
  static void Render(Renderer& renderer);
  // The UI of `root`'s active subtree, in hierarchy order; a component on
  // `root` that draws the subtree itself is skipped (it is the caller).
  static void RenderSubtree(GameObject* root, RenderContext& ctx);
  static void HandleInput(const InputEvent& ev);
  // A press and release at a screen point, as a player's tap (automation,
  // tests, and `fromKeys` for the taps of keyboard and gamepad play).
  static void HandleTap(Vec2 screenPoint, bool fromKeys = false);
  static void SetPaused(bool paused);  // OnApplicationPause to every component, then a settings flush
  static void Quit();                  // OnApplicationQuit to every component, then a settings flush
  static bool QuitRequested();
  static void RequestQuit();
  // Destroys every object, routine and tween (tests, shutdown).
  static void Reset();

  static Vec2 ScreenSize();
  static void SetScreenSize(Vec2 size);

  // Drawing on demand, for every platform's loop: step game time, then
  // DrawIfChanged, then sleep for IdleSeconds unless something moves.
  // The next DrawIfChanged draws whatever the frame shows (expose, resize,
  // focus, input: each calls it).
  static void RequestRedraw();
  // Asked for by whatever moves on its own outside tweens and routines
  // (scroll inertia, a moving theme, a bobbing hand): the loop keeps stepping
  // for at least `withinSeconds` (0 = the next step) instead of sleeping.
  static void KeepAwake(double withinSeconds = 0);
  // Real seconds the loop may sleep before a step matters: 0 while anything
  // moves, else until the next timed routine, delayed tween or KeepAwake
  // deadline, at most `maxSeconds`; a routine waiting on a condition has it
  // checked every `pollSeconds` (`maxSeconds` when not given).
  static double IdleSeconds(double maxSeconds, double pollSeconds = -1);
  // Renders into `renderer` when a redraw was asked for or the frame differs
  // from the last one drawn; true when it drew (the caller presents).
  // With `expectChange` (something moves) it draws at once and compares the
  // fingerprint as it goes; a frame that came out the same is not presented.
  static bool DrawIfChanged(Renderer& renderer, bool expectChange = false);
  static uint64_t FramesDrawn();
  // Texture bytes of the picture behind an open popup (see CachedBackdrop).
  static size_t BackdropBytes();
  // Texture bytes of the kept last frame (see ScreenPicture).
  static size_t ScreenPictureBytes();
  // Parts of it drawn again in the last frame it was used for (0: none changed, or drawn whole).
  static size_t ScreenPictureParts();
  // `g` drew something behind a popup's dim in the last frame.
  static bool BehindBackdrop(const GameObject* g);

  static const std::vector<std::unique_ptr<GameObject>>& Objects();
  static void Register(std::unique_ptr<GameObject> obj);
  // Something that decides which components are active, or their order, has
  // changed (activation, enabling, parent, sibling order, creation,
  // destruction): the active list is collected again before it is next used.
  static void HierarchyChanged();
  // Counts those changes: what is derived from the hierarchy (which objects
  // are active, what raycasts can hit) is kept while it stays the same.
  static uint64_t HierarchyGeneration();
  static void DestroyMarked();
  // Objects not marked to survive scene loads are destroyed now.
  static void DestroySceneObjects();
  // Called after each frame's Update, before routines (keyboard state etc.).
  static std::vector<std::function<void()>>& FrameEndHooks();

  template <class T>
  static T* Find() {
    for (auto& o : Objects()) {
      if (o->isDestroyed()) continue;
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

 private:
  static void StartNew(const std::vector<Component*>& comps);
};

template <class T>
T* FindObjectOfType() {
  return Engine::Find<T>();
}

class Screen {
 public:
  static int width();
  static int height();
};
