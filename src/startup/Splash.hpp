#pragma once
#include <string>

#include "engine/object.hpp"

class Text;
class Image;

// The loading screen of the splash scene: version, animated "loading" text,
// the progress bar, the optional app-open advert, then the game scene.
class Splash : public Component {
 public:
  static constexpr int kGameScene = 1;
  static constexpr const char* FIRSTOPEN = "FIRSTOPEN";
  static inline Splash* Instance = nullptr;

  Text* textVersion = nullptr;
  Image* fillLoading = nullptr;
  Text* textLoading = nullptr;
  std::string strLoading;

  // Editor values (set by the scene builder).
  float timeWaitFirst = 2.f;      // before the bar moves and the advert decision
  float timeFillHalf = 2.5f;      // bar to one half
  float timeFillRest = 0.5f;      // then to full
  float timeDot = 0.4f;           // dot animation step
  float timeLoadStartAppFallback = 5.f;  // when time_load_startapp is negative or too long
  float timeLoadStartAppMax = 60.f;      // the splash never waits longer for the app-open advert

  void Awake() override;
  void OnDestroy() override;

  void LoadGame();   // starts CoLoadGame
  // The wait before the app-open advert for a remote `time_load_startapp`:
  // the fallback when negative, or (with a log line) when beyond the most.
  float StartAppWait(int remoteSeconds) const;
  void LoadScene();  // the game scene
  Routine CoLoadGame();

  bool IsLoading() const { return loadStarted_; }

 private:
  bool loadStarted_ = false;
  bool sceneRequested_ = false;
};
