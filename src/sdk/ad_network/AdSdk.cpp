/*
 * Turns the advert enums into console words and back, and keeps the advert SDKs the game uses.
 * Mediation() and Direct() give the installed implementation, and while none is installed both
 * give the same LocalAdNetwork, made on first use. References they return end with the object
 * behind them, so they must not be held across SetMediation, SetDirect or ResetForTests.
 */
#include "sdk/ad_network/AdSdk.hpp"

#include "sdk/ad_network/LocalAdNetwork.hpp"

namespace sdk {

const char* ToText(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "appopen";
    case AdFormat::Banner: return "banner";
  }
  return "";
}

const char* ToText(AdMode mode) {
  switch (mode) {
    case AdMode::Ready: return "ready";
    case AdMode::None: return "none";
    case AdMode::FailShow: return "fail_show";
    case AdMode::CloseEarly: return "close_early";
    case AdMode::FailLoad: return "fail_load";
  }
  return "";
}

// Compares with ToText, so the spelling lives in one place. The match is exact: "rewarded" is
// found, "Rewarded" gives nullopt. A new format needs an entry in this list too.
std::optional<AdFormat> ParseAdFormat(std::string_view text) {
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen, AdFormat::Banner})
    if (text == ToText(f)) return f;
  return std::nullopt;
}

std::optional<AdMode> ParseAdMode(std::string_view text) {
  for (AdMode m : {AdMode::Ready, AdMode::None, AdMode::FailShow, AdMode::CloseEarly, AdMode::FailLoad})
    if (text == ToText(m)) return m;
  return std::nullopt;
}

const char* ToText(DirectAdValue::Precision precision) {
  using P = DirectAdValue::Precision;
  switch (precision) {
    case P::Unknown: return "Unknown";
    case P::Estimated: return "Estimated";
    case P::PublisherProvided: return "PublisherProvided";
    case P::Precise: return "Precise";
  }
  return "";
}

// ---- Registry ----
namespace {
struct AdRegistry {
  std::unique_ptr<LocalAdNetwork> local;
  std::unique_ptr<MediationAdSdk> mediation;  // installed by tests; null = local
  std::unique_ptr<DirectAdSdk> direct;
};
// Built on the first call, so it does not depend on the order in which statics of other files are
// initialised.
AdRegistry& R() {
  static AdRegistry r;
  return r;
}
}  // namespace

LocalAdNetwork& AdNetworks::Local() {
  if (!R().local) R().local = std::make_unique<LocalAdNetwork>();
  return *R().local;
}

MediationAdSdk& AdNetworks::Mediation() {
  if (R().mediation) return *R().mediation;
  return Local();
}

DirectAdSdk& AdNetworks::Direct() {
  if (R().direct) return *R().direct;
  return Local();
}

void AdNetworks::SetMediation(std::unique_ptr<MediationAdSdk> impl) { R().mediation = std::move(impl); }
void AdNetworks::SetDirect(std::unique_ptr<DirectAdSdk> impl) { R().direct = std::move(impl); }

void AdNetworks::ResetForTests() {
  R().mediation.reset();
  R().direct.reset();
  // The new network is built before the assignment destroys the old one.
  R().local = std::make_unique<LocalAdNetwork>();
}

}  // namespace sdk
