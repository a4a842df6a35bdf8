#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/files.hpp"

// The settings store: typed values by key, kept in memory and persisted to
// `<dataDir>/settings.json`. Main thread only.
//
// File format: one flat JSON object, key → {"t": type, "v": value}, with type
// "int" (32-bit integer), "float" (32-bit float; the texts "nan", "inf",
// "-inf" stand for values JSON cannot hold) or "string" (UTF-8). Example:
//   {"TotalRevenue": {"t": "float", "v": 0.25}, "rated": {"t": "int", "v": 1}}
//
// Saving writes settings.json.tmp, fsyncs it, renames it over settings.json
// and fsyncs the directory. Just before that, the current settings.json is
// kept as settings.json.bak, but only when it is trusted: it parses and the
// entry named by RequireEntry passes its check. On Open an untrusted or
// unreadable settings.json is moved aside to settings.json.corrupt-<unix time>
// (logged as an error) and a trusted backup is loaded instead; without one the
// store goes on with what the files held, both kept aside, never replaced. A
// leftover .tmp from an interrupted save is removed.
//
// Every change bumps a generation counter; FlushIfDirty writes only when the
// counter moved since the last good save, so calling it every frame is cheap.
// A getter asked for a key holding another type returns its default.
class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.f);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes the store now if anything changed; true when the file is current.
  static bool Save();
  // The engine's per-frame / pause / quit hook. Same as Save, minus the
  // warning when no store is open; a failed save is retried on the next call.
  static bool FlushIfDirty();
  static bool IsDirty();

  // Loads `<dataDir>/settings.json` (creating dataDir if needed), replacing
  // whatever is in memory. An already open store is flushed and closed first.
  // Before Open the store works in memory only and Save writes nothing.
  static void Open(const std::string& dataDir);
  // Flushes pending changes and forgets every value.
  static void Close();
  static bool IsOpen();
  static std::string SettingsPath();  // empty when no store is open

  // A store file is trusted only when `key` holds a text for which `check`
  // returns "" (else the reason). Set before Open; kept across Open and Close.
  using TrustCheck = std::function<std::string(const std::string& text)>;
  static void RequireEntry(const std::string& key, TrustCheck check);

  // What the last Open found when settings.json was not trusted.
  struct OpenReport {
    std::string usedPath;    // the file the values came from, empty when none
    std::string problem;     // why settings.json was not used, empty when it was
    std::string movedAside;  // where the untrusted settings.json went
    std::optional<std::string> rejectedText;  // the required entry of the file set aside
    bool fromBackup = false;
  };
  static const OpenReport& LastOpen();

  // The value under `key` as text whatever its type (JSON text for numbers),
  // including an entry skipped as malformed; nullopt when there is none.
  static std::optional<std::string> GetRaw(const std::string& key);

  // Called after every successful write of settings.json (the browser copies
  // its in-memory data folder to persistent storage then). Survives Close.
  static void SetSavedHook(std::function<void()> hook);

  // Runs before each write of settings.json; false skips the write, which
  // then counts as failed and is retried. The data folder's keeper makes the
  // folder again when it vanished and holds its lock here. Survives Close.
  static void SetBeforeWriteHook(std::function<bool()> hook);
  // Called when saving starts failing (false) and when it works again
  // (true), once per change; the failed save logs one warning, and retries
  // at later save points are quiet. Survives Close.
  static void SetSaveStateHook(std::function<void(bool saving)> hook);
  // The last save failed and is being retried.
  static bool SavesFailing();

  // Test-only: the next write of settings.json stops at `crashAt` as if the
  // process died there. After that the store writes nothing more until the
  // next Open or Close, which (like a restart) discards unsaved changes.
  struct TestHooks {
    Files::CrashPoint crashAt = Files::CrashPoint::None;
  };
  static void SetTestHooks(const TestHooks& hooks);
};
