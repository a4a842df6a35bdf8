#include "engine/box_collider.hpp"
#include "engine/camera.hpp"
#include "ui_test_util.hpp"

namespace {
class Touchable : public Component {
 public:
  int touches = 0;
  void OnMouseDown() override { ++touches; }
};

class InputTest : public UITest {
 protected:
  // A world object covering the whole view.
  Touchable* MakeWorld() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>();
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<BoxCollider>()->size = {1000, 1000, 1000};
    return box->AddComponent<Touchable>();
  }
  Button* MakeButton(GameObject* parent, const std::string& name, Vec2 pos, int* clicks) {
    GameObject* g = UI::CreateButton(parent, name, "OK", AnchorPreset::MiddleCenter, pos, {300, 120});
    Button* b = g->GetComponent<Button>();
    b->AddListener([clicks] { ++*clicks; });
    return b;
  }
};

TEST_F(InputTest, PickFindsTheTopmostTarget) {
  GameObject* low = UI::CreatePanel(canvas, "Low", AnchorPreset::MiddleCenter, {0, 0}, {600, 600}, {1, 0, 0, 1});
  GameObject* high = UI::CreatePanel(canvas, "High", AnchorPreset::MiddleCenter, {0, 0}, {300, 300}, {0, 1, 0, 1});
  UI::CreateText(high, "Label", "hi", AnchorPreset::StretchAll, {0, 0}, {0, 0});  // text lets taps through
  const Vec2 centre{540, 960}, edge{540 - 250, 960};
  EXPECT_EQ(UIRaycaster::Pick(centre), high);
  EXPECT_EQ(UIRaycaster::Pick(edge), low);
  EXPECT_EQ(UIRaycaster::Pick({10, 10}), nullptr);

  // A later root with a higher uiOrder is on top of everything in the first canvas.
  GameObject* popupCanvas = UI::CreateCanvas("Popups", 10);
  GameObject* popup = UI::CreatePanel(popupCanvas, "Popup", AnchorPreset::MiddleCenter, {0, 0}, {700, 100}, {});
  EXPECT_EQ(UIRaycaster::Pick(centre), popup);
  popupCanvas->uiOrder = -1;  // now drawn first, so underneath
  EXPECT_EQ(UIRaycaster::Pick(centre), high);

  // Inactive and non-target elements are skipped; a group that does not block lets taps through.
  high->SetActive(false);
  EXPECT_EQ(UIRaycaster::Pick(centre), low);
  low->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(UIRaycaster::Pick(centre), popup);
  popupCanvas->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(UIRaycaster::Pick(centre), nullptr);
  EXPECT_FALSE(UIRaycaster::IsPointerOverUI(centre));
  // ...unless a group below starts afresh.
  auto* own = popup->AddComponent<CanvasGroup>();
  own->ignoreParentGroups = true;
  EXPECT_EQ(UIRaycaster::Pick(centre), popup);
  EXPECT_TRUE(CanvasGroup::BlocksRaycastsFor(popup));
}

// Picks remember the UI between hierarchy changes: each change made after a
// pick (sibling order, a new parent, destruction, a new graphic, a scroll
// list's clip) must show in the next one.
TEST_F(InputTest, PickFollowsHierarchyChangesAfterAnEarlierPick) {
  GameObject* a = UI::CreatePanel(canvas, "A", AnchorPreset::MiddleCenter, {0, 0}, {400, 400}, {1, 0, 0, 1});
  GameObject* b = UI::CreatePanel(canvas, "B", AnchorPreset::MiddleCenter, {0, 0}, {400, 400}, {0, 1, 0, 1});
  const Vec2 centre{540, 960};
  EXPECT_EQ(UIRaycaster::Pick(centre), b);
  a->transform.SetAsLastSibling();
  EXPECT_EQ(UIRaycaster::Pick(centre), a);
  GameObject* bare = UI::CreateText(canvas, "Bare", "", AnchorPreset::MiddleCenter, {0, 0}, {400, 400});
  bare->GetComponent<Graphic>()->raycastTarget = false;
  EXPECT_EQ(UIRaycaster::Pick(centre), a);
  bare->GetComponent<Graphic>()->raycastTarget = true;
  EXPECT_EQ(UIRaycaster::Pick(centre), bare) << "a switch read at each pick";
  GameObject::Destroy(bare);
  Frames();
  EXPECT_EQ(UIRaycaster::Pick(centre), a);
  b->transform.SetParent(&a->transform);
  EXPECT_EQ(UIRaycaster::Pick(centre), b) << "now drawn after its new parent";
  // A scroll list clips what lies in it to its own rectangle.
  GameObject* list = UI::CreateScrollList(canvas, "List", AnchorPreset::MiddleCenter, {0, 0}, {200, 200}, 100);
  GameObject* item = UI::CreatePanel(list, "Item", AnchorPreset::MiddleCenter, {0, 0}, {800, 800}, {0, 0, 1, 1});
  const Vec2 outside{540 + 150, 960};
  EXPECT_EQ(UIRaycaster::Pick(outside), b) << "outside the list, the item is clipped away";
  list->GetComponent<ScrollList>()->SetEnabled(false);
  EXPECT_EQ(UIRaycaster::Pick(outside), item);
}

