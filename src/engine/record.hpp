#pragma once
#include <string>

#include <nlohmann/json.hpp>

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

// Reads members present with a usable type; the rest keep their current
// values. Returns the names of members that were missing or unreadable.
template <class T>
std::string FromJson(const Json& j, T& record) {
  std::string problems;
  if (!j.is_object()) return "not an object";
  T::VisitMembers(record, [&](const char* name, auto& value) {
    auto it = j.find(name);
    if (it == j.end()) {
      problems += std::string(problems.empty() ? "" : ",") + name;
      return;
    }
    try {
      using V = std::decay_t<decltype(value)>;
      value = it->template get<V>();
    } catch (const nlohmann::json::exception&) {
      problems += std::string(problems.empty() ? "" : ",") + name;
    }
  });
  return problems;
}
}  // namespace Records
