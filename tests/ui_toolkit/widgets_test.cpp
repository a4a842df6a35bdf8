/*
 * Exercises input fields, animators, UI tweens and focus order through the public widget calls,
 * with input and time supplied by the fixture. Tests change a widget, tick enough 0.02 s frames to
 * pass the tween lengths involved, and compare the outcome. Input focus, the active tweens and the
 * key typing switch are static state, so a test that changes the switch has to put it back.
 */
#include "ui_test_util.hpp"
#include "engine/ui/ui_focus.hpp"

namespace {
class WidgetsTest : public UITest {
 protected:
  // Sends the key event alone; the tests tick a frame after it before they look at the result.
  static void Key(const char* name) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = name;
    Engine::HandleInput(e);
  }
};

TEST_F(WidgetsTest, InputFieldTypingLimitAndEvents) {
  // The last argument is the length limit of four that the checks below rely on.
  GameObject* g = UI::CreateInputField(canvas, "InputPassCode", "Code", AnchorPreset::MiddleCenter, {0, 0},
                                       {600, 100}, 40, 4);
  auto* field = g->GetComponent<InputField>();
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  Frames();
  EXPECT_TRUE(field->placeholder->gameObject->activeSelf());

  field->AppendText("x");
  EXPECT_EQ(field->text(), "") << "typing needs focus";
  // The field is centred on a 1080 x 1920 canvas and is 600 x 100, so it covers x 240 to 840 and y
  // 910 to 1010; this point is its middle.
  Tap({540, 960});
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(InputField::Focused(), field);
  EXPECT_FALSE(field->placeholder->gameObject->activeSelf());
  field->AppendText("ab");
  field->AppendText("é\n");  // two-byte character; the new line is dropped
  field->AppendText("cd");   // only one more fits
  // The limit counts characters, not bytes: this text is five bytes long yet exactly four
  // characters.
  EXPECT_EQ(field->text(), "abéc");
  // The rejected "x" left no entry, and an append reports once with the whole new text, not once
  // per character.
  EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abé", "abéc"}));
  // The shown text carries a caret bar while the field has focus; text() never includes it here,
  // so the two must be compared separately.
  EXPECT_EQ(field->textComponent->text, "abéc|");

  Key("Backspace");
  Frames();
  EXPECT_EQ(field->text(), "abé");
  field->Backspace();
  EXPECT_EQ(field->text(), "ab") << "removes the whole character";

  Tap({20, 20});  // elsewhere: the edit ends
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
  EXPECT_EQ(field->textComponent->text, "ab");

  field->SetTextWithoutNotify("wxyz!");
  EXPECT_EQ(field->text(), "wxyz");
  // Three appends and two backspaces make five; SetTextWithoutNotify adds none, though it still
  // cuts the text to the limit.
  EXPECT_EQ(changes.size(), 5u);
  field->SetText("");
  EXPECT_EQ(changes.back(), "");
  EXPECT_TRUE(field->placeholder->gameObject->activeSelf());
}

