#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/renderer.hpp"

// Raw events a front end hands to the engine, in window pixels.
struct InputEvent {
  enum class Kind { PointerDown, PointerUp, PointerMove, Wheel, Key, Resize, Expose, Quit, FocusLost, FocusGained, PadButton };
  Kind kind = Kind::PointerDown;
  Vec2 pos;          // pointer position in window pixels
  float wheel = 0;   // wheel steps, positive = away from the user
  std::string key;   // "Space", "S", "Escape", ...; for PadButton a name of PadButtons
  bool shift = false;     // a Key pressed with Shift held
  bool fromKeys = false;  // a pointer event that keyboard or gamepad play made (not a mouse or touch)
};

// The window (or off-screen surface) the game draws into.
class Window {
 public:
  virtual ~Window() = default;
  virtual Renderer& GetRenderer() = 0;
  virtual std::vector<InputEvent> PollEvents() = 0;
  // Sleeps until an event arrives or `timeoutSeconds` pass, then returns what
  // came. Surfaces without events of their own just poll.
  virtual std::vector<InputEvent> WaitEvents(double /*timeoutSeconds*/) { return PollEvents(); }
  // Ends a WaitEvents early; safe from any thread (work handed to the main thread).
  virtual void WakeUp() {}
  // True when Present waits for the display's refresh (vsync).
  virtual bool PresentFollowsDisplay() const { return false; }
  // Refreshes per second of the display the window is on; 0 when unknown.
  virtual double RefreshRate() const { return 0; }
  virtual Vec2 Size() const = 0;  // drawable size in pixels
  virtual bool IsHeadless() const = 0;
};

// Synthesised sound clips are plain 16-bit mono samples.
struct SoundClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<short> samples;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool Available() const = 0;
  // Registers a clip; returns its handle (>= 0) or -1.
  virtual int LoadClip(const SoundClip& clip) = 0;
  // Plays on mixer channel `channel`; volume 0..1.
  virtual void Play(int clip, int channel, float volume) = 0;
  virtual bool IsPlaying(int channel) const = 0;
  virtual void PlayMusic(int clip, float volume) = 0;  // loops
  virtual void StopMusic() = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual void SetMasterVolume(float volume) = 0;  // effect channels
};

// What the machine says about itself. Each platform answers from its own
// system (locale settings, network interfaces, the browser's navigator).
class DeviceQuery {
 public:
  virtual ~DeviceQuery() = default;
  // The user's first preferred language as a locale code ("vi_VN", "en-US",
  // "fr"); empty when the machine names none.
  virtual std::string PreferredLanguage() = 0;
  // Some network other than loopback is up and routable.
  virtual bool NetworkReachable() = 0;
  // A pulse of the device's vibration motor; false where there is none
  // (desktops, browsers without the Vibration API).
  virtual bool Vibrate(int milliseconds) { return false; }
};
