#pragma once
#include <functional>
#include <set>
#include <string>

#include "engine/platform.hpp"

// The machine's own answers on a POSIX system: the language from the locale
// environment, reachability from the network interfaces and the routing
// tables. The headless platform uses it as it is; the desktop one asks SDL
// for the preferred locales first.
class MachineDevice : public DeviceQuery {
 public:
  std::string PreferredLanguage() override;
  bool NetworkReachable() override;

  using Env = std::function<const char*(const char*)>;
  // LC_ALL, LC_MESSAGES, LANG in that order (the first set one); when that
  // names no language ("C", "POSIX", nothing), the first entry of LANGUAGE.
  static std::string LanguageFromEnvironment(const Env& env);
  // Interfaces that are up and running, not loopback, with an address.
  static std::set<std::string> UpInterfaces();
  // True when a route that is up (RTF_UP) leaves through one of `up`.
  // `ipv4` is the text of /proc/net/route, `ipv6` of /proc/net/ipv6_route.
  static bool HasRoute(const std::set<std::string>& up, const std::string& ipv4, const std::string& ipv6);
};
