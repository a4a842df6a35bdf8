#include "services/ServicesConsole.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "app/ConsoleHooks.hpp"
#include "engine/engine.hpp"
#include "engine/files.hpp"
#include "sdk/DeviceServices.hpp"
#include "sdk/services.hpp"
#include "services/InternetConnectionManager.hpp"

namespace ServicesConsole {
namespace {
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// ISO 639-1 codes to the system language names the game compares with.
std::string LanguageName(const std::string& code) {
  static const std::map<std::string, std::string> names{
      {"vi", "Vietnamese"}, {"en", "English"},   {"fr", "French"},  {"de", "German"},   {"es", "Spanish"},
      {"pt", "Portuguese"}, {"it", "Italian"},   {"ru", "Russian"}, {"ja", "Japanese"}, {"ko", "Korean"},
      {"zh", "Chinese"},    {"th", "Thai"},      {"id", "Indonesian"}};
  auto it = names.find(Lower(code));
  if (it != names.end()) return it->second;
  std::string name = Lower(code);
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

bool Letters(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c); });
}

void Lang(std::istringstream& in, std::string& error) {
  std::string code;
  in >> code;
  if (!Letters(code)) {
    error = "lang needs a language code (vi, en, ...) or name";
    return;
  }
  DeviceServices::systemLanguage = LanguageName(code);
}

void Net(std::istringstream& in, std::string& error) {
  std::string state;
  in >> state;
  if (state != "online" && state != "offline") {
    error = "net needs online or offline";
    return;
  }
  DeviceServices::internetReachable = state == "online";
}

// The geolocation answer comes from a file the lookup reads through the same
// HTTP path (file://<data>/geo/json); `geo error` points it at nothing.
void Geo(std::istringstream& in, std::string& error) {
  std::string code;
  in >> code;
  auto* icm = FindObjectOfType<InternetConnectionManager>();
  if (!icm) {
    error = "no connectivity watcher in this run";
    return;
  }
  const std::filesystem::path dir = std::filesystem::path(sdk::Services::DataDir()) / "geo";
  if (code == "error") {
    icm->geoEndpoint = "file://" + (dir / "unreachable").string();
    return;
  }
  if (code.size() != 2 || !Letters(code)) {
    error = "geo needs a two-letter country code or error";
    return;
  }
  Files::EnsureDir(dir.string());
  nlohmann::json answer{{"status", "success"}, {"country", ""}, {"countryCode", code}};
  if (!Files::WriteAtomic((dir / "json").string(), answer.dump())) {
    error = "could not write the geolocation answer";
    return;
  }
  icm->geoEndpoint = "file://" + dir.string();
}
}  // namespace

void Register() {
  ConsoleHooks::Register("lang", Lang);
  ConsoleHooks::Register("net", Net);
  ConsoleHooks::Register("geo", Geo);
}
}  // namespace ServicesConsole
