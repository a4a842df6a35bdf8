/*
 * Turns the geolocation answer's JSON text into a CountryData, leaving fields empty where the
 * answer gives no usable text.
 */
#include "services/CountryData.hpp"

#include <nlohmann/json.hpp>

#include "engine/json_read.hpp"
#include "engine/log.hpp"

namespace {
// A missing, null or non-string member reads as empty text: a countryCode of 84 without quotes
// gives an empty code.
std::string TextMember(const nlohmann::json& j, const char* name) {
  auto it = j.find(name);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

CountryData CountryData::FromJson(const std::string& body) {
  CountryData data;
  auto j = JsonRead::Parse(body, "CountryData: the geolocation answer");
  if (j.is_discarded() || !j.is_object()) {
    Debug::LogWarning("CountryData: the geolocation answer is not a JSON object");
    return data;
  }
  data.country = TextMember(j, "country");
  data.countryCode = TextMember(j, "countryCode");
  return data;
}
