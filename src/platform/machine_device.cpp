/*
 * Answers which language the user prefers and whether a network looks reachable. PreferredLanguage
 * feeds the process environment to LanguageFromEnvironment. NetworkReachable collects usable
 * interfaces first, then searches the kernel's routing tables for a route through one of them; no
 * packet is sent. The parsing works on its arguments alone, so it can be run on made-up variables
 * and tables.
 */
#include "platform/machine_device.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
constexpr unsigned long kRouteUp = 0x1;  // RTF_UP

// rfind from position 0 can match only at the start, so "C.UTF-8" is refused as well as plain "C".
bool NamesLanguage(const std::string& locale) { return !locale.empty() && locale != "C" && locale != "POSIX" && locale.rfind("C.", 0) != 0; }

std::string ReadText(const char* path) {
  std::ifstream in(path);
  // A file that cannot be opened reads as empty, which NetworkReachable takes as "no table".
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// /proc/net/route: "Iface Destination Gateway Flags ..." (hex flags), after a header line.
bool Ipv4Route(const std::set<std::string>& up, const std::string& table) {
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);  // header
  while (std::getline(lines, line)) {
    std::istringstream f(line);
    std::string iface, dest, gateway, flags;
    if (!(f >> iface >> dest >> gateway >> flags)) continue;
    // The flags are hex text: "0003" parses to 3, whose lowest bit marks the route as up.
    if (up.count(iface) && (std::strtoul(flags.c_str(), nullptr, 16) & kRouteUp)) return true;
  }
  return false;
}

// /proc/net/ipv6_route: dest, dest prefix, source, source prefix, next hop,
// metric, refcount, use, flags (hex), device; no header.
bool Ipv6Route(const std::set<std::string>& up, const std::string& table) {
  std::istringstream lines(table);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream f(line);
    std::string col[10];
    int n = 0;
    while (n < 10 && f >> col[n]) ++n;
    if (n < 10) continue;
    // Counting from 0, column 8 holds the flags and column 9 the device.
    if (up.count(col[9]) && (std::strtoul(col[8].c_str(), nullptr, 16) & kRouteUp)) return true;
  }
  return false;
}
}  // namespace

std::string MachineDevice::LanguageFromEnvironment(const Env& env) {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = env(name);
    // A variable set to an empty string counts as unset. The first non-empty one decides, even if
    // it is "C": LC_ALL=C hides LANG, and only LANGUAGE is asked after it.
    if (v && *v) {
      locale = v;
      break;
    }
  }
  if (NamesLanguage(locale)) return locale;
  const char* list = env("LANGUAGE");
  if (!list || !*list) return {};
  std::string first = list;
  // "de:en" gives "de"; without a colon, find returns npos and the whole string is kept.
  first = first.substr(0, first.find(':'));
  return NamesLanguage(first) ? first : std::string();
}

std::string MachineDevice::PreferredLanguage() {
  return LanguageFromEnvironment([](const char* name) { return std::getenv(name); });
}

std::set<std::string> MachineDevice::UpInterfaces() {
  std::set<std::string> up;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return up;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    // getifaddrs may list an interface with no address, so the pointer is checked before the
    // family is read.
    if (!a->ifa_name || !a->ifa_addr) continue;
    const int family = a->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = a->ifa_flags;
    // An interface appears once per address; the set keeps its name once, as a copy that outlives
    // freeifaddrs.
    if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) up.insert(a->ifa_name);
  }
  freeifaddrs(list);
  return up;
}

bool MachineDevice::HasRoute(const std::set<std::string>& up, const std::string& ipv4, const std::string& ipv6) {
  return Ipv4Route(up, ipv4) || Ipv6Route(up, ipv6);
}

bool MachineDevice::NetworkReachable() {
  const std::set<std::string> up = UpInterfaces();
  if (up.empty()) return false;
  const std::string v4 = ReadText("/proc/net/route");
  const std::string v6 = ReadText("/proc/net/ipv6_route");
  // No routing tables to read (not Linux): an interface that is up is all we can know.
  if (v4.empty() && v6.empty()) return true;
  return HasRoute(up, v4, v6);
}
