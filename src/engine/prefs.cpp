#include "engine/prefs.hpp"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/clock.hpp"
#include "engine/json_read.hpp"
#include "engine/log.hpp"
#include "engine/number_text.hpp"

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
  bool mainKnownGood = false;  // settings.json on disk passes the trust check
  std::map<std::string, std::string> raw;  // entries skipped as malformed, as JSON text
  PlayerPrefs::OpenReport report;
  bool failing = false;        // the last save failed; log only the first of a streak
  bool crashed = false;        // a simulated crash stopped all writing
  Files::CrashPoint crashAt = Files::CrashPoint::None;
  std::string lastWritten;  // the bytes this store last wrote to settings.json
};
PrefsState& S() {
  static PrefsState s;
  return s;
}

// Outlives Open and Close: it describes the files, not one run of the store.
struct TrustRule {
  std::string key;
  PlayerPrefs::TrustCheck check;
};
TrustRule& Rule() {
  static TrustRule rule;
  return rule;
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
  double d = std::strtod(NumberText::Shortest(f).c_str(), nullptr);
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
std::optional<std::map<std::string, Value>> Parse(const std::string& text, const std::string& path,
                                                  std::map<std::string, std::string>& raw) {
  json root = JsonRead::Parse(text, "PlayerPrefs: " + path);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  std::map<std::string, Value> values;
  for (auto& [key, entry] : root.items()) {
    if (auto value = DecodeValue(entry))
      values[key] = std::move(*value);
    else {
      Debug::LogWarning("PlayerPrefs: skipping malformed entry \"" + key + "\" in " + path);
      raw[key] = entry.dump(-1, ' ', false, json::error_handler_t::replace);
    }
  }
  return values;
}

// ---- files ----------------------------------------------------------------

void RemoveLeftoverTemp() {
  for (const std::string& tmp : {TempPath(), BackupPath() + ".tmp"}) {
    if (!Exists(tmp)) continue;
    Debug::LogWarning("PlayerPrefs: removing " + tmp + " left by an interrupted save");
    std::error_code ec;
    fs::remove(tmp, ec);
  }
}

// What one store file on disk turned out to be.
struct Candidate {
  enum class Kind { Absent, Unreadable, Unparsable, Untrusted, Good } kind = Kind::Absent;
  std::map<std::string, Value> values;
  std::map<std::string, std::string> raw;  // entries skipped as malformed, as JSON text
  std::string problem;                     // why it is not good
};

// The entry the trust check looks at, as text; nullopt when absent or not a text.
std::optional<std::string> TrustedText(const Candidate& c, const std::string& key) {
  auto it = c.values.find(key);
  if (it == c.values.end()) return std::nullopt;
  if (auto* text = std::get_if<std::string>(&it->second)) return *text;
  return std::nullopt;
}

void Judge(Candidate& c) {
  const TrustRule& rule = Rule();
  if (rule.key.empty()) {
    c.kind = Candidate::Kind::Good;
    return;
  }
  auto text = TrustedText(c, rule.key);
  if (!text) {
    const bool present = c.values.count(rule.key) || c.raw.count(rule.key);
    c.problem = present ? "\"" + rule.key + "\" is not a text" : "\"" + rule.key + "\" is missing";
  } else {
    c.problem = rule.check ? rule.check(*text) : std::string();
  }
  c.kind = c.problem.empty() ? Candidate::Kind::Good : Candidate::Kind::Untrusted;
}

bool ValuesTrusted(const std::map<std::string, Value>& values) {
  Candidate c;
  c.values = values;
  Judge(c);
  return c.kind == Candidate::Kind::Good;
}

Candidate ReadCandidate(const std::string& path) {
  Candidate c;
  if (!Exists(path)) return c;
  auto text = Files::ReadAll(path);
  if (!text) {
    c.kind = Candidate::Kind::Unreadable;
    c.problem = "cannot be read";
    return c;
  }
  auto parsed = Parse(*text, path, c.raw);
  if (!parsed) {
    c.kind = Candidate::Kind::Unparsable;
    c.problem = "cannot be parsed";
    return c;
  }
  c.values = std::move(*parsed);
  Judge(c);
  return c;
}

// Moves a file that will not be used (or must not be replaced) aside under a
// time-stamped name; returns the new name, empty when it could not be moved.
std::string MoveAside(const std::string& path, const std::string& why) {
  const std::string stamp = std::to_string(Clock::UnixSeconds(Clock::Now()));
  std::string target = path + ".corrupt-" + stamp;
  for (int n = 1; Exists(target); ++n) target = path + ".corrupt-" + stamp + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    Debug::LogError("PlayerPrefs: " + path + " " + why + " and cannot be moved aside: " + ec.message());
    return "";
  }
  Debug::LogError("PlayerPrefs: " + path + " " + why + "; moved aside to " + target);
  return target;
}

