#pragma once
#include <string>

// Desktop stand-ins for the phone's system calls.
namespace Platform {
// Hands a URL ("https://…", "market://…") to the desktop's opener. False for
// a string that is not a URL or when no opener is installed.
bool OpenUrl(const std::string& url);

// Desktops have no vibration motor: always false.
bool Vibrate(int milliseconds);

// Shows a notification through notify-send when it is on PATH. Title and body
// go to it as separate arguments, never through a shell. False when the tool
// is missing or could not be started.
bool ShowDesktopNotification(const std::string& title, const std::string& body);

// Full path of an executable named `program` in a PATH folder, or empty.
// Relative PATH entries (the current folder) are skipped.
std::string FindOnPath(const std::string& program);
}  // namespace Platform
