#pragma once
#include <string>

#include "engine/object.hpp"

class Text;

// The hidden test panel: a keypad for the pass code. The code is a secret of
// the installation ("cheat_pass_code" in <data>/secrets.json or the
// TINTLOOP_CHEAT_PASS_CODE variable); with none, every code is refused.
class CheatManager : public Component {
 public:
  static inline CheatManager* Instance = nullptr;
  static constexpr const char* kPassSecret = "cheat_pass_code";
  static constexpr const char* kPassEnv = "TINTLOOP_CHEAT_PASS_CODE";
  static constexpr int kDisplayLength = 8;
  static constexpr int kDiamondGift = 100000;

  // The display: the code typed so far, each character but the newest as a
  // dot, the newest shown as itself for `revealSeconds` (a pass code is never
  // left readable on screen).
  Text* textPass = nullptr;
  float revealSeconds = 1.f;
  std::string myPass;
  bool isCheatActive = false;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The keypad: a key types one character while the display has room.
  void TypeKey(const std::string& value);
  void OnClickBackspace();
  void OnClickOK();
  void OnClickClose();  // leaves without a code

  const std::string& typed() const { return typed_; }

 private:
  void ShowTyped();
  std::string typed_;
  float revealLeft_ = 0;  // seconds the newest character stays readable
};
