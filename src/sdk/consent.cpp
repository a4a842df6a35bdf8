#include "sdk/consent.hpp"

#include "engine/dispatcher.hpp"
#include "engine/draw.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/ui/ui.hpp"
#include "sdk/DeviceServices.hpp"

namespace sdk {

const char* ToText(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "unknown";
    case ConsentStatus::Required: return "required";
    case ConsentStatus::NotRequired: return "not_required";
    case ConsentStatus::Obtained: return "obtained";
  }
  return "unknown";
}

namespace {
const Color kInk = Color::Hex(0x2B2F3A);
const Color kSoft = Color::Hex(0x5C6373);
const Color kBlue = Color::Hex(0x3D8BFD);

// A small shield with a tick: the usual mark of a privacy prompt.
void DrawShield(Renderer& r, Rect rc, float a) {
  Vec2 c = rc.Center();
  float w = rc.w * 0.5f, h = rc.h * 0.5f;
  Draw::Ellipse(r, c, {w, h}, Color::Hex(0xE6F0FF, a), 48);
  Draw::ConvexPolygon(r,
                      {{c.x, c.y - h * 0.66f}, {c.x + w * 0.5f, c.y - h * 0.48f}, {c.x + w * 0.46f, c.y + h * 0.1f},
                       {c.x, c.y + h * 0.62f}, {c.x - w * 0.46f, c.y + h * 0.1f}, {c.x - w * 0.5f, c.y - h * 0.48f}},
                      Color::Hex(0x3D8BFD, a));
  float t = w * 0.11f;
  Vec2 p0{c.x - w * 0.22f, c.y - h * 0.02f}, p1{c.x - w * 0.05f, c.y + h * 0.17f}, p2{c.x + w * 0.24f, c.y - h * 0.22f};
  Draw::Line(r, p0, p1, t, Color{1, 1, 1, a});
  Draw::Line(r, p1, p2, t, Color{1, 1, 1, a});
}
}  // namespace

// A form still on screen stays inert: its buttons check `alive_`.
LocalConsent::~LocalConsent() { *alive_ = false; }

std::optional<bool> LocalConsent::StoredDecision() const {
  if (!PlayerPrefs::HasKey(kDecisionKey)) return std::nullopt;
  const std::string v = PlayerPrefs::GetString(kDecisionKey);
  if (v == "granted") return true;
  if (v == "denied") return false;
  Debug::LogWarning("Consent: stored decision '" + v + "' is not understood; asking again");
  return std::nullopt;
}

void LocalConsent::Update(const ConsentRequestParameters&, Done onDone) {
  std::optional<FormError> error;
  if (updateError_) error = FormError{1, *updateError_};
  else if (!DeviceServices::InternetReachable()) error = FormError{2, "Consent information could not be updated: no network"};
  if (!error) {
    if (!regionRequires_) status_ = ConsentStatus::NotRequired;
    else status_ = StoredDecision() ? ConsentStatus::Obtained : ConsentStatus::Required;
  }
  Dispatcher::Post([alive = alive_, onDone = std::move(onDone), error] {
    if (*alive && onDone) onDone(error);
  });
}

bool LocalConsent::CanRequestAds() const {
  if (status_ == ConsentStatus::NotRequired) return true;
  auto decision = StoredDecision();
  return decision && *decision;
}

void LocalConsent::LoadAndShowConsentFormIfRequired(Done onDismissed) {
  if (status_ != ConsentStatus::Required || formError_) {
    std::optional<FormError> error;
    if (status_ == ConsentStatus::Required) error = FormError{3, *formError_};
    Dispatcher::Post([alive = alive_, cb = std::move(onDismissed), error] {
      if (*alive && cb) cb(error);
    });
    return;
  }
  onDismissed_ = std::move(onDismissed);
  BuildForm();
}

bool LocalConsent::IsFormShowing() const { return GameObject::FindAny(kRootName) != nullptr; }

