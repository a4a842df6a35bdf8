#pragma once
#include <functional>
#include <string>

#include "engine/object.hpp"

class Text;

// The "loading..." dots on any text it is attached to: every `timeDot`
// seconds one more dot, up to three, then none again.
class TextLoading : public Component {
 public:
  Text* textLoading = nullptr;  // the Text on this object when left empty
  std::string strLoading;       // the text without dots, taken at creation
  float timeDot = 0.4f;

  void Awake() override;
  void OnEnable() override;

  // The text after one step from `current`: `bare` followed by
  // (length difference + 1) mod 4 dots.
  static std::string NextDots(const std::string& current, const std::string& bare);
  // Steps `text` forever; ends with the routine's owner. While `hidden`
  // says the text is covered the dots wait, so nobody redraws for them.
  static Routine CoDots(Text* text, const std::string* bare, const float* interval,
                        std::function<bool()> hidden = nullptr);

 private:
  Routine CoLoading();
};
