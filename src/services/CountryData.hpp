#pragma once
#include <string>

// The answer of the IP geolocation service (members of the same names).
struct CountryData {
  std::string country;
  std::string countryCode;  // two letters

  // A body that is not a JSON object reads as an empty record (logged).
  static CountryData FromJson(const std::string& body);
};
