#include "engine/prefs.hpp"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/clock.hpp"
#include "engine/log.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
using Value = std::variant<int32_t, float, std::string>;

struct PrefsState {
  std::map<std::string, Value> values;
  std::string dir;
  bool open = false;
  uint64_t generation = 0;
  uint64_t savedGeneration = 0;
  bool mainKnownGood = false;  // settings.json on disk parsed or was written by us
  bool failing = false;        // the last save failed; log only the first of a streak
  bool crashed = false;        // a simulated crash stopped all writing
  Files::CrashPoint crashAt = Files::CrashPoint::None;
};
PrefsState& S() {
  static PrefsState s;
  return s;
}

std::string MainPath() { return (fs::path(S().dir) / "settings.json").string(); }
std::string BackupPath() { return MainPath() + ".bak"; }
std::string TempPath() { return MainPath() + ".tmp"; }

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

void Store(const std::string& key, Value value) {
  auto& s = S();
  auto it = s.values.find(key);
  if (it != s.values.end() && it->second == value) return;  // no change, no save
  s.values[key] = std::move(value);
  ++s.generation;
}

template <typename T>
const T* Find(const std::string& key) {
  auto it = S().values.find(key);
  return it == S().values.end() ? nullptr : std::get_if<T>(&it->second);
}

// ---- encoding -------------------------------------------------------------

json EncodeFloat(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  // Shortest text that reads back as the same float, so 0.1f is stored as 0.1.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  double d = std::strtod(std::string(buf, res.ptr).c_str(), nullptr);
  return static_cast<float>(d) == f ? d : static_cast<double>(f);
}

json EncodeValue(const Value& v) {
  if (auto* i = std::get_if<int32_t>(&v)) return {{"t", "int"}, {"v", *i}};
  if (auto* f = std::get_if<float>(&v)) return {{"t", "float"}, {"v", EncodeFloat(*f)}};
  return {{"t", "string"}, {"v", std::get<std::string>(v)}};
}

std::string Serialize() {
  json root = json::object();
  for (auto& [key, value] : S().values) root[key] = EncodeValue(value);
  // Invalid UTF-8 in a string must not stop the save; it is stored replaced.
  return root.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::optional<float> DecodeFloat(const json& v) {
  if (v.is_number()) return static_cast<float>(v.get<double>());
  if (!v.is_string()) return std::nullopt;
  const auto& s = v.get_ref<const std::string&>();
  if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
  if (s == "inf") return std::numeric_limits<float>::infinity();
  if (s == "-inf") return -std::numeric_limits<float>::infinity();
  return std::nullopt;
}

std::optional<Value> DecodeValue(const json& entry) {
  if (!entry.is_object() || !entry.contains("t") || !entry.contains("v")) return std::nullopt;
  const json& t = entry["t"];
  const json& v = entry["v"];
  if (t == "int" && v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
      return Value(static_cast<int32_t>(u));
    }
    auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
      return std::nullopt;
    return Value(static_cast<int32_t>(i));
  }
  if (t == "float") {
    if (auto f = DecodeFloat(v)) return Value(*f);
    return std::nullopt;
  }
  if (t == "string" && v.is_string()) return Value(v.get<std::string>());
  return std::nullopt;
}

// Parses a whole store file; empty optional when it is not a JSON object.
// Single bad entries are skipped with a warning rather than failing the file.
std::optional<std::map<std::string, Value>> Parse(const std::string& text, const std::string& path) {
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  std::map<std::string, Value> values;
  for (auto& [key, entry] : root.items()) {
    if (auto value = DecodeValue(entry))
      values[key] = std::move(*value);
    else
      Debug::LogWarning("PlayerPrefs: skipping malformed entry \"" + key + "\" in " + path);
  }
  return values;
}

// ---- files ----------------------------------------------------------------

void RemoveLeftoverTemp() {
  const std::string tmp = TempPath();
  if (!Exists(tmp)) return;
  Debug::LogWarning("PlayerPrefs: removing " + tmp + " left by an interrupted save");
  std::error_code ec;
  fs::remove(tmp, ec);
}

void MoveAsideCorrupt(const std::string& path) {
  const std::string stamp = std::to_string(Clock::UnixSeconds(Clock::Now()));
  std::string target = path + ".corrupt-" + stamp;
  for (int n = 1; Exists(target); ++n) target = path + ".corrupt-" + stamp + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec)
    Debug::LogError("PlayerPrefs: " + path + " cannot be parsed and cannot be moved aside: " +
                    ec.message());
  else
    Debug::LogError("PlayerPrefs: " + path + " cannot be parsed; moved aside to " + target);
}

