#pragma once
#include <functional>
#include <string>

#include "engine/object.hpp"
#include "engine/pool.hpp"

class Text;

// The persistent service object: the cover shown for a second before an
// advert, delayed actions, a second floating text and the system toast.
// It draws on its own canvas above the game screens and below the adverts.
class DeviReruvud : public Component {
 public:
  static inline DeviReruvud* Instance = nullptr;
  static constexpr int kUiOrder = 20000;

  GameObject* popupAdLoading = nullptr;  // full-screen "loading advert" cover
  Prefab prefabCheat;                    // template of the cheat panel, set by the screens
  Text* tempText = nullptr;              // the floating text, outlined

  // The live instance, else one made now on a new persistent object.
  static DeviReruvud* Ensure();

  void Awake() override;
  void OnDestroy() override;

  // Runs `action` after `delay` seconds of game time.
  void DelayDoAction(float delay, std::function<void()> action);
  // Pops `st` on the floating text and fades it out after 1.5 s.
  void ShowText(const std::string& st);
  // A short system toast.
  void ShowMessage(const std::string& msg);

 private:
  Routine CoDelayDoAction(float delay, std::function<void()> action);
  void Build();
};
