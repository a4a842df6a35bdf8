#pragma once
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
};

// The frame loop and the registry of live objects.
class Engine {
 public:
  // One frame of `dt` real seconds: dispatcher, input, Start/Update, routines,
  // tweens, destruction, scene loads, settings flush.
  static void Tick(double dt);
  static void Render(Renderer& renderer);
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

  static const std::vector<std::unique_ptr<GameObject>>& Objects();
  static void Register(std::unique_ptr<GameObject> obj);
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
