/*
 * Turns calls on the analytics, attribution and social interfaces into event sink records, with a
 * channel naming the kind of report. Events are passed straight on to EventSink and none are kept
 * here. Callback timing differs between the services: GetAttribution posts its answer through the
 * dispatcher, while Init runs its callback before returning. Social reports are dropped until an
 * Init has succeeded.
 */
#include "sdk/local_services.hpp"

#include "engine/dispatcher.hpp"
#include "sdk/build_settings.hpp"
#include "sdk/event_sink.hpp"

namespace sdk {
namespace {
using OJson = nlohmann::ordered_json;

OJson ToParams(const std::vector<Param>& params) {
  OJson j = OJson::object();
  // The visitor stores each value with its own type, so a number is not turned into text. A
  // repeated name keeps its first position and takes the last value.
  for (auto& p : params) std::visit([&](const auto& v) { j[p.name] = v; }, p.value);
  return j;
}
}  // namespace

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<Param>& params) {
  const char* channel = name == EventScreenView ? "screen_view" : "analytics";
  EventSink::Record(channel, name, ToParams(params));
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  EventSink::Record("user_property", name, OJson{{"value", value}});
}

void LocalAttribution::TrackEvent(const std::string& token) { EventSink::Record("attribution", token); }

void LocalAttribution::TrackEvent(const std::string& token, double revenue, const std::string& currency) {
  // Revenue goes in twice: 0.99 appears in the params beside its currency and again as the event's
  // numeric value.
  EventSink::Record("attribution", token, OJson{{"revenue", revenue}, {"currency", currency}}, revenue);
}

void LocalAttribution::TrackAdRevenue(const AdRevenue& record) {
  OJson p = OJson::object();
  p["revenue"] = record.revenue;
  p["currency"] = record.currency;
  // Details that are not set are left out of the params, not written as null.
  if (record.network) p["network"] = *record.network;
  if (record.adUnit) p["unit"] = *record.adUnit;
  if (record.placement) p["placement"] = *record.placement;
  EventSink::Record("ad_revenue", record.source, p, record.revenue);
}

namespace {
std::optional<InstallAttribution> BuildSettingsAttribution() {
  const auto* campaign = BuildSettings::Find("/attribution/install_campaign");
  if (!campaign || !campaign->is_string()) return std::nullopt;
  return InstallAttribution{"", campaign->get<std::string>()};
}
}  // namespace

void LocalAttribution::GetAttribution(std::function<void(const std::optional<InstallAttribution>&)> callback) {
  // installSet_ tells "set to none" from "never set": after SetInstallAttribution(nullopt) the
  // answer is none, even when the build settings name a campaign.
  auto install = installSet_ ? install_ : BuildSettingsAttribution();
  // The answer is captured by value now, so a later SetInstallAttribution does not change it and
  // the posted call does not need this object.
  Dispatcher::Post([callback = std::move(callback), install = std::move(install)] {
    if (callback) callback(install);
  });
}

void LocalSocial::Init(std::function<void()> onInitComplete) {
  // A failing Init still runs the callback, so callers must ask IsInitialized. It does not undo an
  // earlier success.
  if (!initFails_) initialized_ = true;
  if (onInitComplete) onInitComplete();
}

void LocalSocial::ActivateApp() {
  if (!initialized_) return;
  ++activations_;
  EventSink::Record("social", "activate_app");
}

void LocalSocial::LogAppEvent(const std::string& name, std::optional<float> valueToSum) {
  if (!initialized_) return;
  std::optional<double> value;
  // Widening keeps the float's own rounding: 0.1f is recorded as about 0.100000001, not 0.1.
  if (valueToSum) value = static_cast<double>(*valueToSum);
  EventSink::Record("social", name, OJson::object(), value);
}

}  // namespace sdk
