/*
 * Serves build settings from one cached JSON document and falls back to the caller's default when
 * a value is absent or has the wrong type. Settings lookups pass through Root, which loads the
 * document on first need and again when the assets folder changes; Find walks it key by key, and
 * the typed getters check what Find returns. Secrets take a separate route: the environment first,
 * then a file read afresh on each call.
 */
#include "sdk/build_settings.hpp"

#include <cstdlib>
#include <filesystem>

#include "engine/files.hpp"
#include "engine/json_read.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "sdk/services.hpp"

namespace sdk {
namespace {
struct SettingsState {
  bool loaded = false;
  // Set by SetForTests and cleared by Reload. While true, Root ignores a change of assets folder,
  // so the injected document stays.
  bool forTests = false;
  std::string root;  // assets folder the document was read from
  nlohmann::json settings = nlohmann::json::object();
};
SettingsState& S() {
  static SettingsState s;
  return s;
}

nlohmann::json LoadAsset() {
  auto text = Resources::LoadText("build_settings");
  if (!text) {
    Debug::LogError("BuildSettings: build_settings.json not found under " + Resources::Root() +
                    "; using built-in fallbacks");
    return nlohmann::json::object();
  }
  auto j = JsonRead::Parse(*text, "BuildSettings: build_settings.json");
  if (j.is_discarded() || !j.is_object()) {
    Debug::LogError("BuildSettings: build_settings.json is not a JSON object; using built-in fallbacks");
    return nlohmann::json::object();
  }
  return j;
}
}  // namespace

const nlohmann::json& BuildSettings::Root() {
  auto& s = S();
  // Read again when the assets folder moved (set by the app after an early lookup).
  if (!s.loaded || (!s.forTests && s.root != Resources::Root())) Reload();
  return s.settings;
}

namespace {
// One step of a JSON pointer: "~1" stands for "/", "~0" for "~".
std::string UnescapePointerPart(const std::string& part) {
  // A single pass, so a character just unescaped is not read again: "~01" becomes "~1", not "/". A
  // "~" before anything else is kept as it is.
  std::string out;
  for (size_t i = 0; i < part.size(); ++i) {
    if (part[i] == '~' && i + 1 < part.size() && (part[i + 1] == '0' || part[i + 1] == '1')) {
      out += part[i + 1] == '1' ? '/' : '~';
      ++i;
    } else {
      out += part[i];
    }
  }
  return out;
}
}  // namespace

// The result points into the cached document, so use it at once: SetForTests or a Reload, which a
// later lookup can itself trigger, replaces that tree. An empty path yields the whole document.
const nlohmann::json* BuildSettings::Find(const std::string& pointer) {
  const nlohmann::json* node = &Root();
  if (pointer.empty()) return node;
  if (pointer[0] != '/') {
    Debug::LogError("BuildSettings: bad key path " + pointer);
    return nullptr;
  }
  // Objects only: the settings are nested maps of names.
  size_t start = 1;
  for (;;) {
    size_t slash = pointer.find('/', start);
    // Split first and unescape after, so an escaped slash stays inside its key: "/a~1b/c" looks up
    // "a/b", then "c".
    std::string key = UnescapePointerPart(pointer.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (!node->is_object()) return nullptr;
    auto it = node->find(key);
    if (it == node->end()) return nullptr;
    node = &*it;
    if (slash == std::string::npos) return node;
    start = slash + 1;
  }
}

std::string BuildSettings::GetString(const std::string& pointer, const std::string& fallback) {
  const auto* v = Find(pointer);
  if (!v) return fallback;
  if (!v->is_string()) {
    Debug::LogWarning("BuildSettings: " + pointer + " is not a text; using the fallback");
    return fallback;
  }
  return v->get<std::string>();
}

bool BuildSettings::GetBool(const std::string& pointer, bool fallback) {
  const auto* v = Find(pointer);
  if (!v) return fallback;
  if (!v->is_boolean()) {
    Debug::LogWarning("BuildSettings: " + pointer + " is not true/false; using the fallback");
    return fallback;
  }
  return v->get<bool>();
}

void BuildSettings::Reload() {
  auto& s = S();
  s.root = Resources::Root();
  s.settings = LoadAsset();
  // Set even when the load failed, so a missing file is not read and logged again on every lookup.
  s.loaded = true;
  s.forTests = false;
}

void BuildSettings::SetForTests(nlohmann::json root) {
  auto& s = S();
  s.settings = root.is_object() ? std::move(root) : nlohmann::json::object();
  s.loaded = true;
  s.forTests = true;
}

std::optional<std::string> Secrets::Get(const std::string& key, const std::string& envVar) {
  if (!envVar.empty()) {
    // A variable that is set but empty counts as absent, and the file is tried next.
    if (const char* env = std::getenv(envVar.c_str()); env && *env) return std::string(env);
  }
  const std::string& dir = Services::DataDir();
  if (dir.empty()) return std::nullopt;
  auto path = (std::filesystem::path(dir) / "secrets.json").string();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  auto text = Files::ReadAll(path);
  if (!text) {
    Debug::LogError("Secrets: cannot read " + path);
    return std::nullopt;
  }
  auto j = JsonRead::Parse(*text, "Secrets: " + path);
  if (j.is_discarded() || !j.is_object()) {
    Debug::LogError("Secrets: " + path + " is not a JSON object");
    return std::nullopt;
  }
  JsonReader r(j, path);
  if (!r.Has(key)) return std::nullopt;
  std::string value = r.Text(key, "");
  // An absent key returns quietly above, but a key without usable text is logged, by name only.
  if (value.empty()) {
    Debug::LogError("Secrets: \"" + key + "\" in secrets.json is not a non-empty text");
    return std::nullopt;
  }
  return value;
}

}  // namespace sdk
