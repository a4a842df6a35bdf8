#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/overlay_canvas.hpp"

// The advertising consent SDK, shaped by the calls of the start-up flow:
// refresh what is known about the player's consent, show the consent form
// when one is needed, and say whether adverts may be requested.
namespace sdk {

struct FormError {
  int code = 0;
  std::string message;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
const char* ToText(ConsentStatus status);

class ConsentSdk {
 public:
  using Done = std::function<void(const std::optional<FormError>& error)>;
  virtual ~ConsentSdk() = default;
  // Answers on the main thread, never inside the call.
  virtual void Update(const ConsentRequestParameters& parameters, Done onDone) = 0;
  // Shows the form when the status is Required; `onDismissed` runs when the
  // player has answered it, at once (next frame) when no form is needed.
  virtual void LoadAndShowConsentFormIfRequired(Done onDismissed) = 0;
  virtual ConsentStatus Status() const = 0;
  // Adverts may be requested: consent is not needed here or was given.
  virtual bool CanRequestAds() const = 0;
};

// The local consent SDK: an in-game form drawn on its own top canvas, the
// decision kept in the settings store ("consent_decision": "granted" or
// "denied"). The form is needed where the region asks for it (on by default)
// and no decision is stored yet. The update fails while the device is offline
// or when told to, as the real service does when it cannot be reached.
class LocalConsent : public ConsentSdk {
 public:
  static constexpr const char* kDecisionKey = "consent_decision";
  static constexpr const char* kRootName = "ConsentForm";
  static constexpr const char* kAcceptButton = "ButtonConsentAccept";
  static constexpr const char* kDeclineButton = "ButtonConsentDecline";
  static constexpr const char* kLearnMoreButton = "ButtonLearnMore";
  static constexpr int kUiOrder = 29000;  // above the game, below adverts

  ~LocalConsent() override;
  void Update(const ConsentRequestParameters& parameters, Done onDone) override;
  void LoadAndShowConsentFormIfRequired(Done onDismissed) override;
  ConsentStatus Status() const override { return status_; }
  bool CanRequestAds() const override;

  // ---- Controls (tests, console) ----
  void SetRegionRequiresConsent(bool required) { regionRequires_ = required; }
  void SetUpdateError(std::optional<std::string> message) { updateError_ = std::move(message); }
  void SetFormError(std::optional<std::string> message) { formError_ = std::move(message); }
  // Windows at least this wide for their height scale the form by the
  // reference height, as the game's own canvases do.
  void SetOverlayAspect(float heightFromAspect) { overlayAspect_ = heightFromAspect; }
  bool IsFormShowing() const;
  // The player's answer to the form on screen; false when no form is up.
  bool Answer(bool consent);
  // Forget the stored decision (the player's "reset consent").
  void Reset();

 private:
  std::optional<bool> StoredDecision() const;
  void BuildForm();
  void CloseForm();
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool regionRequires_ = true;
  std::optional<std::string> updateError_;
  std::optional<std::string> formError_;
  float overlayAspect_ = OverlayCanvas::kReferenceAspect;
  GameObject* form_ = nullptr;
  Done onDismissed_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Where the start-up flow gets its consent SDK; starts as the local one.
class Consent {
 public:
  static ConsentSdk& Sdk();
  static LocalConsent* Local();  // null when another SDK is installed
  static void Set(std::unique_ptr<ConsentSdk> impl);  // null = a fresh local one
  static void ResetForTests();
};

}  // namespace sdk