// Keeps the current settings.json as settings.json.bak. A hard link costs no
// copy and no extra fsync; filesystems without links get a copy. Returns
// why it failed, empty when it worked.
std::string KeepBackup() {
  const std::string main = MainPath();
  const std::string bak = BackupPath();
  const std::string bakTmp = bak + ".tmp";
  ::unlink(bakTmp.c_str());
  if (::link(main.c_str(), bakTmp.c_str()) == 0) {
    if (::rename(bakTmp.c_str(), bak.c_str()) == 0) return "";
    ::unlink(bakTmp.c_str());
  }
  auto text = Files::ReadAll(main);
  std::string error;
  if (!text) return "cannot read " + main;
  if (!Files::WriteAtomic(bak, *text, &error)) return error;
  return "";
}

std::function<void()>& SavedHook() {
  static std::function<void()> hook;
  return hook;
}
std::function<bool()>& BeforeWriteHook() {
  static std::function<bool()> hook;
  return hook;
}
std::function<void(bool)>& SaveStateHook() {
  static std::function<void(bool)> hook;
  return hook;
}

void SaveFailed(const std::string& error) {
  auto& s = S();
  if (s.failing) return;
  s.failing = true;
  Debug::LogWarning("PlayerPrefs: saving " + MainPath() + " failed (" + error +
                    "); progress stays in memory and saving is retried quietly");
  if (SaveStateHook()) SaveStateHook()(false);
}

bool Flush() {
  auto& s = S();
  if (!s.open || s.crashed) return false;
  if (BeforeWriteHook() && !BeforeWriteHook()()) {
    SaveFailed("the data folder cannot be used");
    return false;
  }
  const std::string contents = Serialize();
  // A value changed and changed back: the file already holds these bytes.
  if (s.crashAt == Files::CrashPoint::None && !s.lastWritten.empty() && contents == s.lastWritten &&
      Exists(MainPath())) {
    s.savedGeneration = s.generation;
    return true;
  }
  s.lastWritten.clear();
  const std::string backupProblem = s.mainKnownGood && Exists(MainPath()) ? KeepBackup() : "";
  const Files::CrashPoint crash = std::exchange(s.crashAt, Files::CrashPoint::None);
  Files::SimulateCrashOnNextWrite(crash);
  std::string error;
  const bool ok = Files::WriteAtomic(MainPath(), contents, &error);
  if (crash != Files::CrashPoint::None) {
    s.crashed = true;
    return false;
  }
  if (!ok) {
    SaveFailed(error);
    return false;
  }
  // Said only when the save itself worked; a failing folder has said it already.
  if (!backupProblem.empty()) Debug::LogWarning("PlayerPrefs: could not refresh " + BackupPath() + " (" + backupProblem + ")");
  if (s.failing) {
    Debug::Log("PlayerPrefs: saving works again");
    s.failing = false;
    if (SaveStateHook()) SaveStateHook()(true);
  }
  s.lastWritten = contents;
  s.mainKnownGood = ValuesTrusted(s.values);
  s.savedGeneration = s.generation;
  if (SavedHook()) SavedHook()();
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
  S().raw.erase(key);
  if (S().values.erase(key) > 0) ++S().generation;
}

void PlayerPrefs::DeleteAll() {
  S().raw.clear();
  if (S().values.empty()) return;
  S().values.clear();
  ++S().generation;
}

// ---- persistence ----------------------------------------------------------

bool PlayerPrefs::IsDirty() { return S().generation != S().savedGeneration; }

void PlayerPrefs::SetSavedHook(std::function<void()> hook) { SavedHook() = std::move(hook); }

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

void PlayerPrefs::SetBeforeWriteHook(std::function<bool()> hook) { BeforeWriteHook() = std::move(hook); }
void PlayerPrefs::SetSaveStateHook(std::function<void(bool)> hook) { SaveStateHook() = std::move(hook); }
bool PlayerPrefs::SavesFailing() { return S().failing; }

