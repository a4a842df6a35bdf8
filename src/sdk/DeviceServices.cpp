/*
 * Gives the game one place to ask for language, network, vibration, links and toasts. Overrides
 * win over the device query, and fixed defaults apply when there is no query. State is shared by
 * all callers until Reset.
 */
#include "sdk/DeviceServices.hpp"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/log.hpp"
#include "engine/ui/message_slot.hpp"
#include "engine/time.hpp"

// The cached network state belongs to the old query, so it is dropped and the next read asks the
// new one.
void DeviceServices::SetDeviceQuery(std::shared_ptr<DeviceQuery> query) {
  query_ = std::move(query);
  reachable_.reset();
}

std::string DeviceServices::LanguageName(const std::string& code) {
  std::string lang;
  for (char c : code) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;  // "vi_VN", "vi-VN", "vi.UTF-8"
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // "C.UTF-8" is cut to "c" and an empty code stays empty; neither names a language. "sv" is a
  // language but not in the table, so it comes back as "Sv".
  if (lang.empty() || lang == "c" || lang == "posix") return "Unknown";
  static const std::map<std::string, std::string> names{
      {"vi", "Vietnamese"}, {"en", "English"}, {"fr", "French"},   {"de", "German"},   {"es", "Spanish"},
      {"pt", "Portuguese"}, {"it", "Italian"}, {"ru", "Russian"},  {"ja", "Japanese"}, {"ko", "Korean"},
      {"zh", "Chinese"},    {"th", "Thai"},    {"id", "Indonesian"}};
  auto it = names.find(lang);
  if (it != names.end()) return it->second;
  lang[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(lang[0])));
  return lang;
}

std::string DeviceServices::SystemLanguage() {
  if (languageOverride) return *languageOverride;
  if (!query_) return "English";
  return LanguageName(query_->PreferredLanguage());
}

// The device is asked once and the answer kept; later changes appear only after RefreshNetwork.
bool DeviceServices::InternetReachable() {
  if (networkOverride) return *networkOverride;
  if (!query_) return true;
  if (!reachable_) RefreshNetwork();
  return *reachable_;
}

void DeviceServices::RefreshNetwork() {
  if (!query_) return;
  const bool now = query_->NetworkReachable();
  // The first reading has nothing to compare with, so it is not logged.
  if (reachable_ && *reachable_ != now) Debug::Log(std::string("Network ") + (now ? "reachable" : "unreachable"));
  reachable_ = now;
}

void DeviceServices::ShowToast(const std::string& text) {
  // One message on screen at a time: the toast takes the place of the one
  // showing, and goes when the next message comes.
  MessageSlot::Claim([text] { std::erase_if(toasts_, [&text](const Toast& t) { return t.text == text; }); });
  // One toast of a kind: the same text again restarts it instead of stacking.
  std::erase_if(toasts_, [&text](const Toast& t) { return t.text == text; });
  // Added after the claim, because cleanup matches by text and could otherwise remove this new
  // toast when a text repeats.
  toasts_.push_back({text, Time::unscaledTime});
  Debug::Log("Toast: " + text);
}

std::vector<DeviceServices::Toast> DeviceServices::ActiveToasts() {
  // Expired toasts are removed on reading. Unscaled time lets them age while the game is paused.
  std::erase_if(toasts_, [](const Toast& t) { return Time::unscaledTime - t.shownAt > toastSeconds; });
  return toasts_;
}

void DeviceServices::Vibrate(int milliseconds) {
  ++vibrations;
  if (query_) query_->Vibrate(milliseconds);
}

bool DeviceServices::OpenURL(const std::string& url) {
  // Recorded before the attempt, so failed requests are listed too.
  openedUrls.push_back(url);
  if (urlOpener && urlOpener(url)) return true;
  Debug::Log("OpenURL: nothing could open " + url);
  return false;
}

void DeviceServices::Reset() {
  toasts_.clear();
  openedUrls.clear();
  vibrations = 0;
  networkOverride.reset();
  languageOverride.reset();
  query_.reset();
  reachable_.reset();
  purchaseProvider = false;
}
