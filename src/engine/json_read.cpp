/*
 * Measures how deep JSON text nests without parsing it, and reads typed members of a parsed object
 * with a fallback for each. The typed readers share one path: Member looks the key up, a type test
 * or a JsonRead conversion judges the value, and Warn counts and logs what was wrong. Member
 * reports a missing key itself, so a reader that gets nullptr from it returns its fallback without
 * a second warning.
 */
#include "engine/json_read.hpp"

#include "engine/log.hpp"

int JsonRead::Depth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      // An escape covers exactly one character, so in "a\"[" the quote after the backslash does
      // not end the string and the bracket is not counted.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      // Stops at the first level past the limit: with limit 2, "[[[" returns 3 at the third
      // bracket and the rest is not scanned.
      if (++depth > deepest && (deepest = depth) > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) --depth;
  }
  return deepest;
}

void JsonRead::LogTooDeep(const std::string& source) {
  Debug::LogError(source + ": JSON nested deeper than " + std::to_string(kMaxDepth) + " levels; refused");
}

// Only a reference to the tree is kept, so root must outlive the reader and the pointers that
// Array and Object return into it.
JsonReader::JsonReader(const nlohmann::json& root, std::string source)
    : root_(root), source_(std::move(source)) {}

bool JsonReader::Has(const std::string& key) const { return root_.is_object() && root_.contains(key); }

void JsonReader::Warn(const std::string& key, const std::string& what) {
  ++problems_;
  Debug::LogWarning(source_ + ": \"" + key + "\" " + what);
}

const nlohmann::json* JsonReader::Member(const std::string& key) {
  if (!root_.is_object()) return nullptr;
  auto it = root_.find(key);
  if (it == root_.end()) {
    if (!optional_) Warn(key, "is missing; using the default");
    return nullptr;
  }
  return &*it;
}

int JsonReader::Int(const std::string& key, int fallback, int lo, int hi) {
  // The cast cannot lose anything: Int64 returns either a value within the int bounds or the int
  // fallback.
  return static_cast<int>(Int64(key, fallback, lo, hi));
}

int64_t JsonReader::Int64(const std::string& key, int64_t fallback, int64_t lo, int64_t hi) {
  const nlohmann::json* v = Member(key);
  if (!v) return fallback;
  int64_t out = fallback;
  switch (JsonRead::ToInt(*v, out, lo, hi)) {
    case JsonRead::Fit::Ok: return out;
    case JsonRead::Fit::Clamped:
      // A clamped number keeps the nearest bound and not the fallback: 300 with hi 255 gives 255.
      Warn(key, "= " + v->dump() + " is out of range; using " + std::to_string(out));
      return out;
    case JsonRead::Fit::WrongType: break;
  }
  // The value may be a whole object or list, so the warning quotes only its first 40 bytes.
  Warn(key, "is not a whole number (" + v->dump().substr(0, 40) + "); using " + std::to_string(fallback));
  return fallback;
}

double JsonReader::Number(const std::string& key, double fallback, double lo, double hi) {
  const nlohmann::json* v = Member(key);
  if (!v) return fallback;
  double out = fallback;
  switch (JsonRead::ToNumber(*v, out, lo, hi)) {
    case JsonRead::Fit::Ok: return out;
    case JsonRead::Fit::Clamped:
      Warn(key, "= " + v->dump() + " is out of range; using " + std::to_string(out));
      return out;
    case JsonRead::Fit::WrongType: break;
  }
  Warn(key, "is not a number (" + v->dump().substr(0, 40) + "); using the default");
  return fallback;
}

bool JsonReader::Bool(const std::string& key, bool fallback) {
  const nlohmann::json* v = Member(key);
  if (!v) return fallback;
  // No conversion from numbers or text: 1 and "true" both warn and give the fallback.
  if (v->is_boolean()) return v->get<bool>();
  Warn(key, "is not true or false; using " + std::string(fallback ? "true" : "false"));
  return fallback;
}

std::string JsonReader::Text(const std::string& key, const std::string& fallback) {
  const nlohmann::json* v = Member(key);
  if (!v) return fallback;
  if (v->is_string()) return v->get<std::string>();
  Warn(key, "is not a text; using the default");
  return fallback;
}

const nlohmann::json* JsonReader::Array(const std::string& key) {
  const nlohmann::json* v = Member(key);
  if (!v) return nullptr;
  if (v->is_array()) return v;
  Warn(key, "is not a list; ignored");
  return nullptr;
}

const nlohmann::json* JsonReader::Object(const std::string& key) {
  const nlohmann::json* v = Member(key);
  if (!v) return nullptr;
  if (v->is_object()) return v;
  Warn(key, "is not an object; ignored");
  return nullptr;
}
