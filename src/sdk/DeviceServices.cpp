#include "sdk/DeviceServices.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/time.hpp"

void DeviceServices::ShowToast(const std::string& text) {
  toasts_.push_back({text, Time::unscaledTime});
  Debug::Log("Toast: " + text);
}

std::vector<DeviceServices::Toast> DeviceServices::ActiveToasts() {
  std::erase_if(toasts_, [](const Toast& t) { return Time::unscaledTime - t.shownAt > toastSeconds; });
  return toasts_;
}

void DeviceServices::Vibrate(int) { ++vibrations; }

bool DeviceServices::OpenURL(const std::string& url) {
  openedUrls.push_back(url);
  if (urlOpener && urlOpener(url)) return true;
  Debug::Log("OpenURL: nothing could open " + url);
  return false;
}

void DeviceServices::Reset() {
  toasts_.clear();
  openedUrls.clear();
  vibrations = 0;
  internetReachable = true;
  systemLanguage = "English";
}
