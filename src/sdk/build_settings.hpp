#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sdk {

// Settings of the build (assets/build_settings.json): ad unit ids, SDK keys,
// attribution tokens by milestone name, service endpoints. Never secrets.
// Read once on first use; a missing or broken file is logged and every
// lookup then takes its fallback. Main thread.
class BuildSettings {
 public:
  static const nlohmann::json& Root();
  // `pointer` is a JSON pointer ("/remote_config/url").
  static std::string GetString(const std::string& pointer, const std::string& fallback = "");
  static bool GetBool(const std::string& pointer, bool fallback);
  static const nlohmann::json* Find(const std::string& pointer);

  static void Reload();                          // read the asset again
  // Replace the whole document until the next Reload.
  static void SetForTests(nlohmann::json root);
};

// Values that must never be committed (the conversion API token, pass codes):
// the environment variable first, then `<data>/secrets.json` (a flat object of
// key → text). Absent → empty optional. Values are never logged.
class Secrets {
 public:
  static std::optional<std::string> Get(const std::string& key, const std::string& envVar);
};

}  // namespace sdk