TEST_F(WidgetsTest, InputFieldReturnEndsEscapeRestores) {
  auto* field = UI::CreateInputField(canvas, "Name", "", AnchorPreset::MiddleCenter, {0, 0}, {600, 100})
                    ->GetComponent<InputField>();
  std::vector<std::string> ends;
  field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  field->SetText("old");
  Frames();
  field->ActivateInputField();
  field->AppendText("er");
  // Escape goes back to the text held when the field was activated, so the appended "er" is lost.
  Key("Escape");
  Frames();
  EXPECT_EQ(field->text(), "old");
  field->ActivateInputField();
  field->AppendText("!");
  Key("Return");
  Frames();
  // Escape also ends the edit and reports the restored text, which is why "old" comes before the
  // "old!" that Return confirms.
  EXPECT_EQ(ends, (std::vector<std::string>{"old", "old!"}));
  EXPECT_EQ(InputField::Focused(), nullptr);

  // Hidden while focused: the focus goes quietly.
  field->ActivateInputField();
  field->gameObject->SetActive(false);
  EXPECT_EQ(InputField::Focused(), nullptr);
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(WidgetsTest, InputFieldTypesFromKeyNames) {
  auto* field = UI::CreateInputField(canvas, "Name", "", AnchorPreset::MiddleCenter, {0, 0}, {600, 100})
                    ->GetComponent<InputField>();
  Frames();
  Key("K");
  Frames();
  EXPECT_EQ(field->text(), "") << "not focused";
  field->ActivateInputField();
  // Letters arrive as upper-case key names and are typed in lower case, named keys such as "Space"
  // and "Keypad 2" give their character, and "Left Shift" and "F1" give nothing, hence "k7 2".
  for (const char* k : {"K", "7", "Space", "Keypad 2", "Left Shift", "F1"}) {
    Key(k);
    Frames();
  }
  EXPECT_EQ(field->text(), "k7 2");
  InputField::typeFromKeyNames = false;  // the app forwards text input instead
  Key("Q");
  Frames();
  // The switch is static, so it is restored before the check; otherwise later tests would run with
  // key typing turned off.
  InputField::typeFromKeyNames = true;
  EXPECT_EQ(field->text(), "k7 2");
}

TEST_F(WidgetsTest, AnimatorPlaysNamedStates) {
  GameObject* g = UI::CreateRect(canvas, "ButtonReward", AnchorPreset::MiddleCenter, {0, 0}, {100, 100});
  auto* anim = g->AddComponent<Animator>();
  int shows = 0;
  // A state is a function run on Play. It may return the tween that makes up the state, or
  // nothing, as "Idle" does, which then acts at once.
  anim->AddState("ButtonRewardShow", [&] {
    ++shows;
    return DOScale(g->transform, 1.f, 1.f);
  });
  anim->AddState("ButtonRewardHide", [&] { return DOScale(g->transform, 0.f, 0.2f); });
  anim->AddState("Idle", [&] { g->transform.localScale = {1, 1, 1}; });

  g->transform.localScale = {0, 0, 0};
  EXPECT_TRUE(anim->Play("ButtonRewardShow"));
  EXPECT_EQ(anim->CurrentState(), "ButtonRewardShow");
  EXPECT_TRUE(anim->IsPlaying());
  Frames(10);
  EXPECT_TRUE(anim->Play("ButtonRewardHide"));  // the show tween stops where it is
  // The hide tween needs 0.2 s and gets 0.4 s. The show tween had run 0.2 s of its 1 s, so if it
  // were still alive it would be pulling the scale back up at this point.
  Frames(20);
  EXPECT_FLOAT_EQ(g->transform.localScale.x, 0);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_TRUE(anim->Play("Idle"));
  EXPECT_FLOAT_EQ(g->transform.localScale.x, 1);
  // An unknown name is refused and the current state stays what it was.
  EXPECT_FALSE(anim->Play("Missing"));
  EXPECT_EQ(anim->CurrentState(), "Idle");

  // Becoming active again plays the default state, which raises the count from the one earlier
  // Play to two.
  anim->defaultState = "ButtonRewardShow";
  g->SetActive(false);
  g->SetActive(true);
  EXPECT_EQ(shows, 2);
  EXPECT_EQ(anim->CurrentState(), "ButtonRewardShow");
}

// An endless tween a state starts once its own tween completes (the chest's
// rays after it opens) must not outlive the state: it would run, and keep the
// window loop awake, for the rest of the session.
TEST_F(WidgetsTest, AnimatorEndsTheFollowOnTweensOfItsState) {
  enum class End { Disabled, ParentHidden, OtherState };
  // The three ways a state can end are tried in turn: the component is disabled, an ancestor is
  // hidden, or another state takes over.
  for (End end : {End::Disabled, End::ParentHidden, End::OtherState}) {
    SCOPED_TRACE(static_cast<int>(end));
    GameObject* panel = UI::CreateRect(canvas, "panel", AnchorPreset::MiddleCenter, {0, 0}, {200, 200});
    GameObject* g = UI::CreateRect(panel, "chest", AnchorPreset::MiddleCenter, {0, 0}, {100, 100});
    auto* anim = g->AddComponent<Animator>();
    // Held by shared pointer because the tween callbacks keep using the value independently of
    // this scope.
    auto turn = std::make_shared<float>(0.f);
    anim->AddState("Open", [anim, g, turn] {
      return DOScale(g->transform, 1.2f, 0.1f).OnComplete([anim, turn] {
        // This tween is not the one the state function returned, so its target is what ties it to
        // the animator.
        Tweens::Progress(1.f, [turn](float t) { *turn = t; }).SetLoops(-1).SetTarget(anim);
      });
    });
    anim->AddState("Idle", [] {});
    anim->Play("Open");
    // Opening takes 0.1 s of these 0.2 s, which leaves time for the endless tween to start and
    // move.
    Frames(10);
    ASSERT_GT(*turn, 0.f) << "the follow-on tween runs";
    if (end == End::Disabled) anim->SetEnabled(false);
    if (end == End::ParentHidden) panel->SetActive(false);
    if (end == End::OtherState) anim->Play("Idle");
    const float at = *turn;
    Frames(5);
    EXPECT_EQ(*turn, at);
    // A negative answer means that no tween is waiting to move, so the loop may sleep.
    EXPECT_LT(Tweens::SecondsUntilMotion(), 0) << "nothing left to move";
    GameObject::Destroy(panel);
    Frames(1);
  }
}

TEST_F(WidgetsTest, UiTweensReachTheirEndsAndTargetTheirComponent) {
  GameObject* g = UI::CreatePanel(canvas, "Popup", AnchorPreset::MiddleCenter, {0, 0}, {100, 100}, {1, 1, 1, 1});
  auto* group = g->AddComponent<CanvasGroup>();
  auto* img = g->GetComponent<Image>();
  auto* rt = g->GetComponent<RectTransform>();
  auto* text = UI::CreateText(g, "T", "x", AnchorPreset::MiddleCenter, {0, 0}, {10, 10})->GetComponent<Text>();
  group->alpha = 0;
  DOFade(*group, 1, 0.2f);
  DOColor(*img, {1, 0, 0, 1}, 0.2f);
  DOFillAmount(*img, 0.5f, 0.2f);
  DOAnchorPos(*rt, {0, -300}, 0.2f);
  DOSizeDelta(*rt, {400, 200}, 0.2f);
  DOFade(*text, 0, 0.2f);
  // Twelve frames are 0.24 s, just past the 0.2 s of the tweens, so end values can be compared
  // exactly.
  Frames(12);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_EQ(img->color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(img->fillAmount, 0.5f);
  EXPECT_EQ(rt->anchoredPosition, (Vec2{0, -300}));
  EXPECT_EQ(rt->sizeDelta, (Vec2{400, 200}));
  EXPECT_FLOAT_EQ(text->color.a, 0);

  DOFade(*img, 0, 1);
  DOFade(*group, 0, 1);
  // The earlier tweens have finished, so the image has just its new fade left to kill, and the
  // fade of the group must survive that.
  EXPECT_EQ(Tweens::KillTweensOf(img), 1);
  EXPECT_EQ(Tweens::CountOf(group), 1);
  GameObject::Destroy(g);
  Frames();
  EXPECT_EQ(Tweens::ActiveCount(), 0) << "tweens die with their component";
}

TEST_F(WidgetsTest, PopupScalePopGrowsTheWholeSubtree) {
  GameObject* popup = UI::CreatePanel(canvas, "popupShop", AnchorPreset::MiddleCenter, {0, 0}, {800, 1000}, {});
  GameObject* close = UI::CreateButton(popup, "ButtonClose", "X", AnchorPreset::TopRight, {0, 0}, {100, 100});
  popup->transform.localScale = {0.9f, 0.9f, 1};
  DOScale(popup->transform, 1.f, 0.25f);
  // Taken before any frame has run, so the popup is still at 0.9 and its 100 wide button measures
  // 90.
  const Rect small = close->GetComponent<RectTransform>()->GetCanvasRect();
  EXPECT_NEAR(small.w, 90, 0.01f);
  Frames(15);
  // The 800 x 1000 popup centred on the canvas spans x 140 to 940 from y 460, so a 100 wide button
  // in its top right corner starts at x 840. The 15 frames are 0.3 s, past the 0.25 s tween.
  ExpectRect(close->GetComponent<RectTransform>()->GetCanvasRect(), {840, 460, 100, 100});
  EXPECT_TRUE(Button::IsClickable(close));
}
}  // namespace

// Tab's reading order: buttons that share a row in height go left to right
// even when their sizes differ, rows go from the top, and a button that is
// not navigable or has shrunk to nothing is no stop at all.
TEST_F(UITest, FocusStopsFollowReadingOrder) {
  auto button = [this](const char* name, Vec2 pos, Vec2 size) {
    return UI::CreateButton(canvas, name, "", AnchorPreset::TopLeft, pos, size, UI::SecondaryButton(), [] {});
  };
  // Row one: a short button on the right, a tall one starting a little lower on the left.
  button("short right", {700, 100}, {150, 84});
  button("tall left", {100, 135}, {110, 110});
  button("below", {400, 400}, {200, 100});
  button("hidden tap area", {400, 700}, {200, 100})->GetComponent<Button>()->navigable = false;
  button("shrunk", {700, 700}, {0, 0});
  Frames();
  std::vector<std::string> names;
  for (Button* b : UIFocus::Candidates()) names.push_back(b->gameObject->name);
  // The two buttons left out, one not navigable and one of zero size, would otherwise come after
  // "below".
  EXPECT_EQ(names, (std::vector<std::string>{"tall left", "short right", "below"}));
}