TEST_F(InputTest, AnOverlayKeepsTapsFromTheWorld) {
  Touchable* world = MakeWorld();
  Frames();
  Tap({540, 960});
  EXPECT_EQ(world->touches, 1) << "no UI under the pointer: the world gets it";

  GameObject* overlay = UI::CreateOverlay(canvas, "Overlay");
  ASSERT_TRUE(Input::uiHandler);
  EXPECT_TRUE(Input::uiHandler(Ev(InputEvent::Kind::PointerDown, {540, 960})));
  Input::uiHandler(Ev(InputEvent::Kind::PointerUp, {540, 960}));
  Tap({540, 960});
  EXPECT_EQ(world->touches, 1);

  // A dim with blocksRaycasts off is only a look.
  overlay->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Tap({540, 960});
  EXPECT_EQ(world->touches, 2);
}

TEST_F(InputTest, ButtonClicksOnReleaseInsideOnly) {
  int clicks = 0;
  Button* b = MakeButton(canvas, "ButtonOk", {0, 0}, &clicks);
  auto* rt = b->gameObject->GetComponent<RectTransform>();
  const Vec2 c{540, 960};

  Down(c);
  EXPECT_EQ(clicks, 0) << "nothing fires on the way down";
  EXPECT_TRUE(b->IsPressed());
  EXPECT_FLOAT_EQ(rt->feedbackScale, b->pressedScale) << "held look within the same frame";
  Up(c);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(rt->feedbackScale, 1);

  // Pressed, dragged off and released outside: no click; the held look follows the pointer.
  Down(c);
  Move({c.x + 400, c.y});
  EXPECT_FLOAT_EQ(rt->feedbackScale, 1);
  Up({c.x + 400, c.y});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->IsPressed());

  // Off and back on before releasing still clicks.
  Down(c);
  Move({c.x + 400, c.y});
  Move(c);
  Up(c);
  EXPECT_EQ(clicks, 2);

  // A press that starts elsewhere and ends on the button is no click either.
  Down({100, 100});
  Up(c);
  EXPECT_EQ(clicks, 2);
}

TEST_F(InputTest, NonInteractableButtonsDoNothingButStillBlock) {
  Touchable* world = MakeWorld();
  int clicks = 0;
  Button* b = MakeButton(canvas, "ButtonOk", {0, 0}, &clicks);
  Frames();
  const Vec2 c{540, 960};

  b->interactable = false;
  Tap(c);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(world->touches, 0);
  Frames();
  EXPECT_EQ(b->gameObject->GetComponent<Image>()->tint, b->disabledTint);

  b->interactable = true;
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap(c);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(world->touches, 0);

  group->interactable = true;
  Frames();
  EXPECT_EQ(b->gameObject->GetComponent<Image>()->tint, (Color{1, 1, 1, 1}));
  Tap(c);
  EXPECT_EQ(clicks, 1);

  // Turned off between press and release: the release does nothing.
  Down(c);
  b->interactable = false;
  Up(c);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, IsClickableChecksEverythingAPlayerWouldSee) {
  int clicks = 0;
  GameObject* screen = UI::CreateRect(canvas, "Screen", AnchorPreset::StretchAll, {0, 0}, {0, 0});
  Button* b = MakeButton(screen, "ButtonOk", {0, 200}, &clicks);
  GameObject* g = b->gameObject;
  EXPECT_TRUE(Button::IsClickable(g));

  b->interactable = false;
  EXPECT_FALSE(Button::IsClickable(g));
  b->interactable = true;

  screen->SetActive(false);
  EXPECT_FALSE(Button::IsClickable(g));
  screen->SetActive(true);

  auto* group = screen->AddComponent<CanvasGroup>();
  group->interactable = false;
  EXPECT_FALSE(Button::IsClickable(g));
  group->interactable = true;

  // Covered at its centre by a later panel.
  GameObject* cover = UI::CreatePanel(canvas, "Cover", AnchorPreset::MiddleCenter, {0, 200}, {50, 50}, {});
  EXPECT_FALSE(Button::IsClickable(g));
  cover->GetComponent<Image>()->raycastTarget = false;
  EXPECT_TRUE(Button::IsClickable(g));

  // Its own label counts as the button.
  g->FindChild("Text")->GetComponent<Text>()->raycastTarget = true;
  EXPECT_TRUE(Button::IsClickable(g));

  // Off screen entirely.
  g->GetComponent<RectTransform>()->anchoredPosition = {0, 3000};
  EXPECT_FALSE(Button::IsClickable(g));
  EXPECT_FALSE(Button::IsClickable(nullptr));
}

TEST_F(InputTest, ClickHandlersMayDestroyTheirButton) {
  int clicks = 0;
  Button* b = MakeButton(canvas, "ButtonClose", {0, 0}, &clicks);
  GameObject* g = b->gameObject;
  b->AddListener([g] { GameObject::Destroy(g); });
  Tap({540, 960});
  Frames();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(GameObject::FindAny("ButtonClose"), nullptr);
  Tap({540, 960});  // nothing left to press; must not touch the dead button
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ButtonDestroyedWhileHeldIsForgotten) {
  int clicks = 0;
  Button* b = MakeButton(canvas, "ButtonOk", {0, 0}, &clicks);
  Down({540, 960});
  EXPECT_EQ(UIRaycaster::PressedButton(), b);
  GameObject::Destroy(b->gameObject);
  Frames();
  EXPECT_EQ(UIRaycaster::PressedButton(), nullptr);
  Up({540, 960});
  EXPECT_EQ(clicks, 0);
}
}  // namespace
