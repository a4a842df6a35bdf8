/*
 * Keeps a single service object alive across scenes and runs its messages and delayed actions.
 * Ensure finds or makes that object; Awake claims the role and builds whatever canvas parts are
 * absent, or destroys a newcomer. ShowText then drives the text Build supplied entirely by tweens,
 * while delayed actions run as coroutines on this component.
 */
#include "ui/DeviReruvud.hpp"

#include "engine/engine.hpp"
#include "engine/tween.hpp"
#include "engine/ui/message_slot.hpp"
#include "engine/ui/ui.hpp"
#include "sdk/DeviceServices.hpp"
#include "ui/CanvasScalerMatch.hpp"
#include "ui/MessagePlacement.hpp"

namespace {
constexpr float kTextPopScale = 1.1f;
constexpr float kTextPopIn = 0.05f;
constexpr float kTextPopOut = 0.2f;
constexpr float kTextHold = 1.5f;
constexpr float kTextFade = 0.5f;
const Color kClearWhite{1, 1, 1, 0};
constexpr Vec2 kTextHome{0, -200};  // where the text is wanted, from the canvas centre
}  // namespace

DeviReruvud* DeviReruvud::Ensure() {
  if (Instance) return Instance;
  if (auto* found = FindObjectOfType<DeviReruvud>()) {
    // Registered ahead of its Awake, the found object still passes the check there, since Instance
    // is then itself, and goes on to Build.
    Instance = found;
    return found;
  }
  GameObject* go = UI::CreateCanvas("DeviReruvud", kUiOrder);
  go->AddComponent<DeviReruvud>();
  // Awake fills Instance, so this relies on AddComponent having run it.
  return Instance;
}

void DeviReruvud::Awake() {
  if (Instance && Instance != this) {
    // The first service object keeps serving; a copy in a later scene goes.
    GameObject::Destroy(gameObject);
    return;
  }
  Instance = this;
  GameObject::DontDestroyOnLoad(gameObject);
  Build();
}

void DeviReruvud::OnDestroy() {
  // A rejected copy is destroyed too and must not clear the pointer to the one still serving.
  if (Instance == this) Instance = nullptr;
}

void DeviReruvud::Build() {
  // Each part is made only where it is absent, so an object that already has its canvas, cover or
  // text keeps them.
  if (!Canvas::Of(gameObject)) {
    gameObject->uiOrder = kUiOrder;
    RectTransform::Ensure(gameObject)->Set(AnchorPreset::StretchAll, {0, 0}, {0, 0});
    gameObject->AddComponent<CanvasScaler>();
    gameObject->AddComponent<Canvas>();
  }
  if (!gameObject->GetComponent<CanvasScalerMatch>()) CanvasScalerMatch::Attach(gameObject);
  if (!popupAdLoading) {
    popupAdLoading = UI::CreateOverlay(gameObject, "popupAdLoading");
    GameObject* panel = UI::CreatePanel(popupAdLoading, "Panel", AnchorPreset::MiddleCenter, {0, 0}, {640, 240},
                                        Color{1, 1, 1, 0.96f}, 40);
    panel->GetComponent<Image>()->SetShadow({0, 10}, Color{0, 0, 0, 0.25f}, 20);
    UI::CreateText(panel, "Text", "Loading ad\u2026", AnchorPreset::StretchAll, {0, 0}, {0, 0}, 48,
                   Color::Hex(0x2B2F3A), TextAlign::Center, true);
    popupAdLoading->SetActive(false);
  }
  if (!tempText) {
    GameObject* t = UI::CreateText(gameObject, "tempText", "", AnchorPreset::MiddleCenter, kTextHome, {1000, 160}, 64,
                                   kClearWhite, TextAlign::Center, true);
    tempText = t->GetComponent<Text>();
    tempText->outlineColor = kClearWhite;
    tempText->outlineWidth = 4;
  }
}

void DeviReruvud::DelayDoAction(float delay, std::function<void()> action) {
  StartCoroutine(CoDelayDoAction(delay, std::move(action)));
}

// The action is taken by value so that the coroutine owns it across the wait; a reference could
// outlive the caller's function.
Routine DeviReruvud::CoDelayDoAction(float delay, std::function<void()> action) {
  co_await WaitForSeconds{delay};
  if (action) action();
}

void DeviReruvud::ShowText(const std::string& st) {
  if (!tempText) return;
  Text* text = tempText;
  Transform& tf = text->transform();
  // An earlier message's fade or pop would otherwise go on changing the colours and scale set
  // below.
  Tweens::KillTweensOf(text);
  Tweens::KillTweensOf(&tf);
  text->gameObject->SetActive(true);
  tf.localEulerAngles = {0, 0, 0};
  tf.localScale = {1, 1, 1};
  text->color = Color{1, 1, 1, 1};
  text->outlineColor = Color{0, 0, 0, 1};
  text->text = st;
  // One message at a time: this one takes the place of any other, near its
  // own spot but clear of what the player needs.
  auto token = std::make_shared<MessageSlot::Token>(0);
  *token = MessageSlot::Claim([text] {
    Tweens::KillTweensOf(text);
    text->color = kClearWhite;
    text->outlineColor = kClearWhite;
  });
  // Place moves the text relative to where it stands, so without this reset each message would
  // start from the last one's spot.
  if (auto* rt = RectTransform::Of(text->gameObject)) rt->anchoredPosition = kTextHome;
  MessagePlacement::Place(text->gameObject, 0);

  Transform* ptf = &tf;
  DOScale(tf, Vec3{kTextPopScale, kTextPopScale, 1}, kTextPopIn)
      .SetEase(Ease::InCubic)
      .OnComplete([ptf] { DOScale(*ptf, Vec3{1, 1, 1}, kTextPopOut); });
  // The pop is over after 0.25 s, the fade starts at 1.5 s and the text is gone at 2 s.
  DOColor(*text, kClearWhite, kTextFade).SetDelay(kTextHold);
  // The outline has a colour of its own and fades alongside; SetTarget ties this tween to the text
  // so KillTweensOf(text) reaches it.
  Tweens::To<Color>([text] { return text->outlineColor; }, [text](Color c) { text->outlineColor = c; }, kClearWhite,
                    kTextFade)
      .SetDelay(kTextHold)
      .SetTarget(text)
      .OnComplete([token] { MessageSlot::Release(*token); });
}

void DeviReruvud::ShowMessage(const std::string& msg) { DeviceServices::ShowToast(msg); }
