#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The local notification plugin and the bits of the app's activity it uses:
// the launch intent whose "call_back" extra says which notification opened
// the app.
namespace sdk {

class Intent {
 public:
  bool HasExtra(const std::string& name) const { return extras_.count(name) > 0; }
  std::string GetStringExtra(const std::string& name) const;
  void RemoveExtra(const std::string& name) { extras_.erase(name); }
  void PutExtra(const std::string& name, const std::string& value) { extras_[name] = value; }

 private:
  std::map<std::string, std::string> extras_;
};

// The app's current activity. A launch from a notification
// (`--notification-callback TEXT`) puts the callback into its intent.
class Activity {
 public:
  static constexpr const char* kMainActivityClass = "com.quillbeam.puzzlegames.hueloop.MainActivity";
  static Activity* Current();
  Intent& GetIntent() { return intent_; }

 private:
  Intent intent_;
};

// The plugin's calls, as the game makes them.
class NotificationPlugin {
 public:
  virtual ~NotificationPlugin() = default;
  // Shows the notification after `delaySeconds`; a tap opens `activityClass`
  // with the intent extra "call_back" = `callback`.
  virtual void Start(const std::string& activityClass, int id, const std::string& title, const std::string& text,
                     int delaySeconds, const std::string& callback) = 0;
  virtual void StartSpecial(const std::string& activityClass, int id, const std::string& title,
                            const std::string& text, int delaySeconds, const std::string& callback) = 0;
  virtual void ClearAllNotification() = 0;  // removes what is on display
  virtual void CancelScheduledNotification(int id) = 0;
};

// The desktop stand-in: a scheduler kept in `<data>/notifications.json`.
// Due notifications move to the displayed list and go to the desktop's
// notification service (when one is plugged in) while the game runs.
class LocalNotifications : public NotificationPlugin {
 public:
  static constexpr const char* kFileName = "notifications.json";
  struct Entry {
    int id = 0;
    std::string title;
    std::string text;
    std::string callback;
    std::string activity;
    bool special = false;
    int64_t due = 0;  // unix seconds
  };

  void Start(const std::string& activityClass, int id, const std::string& title, const std::string& text,
             int delaySeconds, const std::string& callback) override;
  void StartSpecial(const std::string& activityClass, int id, const std::string& title, const std::string& text,
                    int delaySeconds, const std::string& callback) override;
  void ClearAllNotification() override;
  void CancelScheduledNotification(int id) override;

  // Shows what has come due by the wall clock. Cheap to call every frame.
  void Poll();
  const std::vector<Entry>& Scheduled();
  const std::vector<Entry>& Displayed();
  // The desktop's notifier (title, body); false when it could not show one.
  std::function<bool(const std::string&, const std::string&)> desktopNotifier;

  // While held, changes wait in memory; the last Release writes the file
  // once, if they changed it (NotificationBatch holds it for a scope).
  void Hold();
  void Release();

 private:
  void Add(const std::string& activityClass, int id, const std::string& title, const std::string& text,
           int delaySeconds, const std::string& callback, bool special);
  void EnsureLoaded();
  void Save();
  std::string loadedFrom_;
  std::string written_;  // the file's text as last read or written
  bool loaded_ = false;
  int holds_ = 0;
  bool pending_ = false;  // a change waits for the last Release
  std::vector<Entry> scheduled_;
  std::vector<Entry> displayed_;
};

// Holds the installed local scheduler for a scope: a series of calls (cancel
// the old reminders, schedule the new ones) reaches its file in one write.
class NotificationBatch {
 public:
  NotificationBatch();
  ~NotificationBatch();
  NotificationBatch(const NotificationBatch&) = delete;
  NotificationBatch& operator=(const NotificationBatch&) = delete;

 private:
  LocalNotifications* held_;
};

class Notifications {
 public:
  static constexpr const char* kPluginClass = "com.example.abc.pushnoty2.PushUtil";
  // The plugin registered under that class name; null when there is none.
  static NotificationPlugin* FindClass(const std::string& className);
  static LocalNotifications* Local();  // null when another plugin is installed
  static void Set(std::unique_ptr<NotificationPlugin> impl);  // null = no plugin at all
  // A fresh local plugin with no desktop notifier, and an empty launch intent.
  static void ResetForTests();
};

}  // namespace sdk
