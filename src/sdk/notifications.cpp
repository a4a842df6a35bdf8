/*
 * Schedules notifications by wall clock and mirrors two lists, scheduled and displayed, in one
 * JSON file. The list operations first call EnsureLoaded, which reads the file for the current
 * data directory; those that change a list then call Save. Poll moves due entries from the first
 * list to the second. A hold delays the write until the last Release. The registry at the end owns
 * the one installed plugin.
 */
#include "sdk/notifications.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/clock.hpp"
#include "engine/files.hpp"
#include "engine/json_read.hpp"
#include "engine/log.hpp"
#include "sdk/services.hpp"

namespace sdk {

// A missing extra and one stored as empty text both give an empty string; HasExtra tells them
// apart.
std::string Intent::GetStringExtra(const std::string& name) const {
  auto it = extras_.find(name);
  return it == extras_.end() ? std::string() : it->second;
}

Activity* Activity::Current() {
  static Activity activity;
  return &activity;
}

namespace {
// The end of the last year the clock keeps, in seconds since 1970.
constexpr int64_t kLatestDue =
    std::chrono::sys_seconds{std::chrono::sys_days{std::chrono::year{Clock::kLastYear + 1} / 1 / 1}}
        .time_since_epoch()
        .count();
// An empty path stands for no data directory, and the lists then live in memory only.
std::string FilePath() {
  const std::string& dir = Services::DataDir();
  return dir.empty() ? std::string() : (std::filesystem::path(dir) / LocalNotifications::kFileName).string();
}

nlohmann::json ToJson(const LocalNotifications::Entry& e) {
  // FromJson reads back "due" only; "due_local" is the same moment in readable form, so editing it
  // changes nothing.
  return {{"id", e.id},         {"title", e.title},     {"text", e.text}, {"callback", e.callback},
          {"activity", e.activity}, {"special", e.special}, {"due", e.due},
          {"due_local", Clock::FormatIsoLocal(Clock::FromUnixSeconds(e.due))}};
}

// A stored entry with a usable id and due time; other wrong members take
// their defaults with a warning naming the file and the member.
bool FromJson(const nlohmann::json& j, LocalNotifications::Entry& e, const std::string& source) {
  if (!j.is_object()) return false;
  JsonReader r(j, source);
  // This marker lies outside both accepted ranges, so an id of 0 or below, or a due time of 0, is
  // not mistaken for a missing one.
  constexpr int64_t kNoDue = std::numeric_limits<int64_t>::min();
  const int64_t id = r.Int64("id", kNoDue, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  // Seconds since 1970, within the years the clock keeps.
  const int64_t due = r.Int64("due", kNoDue, 0, kLatestDue);
  if (id == kNoDue || due == kNoDue) return false;
  e.id = static_cast<int>(id);
  e.due = due;
  r.Optional();
  e.title = r.Text("title", "");
  e.text = r.Text("text", "");
  e.callback = r.Text("callback", "");
  e.activity = r.Text("activity", "");
  e.special = r.Bool("special", false);
  return true;
}

void ReadList(const nlohmann::json& root, const char* key, std::vector<LocalNotifications::Entry>& out,
              const std::string& path) {
  out.clear();
  JsonReader r(root, path);
  const nlohmann::json* list = r.Optional().Array(key);
  if (!list) return;
  for (const auto& item : *list) {
    LocalNotifications::Entry e;
    // One bad entry does not cost the others. It is missing from the list, so the next write drops
    // it from the file too.
    if (FromJson(item, e, path + " " + key)) out.push_back(e);
    else Debug::LogWarning("Notifications: skipping a stored entry that is not a notification");
  }
}
}  // namespace

void LocalNotifications::EnsureLoaded() {
  const std::string path = FilePath();
  // A changed data directory makes the path differ, and both lists are then replaced by what the
  // new file holds.
  if (loaded_ && path == loadedFrom_) return;
  // Marked as loaded before reading, so a missing or broken file is not read again on each call.
  loaded_ = true;
  loadedFrom_ = path;
  scheduled_.clear();
  displayed_.clear();
  written_.clear();
  if (path.empty()) return;
  auto text = Files::ReadAll(path);
  if (!text) return;
  // Kept even when the text turns out to be unreadable; the file stays as it is until a change is
  // saved.
  written_ = *text;
  auto root = JsonRead::Parse(*text, "Notifications: " + path);
  if (root.is_discarded() || !root.is_object()) {
    Debug::LogWarning("Notifications: " + path + " is not readable JSON; starting with no notifications");
    return;
  }
  ReadList(root, "scheduled", scheduled_, path);
  ReadList(root, "displayed", displayed_, path);
}

void LocalNotifications::Save() {
  if (loadedFrom_.empty()) return;
  if (holds_ > 0) {
    pending_ = true;
    return;
  }
  nlohmann::json root{{"scheduled", nlohmann::json::array()}, {"displayed", nlohmann::json::array()}};
  for (const auto& e : scheduled_) root["scheduled"].push_back(ToJson(e));
  for (const auto& e : displayed_) root["displayed"].push_back(ToJson(e));
  std::string text = root.dump(2);
  if (text == written_) return;  // the same bytes are on disk already
  // A failed write leaves written_ at the old text, so a later Save does not take the new text for
  // stored.
  if (Files::WriteAtomic(loadedFrom_, text)) written_ = std::move(text);
}

void LocalNotifications::Hold() { ++holds_; }

void LocalNotifications::Release() {
  // Holds nest: with two open, the first Release only counts down to 1 and the second writes, if a
  // change is waiting. The test for 0 comes first so that a surplus Release cannot make the count
  // negative.
  if (holds_ == 0 || --holds_ > 0 || !pending_) return;
  pending_ = false;
  Save();
}

// Local() is null when another plugin or none is installed, and the batch then does nothing.
NotificationBatch::NotificationBatch() : held_(Notifications::Local()) {
  if (held_) held_->Hold();
}

NotificationBatch::~NotificationBatch() {
  // The scheduler may have been swapped out meanwhile: only the held one is let go.
  if (held_ && Notifications::Local() == held_) held_->Release();
}

void LocalNotifications::Add(const std::string& activityClass, int id, const std::string& title,
                             const std::string& text, int delaySeconds, const std::string& callback, bool special) {
  EnsureLoaded();
  // A negative delay counts as 0. At Unix time 1000, a delay of 60 is due at 1060 and one of -5 at
  // 1000, which the next Poll shows.
  Entry e{id, title, text, callback, activityClass, special,
          Clock::UnixSeconds(Clock::Now()) + std::max(0, delaySeconds)};
  // An id is scheduled at most once by this path: the new entry replaces a waiting one. A
  // displayed entry with the same id stays.
  std::erase_if(scheduled_, [id](const Entry& x) { return x.id == id; });
  scheduled_.push_back(e);
  Save();
}

void LocalNotifications::Start(const std::string& activityClass, int id, const std::string& title,
                               const std::string& text, int delaySeconds, const std::string& callback) {
  Add(activityClass, id, title, text, delaySeconds, callback, false);
}

void LocalNotifications::StartSpecial(const std::string& activityClass, int id, const std::string& title,
                                      const std::string& text, int delaySeconds, const std::string& callback) {
  Add(activityClass, id, title, text, delaySeconds, callback, true);
}

void LocalNotifications::ClearAllNotification() {
  EnsureLoaded();
  if (displayed_.empty()) return;
  displayed_.clear();
  Save();
}

void LocalNotifications::CancelScheduledNotification(int id) {
  EnsureLoaded();
  // Saves only when something was removed. Entries already on display are not touched.
  if (std::erase_if(scheduled_, [id](const Entry& x) { return x.id == id; })) Save();
}

void LocalNotifications::Poll() {
  EnsureLoaded();
  const int64_t now = Clock::UnixSeconds(Clock::Now());
  // Waiting entries go to the front and due ones to the back, both in their old order. With now at
  // 100, due times 90, 150, 100 become 150 | 90, 100; an entry due exactly now counts as due.
  auto due = std::stable_partition(scheduled_.begin(), scheduled_.end(), [now](const Entry& e) { return e.due > now; });
  if (due == scheduled_.end()) return;
  // Due entries are copied out and erased before the notifier runs, so a notifier that schedules
  // something new does not disturb the loop.
  std::vector<Entry> shown(due, scheduled_.end());
  scheduled_.erase(due, scheduled_.end());
  for (const auto& e : shown) {
    Debug::Log("Notification: " + e.title + " - " + e.text);
    if (desktopNotifier && !desktopNotifier(e.title, e.text)) Debug::LogWarning("Notifications: the desktop could not show it");
    // Also reached when the desktop notifier failed: the entry counts as displayed and is not
    // tried again.
    displayed_.push_back(e);
  }
  Save();
}

const std::vector<LocalNotifications::Entry>& LocalNotifications::Scheduled() {
  EnsureLoaded();
  return scheduled_;
}

const std::vector<LocalNotifications::Entry>& LocalNotifications::Displayed() {
  EnsureLoaded();
  return displayed_;
}

// ---- Registry ----
namespace {
struct Slot {
  std::unique_ptr<NotificationPlugin> impl = std::make_unique<LocalNotifications>();
};
Slot& S() {
  static Slot s;
  return s;
}
}  // namespace

NotificationPlugin* Notifications::FindClass(const std::string& className) {
  // Other class names give null, and so does the right one after Set(nullptr).
  return className == kPluginClass ? S().impl.get() : nullptr;
}

LocalNotifications* Notifications::Local() { return dynamic_cast<LocalNotifications*>(S().impl.get()); }

// Destroys the previous plugin, so pointers obtained earlier from FindClass or Local must not be
// used afterwards.
void Notifications::Set(std::unique_ptr<NotificationPlugin> impl) { S().impl = std::move(impl); }

void Notifications::ResetForTests() {
  // Only memory is reset: the new plugin has loaded nothing yet and reads the file of the data
  // directory on first use.
  S().impl = std::make_unique<LocalNotifications>();
  Activity::Current()->GetIntent() = Intent{};
}

}  // namespace sdk
