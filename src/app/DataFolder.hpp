#pragma once
#include <memory>
#include <string>

#include "engine/data_lock.hpp"

// The data folder is the game's to keep: made (0700) and locked at the
// start, made again when it vanishes while the game runs, and left alone
// when another game holds it. A folder the game cannot write is no reason
// to refuse play: the progress then stays in memory and the player is told.
class DataFolder {
 public:
  enum class Start { Writable, InMemory, Busy };
  // What the player sees once when progress cannot be saved.
  static constexpr const char* kCannotSaveMessage = "Progress cannot be saved right now";

  // Makes and locks `dir`. Busy (with `why`) when another game holds it;
  // InMemory (with `why`) when it cannot be made or written.
  Start Open(const std::string& dir, std::string* why);
  // Before each settings write: makes the folder again when it vanished (one
  // warning; the log and event files reopened there) and takes the lock when
  // it is not held. False when the folder cannot be made or another game
  // holds it now; the write is then retried at the next save point.
  bool KeepForWrite();
  // `.tmp` files the game's atomic writes left behind when interrupted.
  void RemoveLeftoverTemps() const;
  const std::string& dir() const { return dir_; }
  bool Locked() const { return lock_ != nullptr; }

 private:
  bool TakeLock(std::string* why, DataLock::Refusal* refusal);
  std::string dir_;
  std::unique_ptr<DataLock> lock_;
  bool warnedBusy_ = false;
};
