/*
 * Animates trailing dots by working out the next text from the length of the current one, so no
 * step counter is kept.
 */
#include "startup/TextLoading.hpp"

#include "engine/ui/text.hpp"

std::string TextLoading::NextDots(const std::string& current, const std::string& bare) {
  const long diff = static_cast<long>(current.size()) - static_cast<long>(bare.size()) + 1;
  // From "Hi.." with bare "Hi", diff is 3, giving three dots; from "Hi..." it is 4, giving none.
  // Adding 4 keeps the result non-negative when the current text is shorter than the bare one.
  const long dots = ((diff % 4) + 4) % 4;
  return bare + std::string(static_cast<size_t>(dots), '.');
}

// bare and interval are read again at each step, so both must outlive the routine.
Routine TextLoading::CoDots(Text* text, const std::string* bare, const float* interval,
                            std::function<bool()> hidden) {
  while (true) {
    co_await WaitForSeconds{*interval};
    if (hidden && hidden()) {
      auto uncovered = [&hidden] { return !hidden(); };
      co_await WaitUntil{uncovered};
    }
    if (text) text->text = NextDots(text->text, *bare);
  }
}

void TextLoading::Awake() {
  if (!textLoading) textLoading = gameObject->GetComponent<Text>();
  if (textLoading) strLoading = textLoading->text;
}

void TextLoading::OnEnable() {
  if (!textLoading) return;
  textLoading->text = strLoading;
  StartCoroutine(CoLoading());
}

Routine TextLoading::CoLoading() { co_await CoDots(textLoading, &strLoading, &timeDot); }