// Loads one candidate file. Missing → nullopt silently; unparsable → nullopt
// and, for the main file, moved aside.
std::optional<std::map<std::string, Value>> LoadCandidate(const std::string& path, bool moveAside) {
  auto text = Files::ReadAll(path);
  if (!text) {
    if (Exists(path)) Debug::LogError("PlayerPrefs: cannot read " + path);
    return std::nullopt;
  }
  auto values = Parse(*text, path);
  if (values) return values;
  if (moveAside)
    MoveAsideCorrupt(path);
  else
    Debug::LogError("PlayerPrefs: backup " + path + " cannot be parsed either");
  return std::nullopt;
}

// Keeps the current settings.json as settings.json.bak. A hard link costs no
// copy and no extra fsync; filesystems without links get a copy.
void KeepBackup() {
  const std::string main = MainPath();
  const std::string bak = BackupPath();
  const std::string bakTmp = bak + ".tmp";
  ::unlink(bakTmp.c_str());
  if (::link(main.c_str(), bakTmp.c_str()) == 0) {
    if (::rename(bakTmp.c_str(), bak.c_str()) == 0) return;
    ::unlink(bakTmp.c_str());
  }
  auto text = Files::ReadAll(main);
  if (!text || !Files::WriteAtomic(bak, *text))
    Debug::LogWarning("PlayerPrefs: could not refresh " + bak);
}

bool Flush() {
  auto& s = S();
  if (!s.open || s.crashed) return false;
  const std::string contents = Serialize();
  if (s.mainKnownGood && Exists(MainPath())) KeepBackup();
  const Files::CrashPoint crash = std::exchange(s.crashAt, Files::CrashPoint::None);
  Files::SimulateCrashOnNextWrite(crash);
  const bool ok = Files::WriteAtomic(MainPath(), contents);
  if (crash != Files::CrashPoint::None) {
    s.crashed = true;
    return false;
  }
  if (!ok) {
    if (!s.failing) Debug::LogError("PlayerPrefs: saving " + MainPath() + " failed; will retry");
    s.failing = true;
    return false;
  }
  if (s.failing) Debug::Log("PlayerPrefs: saving works again");
  s.failing = false;
  s.mainKnownGood = true;
  s.savedGeneration = s.generation;
  return true;
}

void Reset() { S() = PrefsState{}; }
}  // namespace

// ---- values ---------------------------------------------------------------

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  auto* v = Find<int32_t>(key);
  return v ? *v : defaultValue;
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Store(key, Value(int32_t{value})); }

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  auto* v = Find<float>(key);
  return v ? *v : defaultValue;
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
  auto it = S().values.find(key);
  // NaN never equals itself; storing NaN over NaN is still no change.
  if (std::isnan(value) && it != S().values.end()) {
    if (auto* old = std::get_if<float>(&it->second); old && std::isnan(*old)) return;
  }
  Store(key, Value(value));
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  auto* v = Find<std::string>(key);
  return v ? *v : defaultValue;
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Store(key, Value(value));
}

bool PlayerPrefs::HasKey(const std::string& key) { return S().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (S().values.erase(key) > 0) ++S().generation;
}

void PlayerPrefs::DeleteAll() {
  if (S().values.empty()) return;
  S().values.clear();
  ++S().generation;
}

// ---- persistence ----------------------------------------------------------

bool PlayerPrefs::IsDirty() { return S().generation != S().savedGeneration; }

bool PlayerPrefs::FlushIfDirty() {
  if (!S().open) return false;
  return IsDirty() ? Flush() : true;
}

bool PlayerPrefs::Save() {
  if (!S().open) {
    Debug::LogWarning("PlayerPrefs: Save called with no store open; nothing written");
    return false;
  }
  return FlushIfDirty();
}

void PlayerPrefs::Open(const std::string& dataDir) {
  if (S().open) Close();
  Reset();
  auto& s = S();
  s.dir = dataDir;
  s.open = true;
  Files::EnsureDir(dataDir);
  RemoveLeftoverTemp();

  if (auto values = LoadCandidate(MainPath(), true)) {
    s.values = std::move(*values);
    s.mainKnownGood = true;
    return;
  }
  if (!Exists(BackupPath())) return;  // a first start: empty store
  if (auto values = LoadCandidate(BackupPath(), false)) {
    s.values = std::move(*values);
    Debug::LogWarning("PlayerPrefs: loaded settings from " + BackupPath());
    // Write settings.json again right away so the restored state does not
    // hang on the backup alone.
    ++s.generation;
    Flush();
  }
}

void PlayerPrefs::Close() {
  if (S().open && !S().crashed) FlushIfDirty();
  Reset();
}

bool PlayerPrefs::IsOpen() { return S().open; }

std::string PlayerPrefs::SettingsPath() { return S().open ? MainPath() : std::string(); }

void PlayerPrefs::SetTestHooks(const TestHooks& hooks) { S().crashAt = hooks.crashAt; }
