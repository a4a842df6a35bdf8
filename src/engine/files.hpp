#pragma once
#include <optional>
#include <string>

// Small file helpers shared by everything that persists data.
class Files {
 public:
  // Writes `<path>.tmp`, fsyncs it, renames it over `path` and fsyncs the
  // directory, so a crash leaves either the old file or the new one, never a
  // torn mix. Returns false on failure (the old file is untouched) and logs
  // it, or puts the reason in `error` when given (for callers that log once).
  static bool WriteAtomic(const std::string& path, const std::string& contents, std::string* error = nullptr);

  // Whole file as bytes; empty optional if it cannot be opened or read, or is
  // not a regular file (a FIFO, device or directory is never opened for reading).
  static std::optional<std::string> ReadAll(const std::string& path);


  // `$XDG_DATA_HOME/tintloop`, else `$HOME/.local/share/tintloop`, else
  // `./tintloop-data` when neither variable is usable.
  static std::string DefaultDataDir();

  // Creates the directory and its missing parents with mode 0700 (the XDG
  // rules ask that of data folders); true if it exists afterwards.
  static bool EnsureDir(const std::string& path);

  // fsync of a directory, making renames inside it durable.
  static bool SyncDir(const std::string& dir);

  // Test-only: make the next WriteAtomic stop part-way as if the process had
  // died there. The disk is left exactly as it would be after such a crash.
  enum class CrashPoint {
    None,
    MidTempWrite,  // half of the temporary file written, no fsync, no rename
    BeforeRename,  // temporary complete and synced, target not yet replaced
  };
  static void SimulateCrashOnNextWrite(CrashPoint point);
};