bool LocalConsent::Answer(bool consent) {
  if (!IsFormShowing()) return false;
  PlayerPrefs::SetString(kDecisionKey, consent ? "granted" : "denied");
  status_ = ConsentStatus::Obtained;
  Debug::Log(std::string("Consent: the player chose ") + (consent ? "personalised" : "non-personalised") + " adverts");
  CloseForm();
  auto cb = std::move(onDismissed_);
  onDismissed_ = nullptr;
  if (cb) cb(std::nullopt);
  return true;
}

void LocalConsent::Reset() {
  PlayerPrefs::DeleteKey(kDecisionKey);
  status_ = ConsentStatus::Unknown;
}

void LocalConsent::CloseForm() {
  if (GameObject* g = GameObject::FindAny(kRootName)) GameObject::Destroy(g);
}

void LocalConsent::BuildForm() {
  CloseForm();
  GameObject* root = UI::CreateCanvas(kRootName, kUiOrder);
  GameObject::DontDestroyOnLoad(root);
  UI::CreateOverlay(root, "dim", Color{0.05f, 0.07f, 0.12f, 0.55f});
  GameObject* sheet = UI::CreatePanel(root, "sheet", AnchorPreset::BottomStretch, {0, 40}, {-64, 1240}, Color{1, 1, 1, 0.98f}, 48);
  if (auto* img = sheet->GetComponent<Image>()) img->SetShadow({0, -10}, Color{0, 0, 0, 0.25f}, 24);

  UI::CreateSprite(sheet, "icon", AnchorPreset::TopCenter, {0, 70}, {170, 170}, DrawShield);
  UI::CreateText(sheet, "title", "We value your privacy", AnchorPreset::TopCenter, {0, 270}, {900, 90}, 64, kInk,
                 TextAlign::Center, true);
  UI::CreateText(sheet, "body",
                 "Tintloop and our advertising partners use data from this device, such as its advertising "
                 "identifier, to show you personalised adverts and to measure how they perform.",
                 AnchorPreset::TopCenter, {0, 380}, {880, 220}, 36, kSoft, TextAlign::Center);
  UI::CreateText(sheet, "body2",
                 "Choose \"Do not consent\" to see adverts that are not based on your data. Either way, every "
                 "level stays free to play.",
                 AnchorPreset::TopCenter, {0, 600}, {880, 160}, 32, kSoft, TextAlign::Center);
  UI::CreateText(sheet, "partners", "Learn more about how we and our partners use your data", AnchorPreset::TopCenter,
                 {0, 770}, {880, 60}, 28, kBlue, TextAlign::Center);

  auto* self = this;
  auto alive = alive_;
  UI::ButtonStyle primary = UI::PrimaryButton();
  primary.fill = kBlue;
  UI::CreateButton(sheet, kAcceptButton, "Consent", AnchorPreset::BottomCenter, {0, -230}, {820, 130}, primary,
                   [self, alive] {
                     if (*alive) self->Answer(true);
                   });
  UI::CreateButton(sheet, kDeclineButton, "Do not consent", AnchorPreset::BottomCenter, {0, -70}, {820, 130},
                   UI::SecondaryButton(), [self, alive] {
                     if (*alive) self->Answer(false);
                   });
  Debug::Log("Consent: showing the consent form");
}

// ---- Registry ----
namespace {
struct Slot {
  std::unique_ptr<ConsentSdk> impl;
};
Slot& S() {
  static Slot s;
  return s;
}
}  // namespace

ConsentSdk& Consent::Sdk() {
  if (!S().impl) S().impl = std::make_unique<LocalConsent>();
  return *S().impl;
}

LocalConsent* Consent::Local() { return dynamic_cast<LocalConsent*>(&Sdk()); }

void Consent::Set(std::unique_ptr<ConsentSdk> impl) { S().impl = impl ? std::move(impl) : std::make_unique<LocalConsent>(); }

void Consent::ResetForTests() { S().impl = std::make_unique<LocalConsent>(); }

}  // namespace sdk
