/*
 * Runs the consent steps as a chain of callbacks: update the information, show the form if
 * required, then continue. Each branch, failed or not, ends in ContinueStart, so a consent problem
 * cannot hold up the game.
 */
#include "startup/GDPRScript.hpp"

#include "ads/AdsManager.hpp"
#include "engine/log.hpp"
#include "sdk/consent.hpp"
#include "services/InternetConnectionManager.hpp"
#include "startup/Splash.hpp"

void GDPRScript::Start() {
  sdk::ConsentRequestParameters parameters;
  // The callback shares ownership of the flag, so it can still read it after this component is
  // destroyed. OnDestroy has set it to false by then, and `this` is not touched.
  sdk::Consent::Sdk().Update(parameters, [this, alive = alive_](const std::optional<sdk::FormError>& error) {
    if (*alive) OnConsentInfoUpdated(error);
  });
}

void GDPRScript::OnDestroy() { *alive_ = false; }

void GDPRScript::OnConsentInfoUpdated(const std::optional<sdk::FormError>& error) {
  if (error) {
    Debug::LogWarning("GDPRScript: consent information not updated (" + error->message + "); starting anyway");
    ContinueStart();
    return;
  }
  sdk::Consent::Sdk().LoadAndShowConsentFormIfRequired(
      [this, alive = alive_](const std::optional<sdk::FormError>& formError) {
        if (*alive) OnConsentFormDismissed(formError);
      });
}

void GDPRScript::OnConsentFormDismissed(const std::optional<sdk::FormError>& error) {
  if (error) Debug::LogWarning("GDPRScript: consent form failed (" + error->message + ")");
  else if (!sdk::Consent::Sdk().CanRequestAds())
    // Without consent the start still goes on; adverts are asked for without personal data.
    Debug::Log("GDPRScript: no consent for personalised adverts; continuing with non-personalised adverts");
  ContinueStart();
}

// Acts once, however many callbacks arrive.
void GDPRScript::ContinueStart() {
  if (settled_) return;
  settled_ = true;
  const bool personalised = sdk::Consent::Sdk().CanRequestAds();
  // The mode is set before LoadAdmod, so that loading starts with the consent already known.
  AdsManager::SetConsentMode(personalised ? AdConsentMode::Personalised : AdConsentMode::NonPersonalised);
  AdsManager::Instance()->LoadAdmod();
  if (Splash::Instance) Splash::Instance->LoadGame();
  if (checkInternet) checkInternet->gameObject->SetActive(true);
}
