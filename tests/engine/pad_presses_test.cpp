#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input_actions.hpp"
#include "engine/pad_presses.hpp"

namespace {
// One thing a controller reports: the stick on an axis ('x', 'y') or a button
// going down ('d') or up ('u').
struct Report {
  char what;
  float value = 0;
  const char* button = nullptr;
};
Report X(float v) { return {'x', v}; }
Report Y(float v) { return {'y', v}; }
Report Down(const char* b) { return {'d', 0, b}; }
Report Up(const char* b) { return {'u', 0, b}; }

std::vector<std::string> Play(const std::vector<Report>& reports) {
  PadPresses pad;
  std::vector<InputEvent> out;
  for (const auto& r : reports) {
    if (r.what == 'x') pad.StickX(r.value, out);
    if (r.what == 'y') pad.StickY(r.value, out);
    if (r.what == 'd' || r.what == 'u') pad.Button(r.button, r.what == 'd', out);
  }
  std::vector<std::string> names;
  for (const auto& e : out) {
    EXPECT_EQ(e.kind, InputEvent::Kind::PadButton);
    names.push_back(e.key);
  }
  return names;
}

TEST(PadPresses, StickAndButtonsPressOncePerPush) {
  using V = std::vector<std::string>;
  const float press = PadPresses::kPressAt, release = PadPresses::kReleaseAt;
  struct Case {
    const char* what;
    std::vector<Report> reports;
    V presses;
  };
  const Case cases[] = {
      {"a push presses once however long it is held", {X(0.9f), X(1.f), X(0.95f)}, {"DPadRight"}},
      {"the threshold itself presses", {X(press)}, {"DPadRight"}},
      {"wobble in the dead zone presses nothing", {X(0.1f), X(-0.2f), X(release), Y(-release)}, {}},
      {"half a push from rest is not enough", {X(0.4f), Y(-0.4f)}, {}},
      {"easing off but not letting go does not press again", {X(0.9f), X(0.3f), X(0.9f)}, {"DPadRight"}},
      {"back in the dead zone, the next push presses", {X(0.9f), X(0.2f), X(0.9f)}, {"DPadRight", "DPadRight"}},
      {"a flick across presses both ways", {X(0.9f), X(-0.9f)}, {"DPadRight", "DPadLeft"}},
      {"up and down are the other axis", {Y(-1.f), Y(0.f), Y(1.f)}, {"DPadUp", "DPadDown"}},
      {"the axes are apart", {X(0.9f), Y(0.9f), X(0.9f)}, {"DPadRight", "DPadDown"}},
      {"a held button does not repeat", {Down("A"), Down("A"), Down("A")}, {"A"}},
      {"let go and pressed again, it presses again", {Down("A"), Up("A"), Down("A")}, {"A", "A"}},
      {"other buttons press while one is held", {Down("A"), Down("B"), Up("B"), Down("B")}, {"A", "B", "B"}},
      {"a release alone presses nothing", {Up("X")}, {}},
      {"a button without a name is ignored", {Down(nullptr), Down("Y")}, {"Y"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Play(c.reports), c.presses) << c.what;
}
}  // namespace