namespace {
bool MissingOnly(const Candidate& c) {
  const TrustRule& rule = Rule();
  return c.kind == Candidate::Kind::Untrusted && !c.values.count(rule.key) && !c.raw.count(rule.key);
}

std::optional<std::string> RejectedText(const Candidate& c) {
  const std::string& key = Rule().key;
  if (auto it = c.values.find(key); it != c.values.end()) {
    if (auto* text = std::get_if<std::string>(&it->second)) return *text;
    return EncodeValue(it->second)["v"].dump();
  }
  if (auto it = c.raw.find(key); it != c.raw.end()) return it->second;
  return std::nullopt;
}

void Use(Candidate& c, const std::string& path) {
  auto& s = S();
  s.values = std::move(c.values);
  s.raw = std::move(c.raw);
  s.report.usedPath = path;
}

// Neither file is trusted: keep both aside and go on with the best of them,
// so the game can still read what survives and nothing on disk is replaced.
void OpenWithoutTrustedCopy(Candidate& main, Candidate& bak) {
  auto& s = S();
  s.report.problem = main.kind != Candidate::Kind::Absent ? main.problem : bak.problem;
  s.report.rejectedText = RejectedText(main.kind == Candidate::Kind::Untrusted ? main : bak);
  if (main.kind != Candidate::Kind::Absent) s.report.movedAside = MoveAside(MainPath(), main.problem);
  if (bak.kind != Candidate::Kind::Absent) MoveAside(BackupPath(), bak.problem);
  if (main.kind == Candidate::Kind::Untrusted)
    Use(main, MainPath());
  else if (bak.kind == Candidate::Kind::Untrusted)
    Use(bak, BackupPath());
  Debug::LogWarning("PlayerPrefs: no trusted copy of the settings; " +
                  (s.report.usedPath.empty() ? std::string("starting empty") : "using what " + s.report.usedPath + " held"));
}
}  // namespace

void PlayerPrefs::Open(const std::string& dataDir) {
  if (S().open) Close();
  Reset();
  auto& s = S();
  s.dir = dataDir;
  s.open = true;
  Files::EnsureDir(dataDir);
  RemoveLeftoverTemp();

  Candidate main = ReadCandidate(MainPath());
  if (main.kind == Candidate::Kind::Good) {
    Use(main, MainPath());
    s.mainKnownGood = true;
    return;
  }
  Candidate bak = ReadCandidate(BackupPath());
  if (bak.kind == Candidate::Kind::Good) {
    if (main.kind != Candidate::Kind::Absent) {
      s.report.problem = main.problem;
      s.report.rejectedText = RejectedText(main);
      s.report.movedAside = MoveAside(MainPath(), main.problem);
    }
    Use(bak, BackupPath());
    s.report.fromBackup = true;
    Debug::LogWarning("PlayerPrefs: loaded settings from " + BackupPath());
    // Write settings.json again right away so the restored state does not
    // hang on the backup alone.
    ++s.generation;
    Flush();
    return;
  }
  if (main.kind == Candidate::Kind::Absent && bak.kind == Candidate::Kind::Absent) return;  // a first start
  // A store saved before the first profile, with nothing beside it: the
  // normal state of an early first run, used as it is.
  if (MissingOnly(main) && bak.kind == Candidate::Kind::Absent) {
    Use(main, MainPath());
    return;
  }
  OpenWithoutTrustedCopy(main, bak);
}

void PlayerPrefs::Close() {
  if (S().open && !S().crashed) FlushIfDirty();
  Reset();
}

bool PlayerPrefs::IsOpen() { return S().open; }

std::string PlayerPrefs::SettingsPath() { return S().open ? MainPath() : std::string(); }

void PlayerPrefs::RequireEntry(const std::string& key, TrustCheck check) {
  Rule() = TrustRule{key, std::move(check)};
}

const PlayerPrefs::OpenReport& PlayerPrefs::LastOpen() { return S().report; }

std::optional<std::string> PlayerPrefs::GetRaw(const std::string& key) {
  auto& s = S();
  if (auto it = s.values.find(key); it != s.values.end()) {
    if (auto* text = std::get_if<std::string>(&it->second)) return *text;
    return EncodeValue(it->second)["v"].dump();
  }
  if (auto it = s.raw.find(key); it != s.raw.end()) return it->second;
  return std::nullopt;
}

void PlayerPrefs::SetTestHooks(const TestHooks& hooks) { S().crashAt = hooks.crashAt; }
