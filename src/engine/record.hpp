#pragma once
#include <string>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/json_read.hpp"

// Plain records declare their members once, in stored order:
//
//   struct GameData {
//     int level = 0;
//     std::vector<int> listHop;
//     RECORD_MEMBERS(GameData, level, listHop)
//   };
//
// That one list drives ordered JSON writing and reading and any other
// walk over the members (the analytics logger reads records this way).
#define RECORD_VISIT_ONE(m) f(#m, self.m);
#define RECORD_MEMBERS(Type, ...)                                   \
  template <class Self, class F>                                     \
  static void VisitMembers(Self& self, F&& f) {                      \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RECORD_VISIT_ONE, __VA_ARGS__)) \
  }

namespace Records {
using Json = nlohmann::ordered_json;

template <class T>
Json ToJson(const T& record) {
  Json j = Json::object();
  T::VisitMembers(record, [&](const char* name, const auto& value) { j[name] = value; });
  return j;
}

// What reading a record found: members missing, of the wrong type (they keep
// their current values) and clamped into range (they hold the clamped value).
struct ReadReport {
  std::vector<std::string> missing, wrongType, clamped;
};

template <class T>
ReadReport Read(const Json& j, T& record) {
  ReadReport report;
  if (!j.is_object()) {
    report.wrongType.push_back("(not an object)");
    return report;
  }
  T::VisitMembers(record, [&](const char* name, auto& value) {
    auto it = j.find(name);
    if (it == j.end()) {
      report.missing.push_back(name);
      return;
    }
    std::decay_t<decltype(value)> read = value;
    switch (JsonRead::Get(*it, read)) {
      case JsonRead::Fit::Ok: value = std::move(read); break;
      case JsonRead::Fit::Clamped: value = std::move(read); report.clamped.push_back(name); break;
      case JsonRead::Fit::WrongType: report.wrongType.push_back(name); break;
    }
  });
  return report;
}

inline std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ",") + n;
  return out;
}

// Reads members present with a usable type; the rest keep their current
// values. Returns the names of members that were missing or unreadable.
template <class T>
std::string FromJson(const Json& j, T& record) {
  if (!j.is_object()) return "not an object";
  ReadReport r = Read(j, record);
  std::vector<std::string> names = r.missing;
  names.insert(names.end(), r.wrongType.begin(), r.wrongType.end());
  return JoinNames(names);
}
}  // namespace Records
