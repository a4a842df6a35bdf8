/*
 * Asks the player for advert consent on a full-screen form, stores the answer in PlayerPrefs and
 * tells whether adverts may be requested. Update comes first and works out the status;
 * LoadAndShowConsentFormIfRequired then builds the form only if the status is Required, and a tap
 * on either choice runs Answer, which saves it, closes the form and calls the dismissal callback.
 * The form is found by its root name, not through a kept pointer. The registry at the end owns the
 * one ConsentSdk in use and makes a LocalConsent when none is set.
 */
#include "sdk/consent.hpp"

#include "engine/dispatcher.hpp"
#include "engine/draw.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/ui/ui.hpp"
#include "sdk/DeviceServices.hpp"
#include "sdk/event_sink.hpp"
#include "sdk/overlay_canvas.hpp"

namespace sdk {

const char* ToText(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "unknown";
    case ConsentStatus::Required: return "required";
    case ConsentStatus::NotRequired: return "not_required";
    case ConsentStatus::Obtained: return "obtained";
  }
  // Reached only by a value outside the enum, since each case above returns.
  return "unknown";
}

namespace {
const Color kInk = Color::Hex(0x2B2F3A);
const Color kSoft = Color::Hex(0x5C6373);
const Color kBlue = Color::Hex(0x3D8BFD);
const Color kWhite{1, 1, 1, 1};

constexpr float kSafe = 48;  // safe margin of the canvas

GameObject* FittedText(GameObject* parent, const std::string& name, const std::string& text, float y, float h, float size) {
  GameObject* g = UI::CreateText(parent, name, text, AnchorPreset::TopCenter, {0, y}, {880, h}, size, kSoft, TextAlign::Center);
  auto* t = g->GetComponent<Text>();
  // The box keeps its size and long text shrinks to fit it, down to size 24.
  t->autoShrink = true;
  t->minFontSize = 24;
  return g;
}

// What this build collects and where it keeps it, in plain words.
std::string PrivacyText() {
  // Read while the form is being built, so the page names the path the event sink has at that
  // moment.
  std::string events = EventSink::FilePath();
  if (events.empty()) events = "events.jsonl in the game's data folder";
  std::string folder = events;
  // Cuts at the last slash: "/data/events.jsonl" gives the folder "/data".
  if (auto slash = folder.find_last_of('/'); slash != std::string::npos) folder = folder.substr(0, slash);
  return "Game events \u2014 levels played, buttons tapped, adverts shown and what they earned \u2014 are written "
         "on this device to " + events + ".\n\n"
         "Advert personalisation: your answer on this form is kept as \"" + std::string(LocalConsent::kDecisionKey) +
         "\" in settings.json in " + folder + ". With consent, adverts may use this device's advertising "
         "identifier; without it, adverts are not based on your data.\n\n"
         "Location lookup: at start the game asks a location service which country this internet address is in. "
         "Only the country code is used, to choose the banner advert; it stays in memory and is never saved.\n\n"
         "Your choice can be changed by clearing the game's data.";
}

// A full page over the form, opened by "Learn more".
GameObject* BuildPrivacyPage(GameObject* root) {
  GameObject* page = UI::CreatePanel(root, "privacyPage", AnchorPreset::StretchAll, {0, 0}, {0, 0}, Color{0.05f, 0.07f, 0.12f, 0.55f});
  page->tag = "Screen";
  GameObject* panel = UI::CreatePanel(page, "panel", AnchorPreset::StretchAll, {0, 0}, {0, 0}, kWhite, 48);
  if (auto* rt = RectTransform::Of(panel)) rt->SetInsets(kSafe, kSafe, kSafe, kSafe);
  UI::CreateText(panel, "title", "Your data", AnchorPreset::TopCenter, {0, 60}, {880, 90}, 64, kInk, TextAlign::Center, true);
  GameObject* body = UI::CreateText(panel, "body", PrivacyText(), AnchorPreset::StretchAll, {0, 0}, {0, 0}, 34, kSoft,
                                    TextAlign::Left);
  // The title ends at 60 + 90 = 150 and the button takes up 60 + 130 = 190 at the bottom, so
  // insets of 190 and 230 leave 40 units clear above and below the text.
  if (auto* rt = RectTransform::Of(body)) rt->SetInsets(56, 190, 56, 230);
  auto* t = body->GetComponent<Text>();
  t->autoShrink = true;
  t->minFontSize = 22;
  UI::CreateButton(panel, "ButtonPrivacyBack", "BACK", AnchorPreset::BottomCenter, {0, -60}, {520, 130}, UI::PrimaryButton(),
                   [page] { page->SetActive(false); });
  // Starts hidden. "Learn more" and BACK only switch the page on and off, so it can be opened
  // again and goes away with the form's root.
  page->SetActive(false);
  return page;
}

// A small shield with a tick: the usual mark of a privacy prompt.
void DrawShield(Renderer& r, Rect rc, float a) {
  Vec2 c = rc.Center();
  // Half extents: the points below are fractions of them measured from the centre, so the mark
  // scales with its rectangle. For the form's 170 x 170 icon both are 85, and the tick is 85 *
  // 0.11 = 9.35 thick.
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

// Empty means there is no answer yet, or the stored text is neither of the two words that Answer
// writes.
std::optional<bool> LocalConsent::StoredDecision() const {
  if (!PlayerPrefs::HasKey(kDecisionKey)) return std::nullopt;
  const std::string v = PlayerPrefs::GetString(kDecisionKey);
  if (v == "granted") return true;
  if (v == "denied") return false;
  Debug::LogWarning("Consent: stored decision '" + v + "' is not understood; asking again");
  return std::nullopt;
}

// On an error the status keeps its earlier value. The result is posted to the dispatcher, not
// handed over inside this call.
void LocalConsent::Update(const ConsentRequestParameters&, Done onDone) {
  std::optional<FormError> error;
  // A preset error wins over the network check, so code 1 is reported even when the device is
  // offline.
  if (updateError_) error = FormError{1, *updateError_};
  else if (!DeviceServices::InternetReachable()) error = FormError{2, "Consent information could not be updated: no network"};
  if (!error) {
    // Where consent is not required a stored answer is not looked at. Where it is, any understood
    // answer, a refusal included, gives Obtained, and no form follows.
    if (!regionRequires_) status_ = ConsentStatus::NotRequired;
    else status_ = StoredDecision() ? ConsentStatus::Obtained : ConsentStatus::Required;
  }
  // The lambda holds its own share of the flag, so it can still read it after this object is gone
  // and then drops the callback.
  Dispatcher::Post([alive = alive_, onDone = std::move(onDone), error] {
    if (*alive && onDone) onDone(error);
  });
}

bool LocalConsent::CanRequestAds() const {
  if (status_ == ConsentStatus::NotRequired) return true;
  // Goes by the stored answer and not by the status, so consent saved in an earlier run counts
  // even before Update.
  auto decision = StoredDecision();
  return decision && *decision;
}

void LocalConsent::LoadAndShowConsentFormIfRequired(Done onDismissed) {
  if (status_ != ConsentStatus::Required || formError_) {
    std::optional<FormError> error;
    // In this branch the status can be Required only because formError_ is set, so reading its
    // value is valid. With any other status the callback gets no error, as there was nothing to
    // ask.
    if (status_ == ConsentStatus::Required) error = FormError{3, *formError_};
    Dispatcher::Post([alive = alive_, cb = std::move(onDismissed), error] {
      if (*alive && cb) cb(error);
    });
    return;
  }
  // Held until Answer takes it, so it must be in place before the form can be tapped.
  onDismissed_ = std::move(onDismissed);
  BuildForm();
}

bool LocalConsent::IsFormShowing() const { return GameObject::FindAny(kRootName) != nullptr; }

// Both choice buttons end here, and other code may call it in place of a tap. Without a form on
// screen it stores nothing and returns false.
bool LocalConsent::Answer(bool consent) {
  if (!IsFormShowing()) return false;
  PlayerPrefs::SetString(kDecisionKey, consent ? "granted" : "denied");
  status_ = ConsentStatus::Obtained;
  Debug::Log(std::string("Consent: the player chose ") + (consent ? "personalised" : "non-personalised") + " adverts");
  CloseForm();
  // Taken out of the member before it is called, so a callback that opens the form again can store
  // a new one without this call clearing it.
  auto cb = std::move(onDismissed_);
  onDismissed_ = nullptr;
  if (cb) cb(std::nullopt);
  return true;
}

// After this the status is Unknown, so no form is shown until Update has run again and found
// consent to be Required.
void LocalConsent::Reset() {
  PlayerPrefs::DeleteKey(kDecisionKey);
  status_ = ConsentStatus::Unknown;
}

void LocalConsent::CloseForm() {
  if (GameObject* g = GameObject::FindAny(kRootName)) GameObject::Destroy(g);
}

void LocalConsent::BuildForm() {
  // Lookups go by root name, so an earlier form is removed before another gets the same name.
  CloseForm();
  GameObject* root = OverlayCanvas::Create(kRootName, kUiOrder, overlayAspect_);
  UI::CreateOverlay(root, "dim", Color{0.05f, 0.07f, 0.12f, 0.55f});
  // The sheet keeps to the 48-unit safe margin on every window shape.
  GameObject* sheet = UI::CreatePanel(root, "sheet", AnchorPreset::BottomStretch, {0, -kSafe}, {-2 * kSafe, 1290}, kWhite, 48);
  if (auto* img = sheet->GetComponent<Image>()) img->SetShadow({0, -10}, Color{0, 0, 0, 0.25f}, 24);

  UI::CreateSprite(sheet, "icon", AnchorPreset::TopCenter, {0, 60}, {170, 170}, DrawShield);
  UI::CreateText(sheet, "title", "We value your privacy", AnchorPreset::TopCenter, {0, 250}, {880, 90}, 64, kInk,
                 TextAlign::Center, true)
      ->GetComponent<Text>()
      ->autoShrink = true;
  // Offsets are set by hand: this box runs from 360 to 580, the next from 590 to 750, and the link
  // starts at 760. Making one taller means moving those below it.
  FittedText(sheet, "body",
             "Tintloop and our advertising partners use data from this device, such as its advertising "
             "identifier, to show you personalised adverts and to measure how they perform.",
             360, 220, 36);
  FittedText(sheet, "body2",
             "Choose \"Do not consent\" to see adverts that are not based on your data. Either way, every "
             "level stays free to play.",
             590, 160, 32);
  GameObject* privacy = BuildPrivacyPage(root);
  UI::ButtonStyle link = UI::SecondaryButton();
  link.fill = Color{1, 1, 1, 0};
  link.edge = 0;
  link.label = kBlue;
  link.fontSize = 32;
  // The button and the page hang from the same root and are destroyed together, so a plain pointer
  // is enough.
  UI::CreateButton(sheet, kLearnMoreButton, "Learn more\u2026", AnchorPreset::TopCenter, {0, 760}, {420, 80}, link,
                   [privacy] { privacy->SetActive(true); });

  auto* self = this;
  auto alive = alive_;
  UI::ButtonStyle primary = UI::PrimaryButton();
  primary.fill = kBlue;
  // Both choices are 820 x 130, and their offsets of 210 and 50 leave 160 - 130 = 30 units between
  // them.
  UI::CreateButton(sheet, kAcceptButton, "Consent", AnchorPreset::BottomCenter, {0, -210}, {820, 130}, primary,
                   [self, alive] {
                     if (*alive) self->Answer(true);
                   });
  UI::CreateButton(sheet, kDeclineButton, "Do not consent", AnchorPreset::BottomCenter, {0, -50}, {820, 130},
                   UI::SecondaryButton(), [self, alive] {
                     if (*alive) self->Answer(false);
                   });
  // The page has to stay last among the root's children to cover the sheet when opened.
  privacy->transform.SetAsLastSibling();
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

// Makes the default on first use, so callers need no null check. Set and ResetForTests destroy the
// current object, so do not keep the reference across them.
ConsentSdk& Consent::Sdk() {
  if (!S().impl) S().impl = std::make_unique<LocalConsent>();
  return *S().impl;
}

// Null when Set has installed some other kind of ConsentSdk.
LocalConsent* Consent::Local() { return dynamic_cast<LocalConsent*>(&Sdk()); }

// Passing null brings back a fresh LocalConsent. If the replaced object is a LocalConsent, its
// destructor turns off its queued callbacks and the choice buttons of an open form.
void Consent::Set(std::unique_ptr<ConsentSdk> impl) { S().impl = impl ? std::move(impl) : std::make_unique<LocalConsent>(); }

void Consent::ResetForTests() { S().impl = std::make_unique<LocalConsent>(); }

}  // namespace sdk
