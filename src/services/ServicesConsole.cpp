/*
 * Overrides the language, network state and country that the services see, from the console. Each
 * command reads one word, checks it, and either sets error and leaves the override as it was, or
 * writes the new one. Language and network are plain values in DeviceServices; country is a
 * prepared answer file to which the connectivity watcher's endpoint is pointed.
 */
#include "services/ServicesConsole.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"
#include "engine/files.hpp"
#include "sdk/DeviceServices.hpp"
#include "sdk/services.hpp"
#include "services/InternetConnectionManager.hpp"

namespace ServicesConsole {
namespace {
// Taking unsigned char matters: isalpha is undefined for negative char values. An empty string
// fails, which also catches a missing argument.
bool Letters(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c); });
}
}  // namespace

void Lang(std::istringstream& in, std::string& error) {
  std::string code;
  in >> code;
  if (!Letters(code)) {
    error = "lang needs a language code (vi, en, ...) or name";
    return;
  }
  DeviceServices::languageOverride = DeviceServices::LanguageName(code);
}

void Net(std::istringstream& in, std::string& error) {
  std::string state;
  in >> state;
  if (state != "online" && state != "offline") {
    error = "net needs online or offline";
    return;
  }
  DeviceServices::networkOverride = state == "online";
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
  // A file:// URL needs an absolute path; --data-dir may be relative.
  std::error_code ec;
  // With an error code, absolute reports failure here instead of throwing.
  std::filesystem::path dir = std::filesystem::absolute(std::filesystem::path(sdk::Services::DataDir()) / "geo", ec);
  if (ec) {
    error = "the data folder has no absolute path: " + ec.message();
    return;
  }
  dir = dir.lexically_normal();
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
  // Set after the write has succeeded; it names the folder, and the answer is the file json inside
  // it.
  icm->geoEndpoint = "file://" + dir.string();
}
}  // namespace ServicesConsole
