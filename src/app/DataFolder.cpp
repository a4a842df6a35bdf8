#include "app/DataFolder.hpp"

#include <sys/stat.h>

#include <filesystem>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "sdk/event_sink.hpp"

namespace fs = std::filesystem;

namespace {
// The other files the game writes through a temporary (the settings store
// clears its own); nothing else in the folder is touched.
constexpr const char* kTempFiles[] = {"notifications.json.tmp", "device_id.tmp"};

bool IsDir(const std::string& dir) {
  struct stat st {};
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

bool DataFolder::TakeLock(std::string* why, DataLock::Refusal* refusal) {
  lock_ = DataLock::Acquire(dir_, why, refusal);
  return lock_ != nullptr;
}

DataFolder::Start DataFolder::Open(const std::string& dir, std::string* why) {
  dir_ = dir;
  if (!Files::EnsureDir(dir_)) {
    if (why) *why = "cannot make the data folder " + dir_;
    return Start::InMemory;
  }
  DataLock::Refusal refusal = DataLock::Refusal::None;
  if (TakeLock(why, &refusal)) return Start::Writable;
  return refusal == DataLock::Refusal::Held ? Start::Busy : Start::InMemory;
}

bool DataFolder::KeepForWrite() {
  if (dir_.empty()) return true;
  if (!IsDir(dir_)) {
    lock_.reset();  // its file went with the folder
    if (!Files::EnsureDir(dir_)) return false;
    Debug::SetLogFile((fs::path(dir_) / "tintloop.log").string());
    Debug::LogWarning("DataFolder: " + dir_ + " vanished while the game ran; made it again and saving there");
    sdk::EventSink::Open(dir_);
  }
  if (lock_) return true;
  std::string why;
  DataLock::Refusal refusal = DataLock::Refusal::None;
  if (TakeLock(&why, &refusal)) {
    warnedBusy_ = false;
    return true;
  }
  // A read-only folder is retried quietly by the store; another game's lock is said once.
  if (refusal == DataLock::Refusal::Held && !warnedBusy_) {
    warnedBusy_ = true;
    Debug::LogWarning("DataFolder: " + why + "; not saving over it");
  }
  return false;
}

void DataFolder::RemoveLeftoverTemps() const {
  for (const char* name : kTempFiles) {
    const fs::path tmp = fs::path(dir_) / name;
    std::error_code ec;
    if (!fs::is_regular_file(tmp, ec)) continue;
    Debug::LogWarning("DataFolder: removing " + tmp.string() + " left by an interrupted save");
    fs::remove(tmp, ec);
  }
}
