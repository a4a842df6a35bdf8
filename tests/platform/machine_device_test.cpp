/*
 * Checks how MachineDevice works out the language and the network state, with made-up environments
 * and routing tables in place of the machine's own. The language code it finds goes on to
 * DeviceServices::LanguageName, so both steps are checked together. The route check takes the
 * interfaces that are up and the text of the IPv4 and IPv6 tables, and wants an up route whose
 * interface is in that set.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/machine_device.hpp"
#include "sdk/DeviceServices.hpp"

namespace {

TEST(MachineDevice, LanguageComesFromTheLocaleEnvironmentInItsOrder) {
  using Env = std::map<std::string, std::string>;
  struct Case {
    Env env;
    const char* code;
    const char* name;
  };
  // LC_ALL and LC_MESSAGES each win over LANG. LANGUAGE is a list, so "vi:en" gives its first
  // entry, "vi". POSIX names no language: the code is empty and the name is Unknown.
  const Case cases[] = {
      {{{"LANG", "vi_VN.UTF-8"}}, "vi_VN.UTF-8", "Vietnamese"},
      {{{"LC_ALL", "fr_FR.UTF-8"}, {"LANG", "vi_VN.UTF-8"}}, "fr_FR.UTF-8", "French"},
      {{{"LC_MESSAGES", "de_DE"}, {"LANG", "vi_VN"}}, "de_DE", "German"},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "vi:en"}}, "vi", "Vietnamese"},
      {{{"LANG", "POSIX"}}, "", "Unknown"},
      {{}, "", "Unknown"},
  };
  for (const Case& c : cases) {
    // Answers as getenv does, with null for an unset variable. The returned pointer stays valid
    // because c.env outlives the call.
    const std::string code = MachineDevice::LanguageFromEnvironment([&c](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(DeviceServices::LanguageName(code), c.name) << code;
  }
  EXPECT_EQ(DeviceServices::LanguageName("vi-VN"), "Vietnamese");
  EXPECT_EQ(DeviceServices::LanguageName("xx"), "Xx");
}

TEST(MachineDevice, ReachableOnlyThroughARouteThatIsUpOnAnInterfaceThatIsUp) {
  const std::string v4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  const std::string v4Default = v4Header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
  // Differs from v4Default only in Flags: 0002 lacks the lowest bit, which marks a route as up,
  // while 0003 has it.
  const std::string v4Down = v4Header + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n";
  // Unlike the IPv4 table, this one has no header line and names the interface last.
  const std::string v6Default =
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 "
      "00000400 00000001 00000000 00000003     wlan0\n";
  struct Case {
    std::set<std::string> up;
    std::string v4, v6;
    bool reachable;
  };
  const Case cases[] = {
      {{"eth0"}, v4Default, "", true},
      {{"eth0"}, v4Down, "", false},         // the route is not up
      {{"wlan0"}, v4Default, "", false},     // the route leaves by an interface that is down
      {{}, v4Default, "", false},            // no interface up (cable pulled)
      {{"wlan0"}, v4Header, v6Default, true},  // IPv6 only
      {{"eth0"}, v4Header, "", false},       // no routes at all
  };
  for (const Case& c : cases) EXPECT_EQ(MachineDevice::HasRoute(c.up, c.v4, c.v6), c.reachable);
}

}  // namespace
