#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Options.hpp"
#include "engine/platform.hpp"
#include "support/TempDir.hpp"

class GameManager;
class UIManager;

// The real game scene, headless, with a manual clock and a temporary data
// directory. Frames are fixed 20 ms steps.
class TestWorld {
 public:
  struct Setup {
    std::string now = "2026-03-10T10:00:00";
    unsigned long long seed = 7;
    std::string profileJson;  // stored "omd27" before start (empty: new player)
    bool startGame = true;    // build the game scene at once
    bool devKeys = false;     // --dev-keys
    // Files put in the data folder before the settings store opens (name → text).
    std::vector<std::pair<std::string, std::string>> dataFiles;
  };
  TestWorld();
  explicit TestWorld(const Setup& setup);
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  void StartGame();
  void Frame();
  void Advance(double seconds);
  // Runs frames until the board is ready for taps (opening animation over).
  void WaitForBoard(double timeout = 5);
  void TapStick(int index);
  void TapCanvas(float x, float y);
  void PressKey(const std::string& key);  // a key press through the input path
  // Clicks the visible, clickable button of that name; false when there is none.
  bool Press(const std::string& name);
  bool IsActive(const std::string& name) const;
  void GotoLevel(int number);  // as the level list does
  // Events sent so far (all channels), as JSON objects.
  std::vector<nlohmann::ordered_json> Events() const;
  std::vector<std::string> EventNames(const std::string& channel = "") const;
  void ClearEvents();
  GameManager& gm() const;
  UIManager& ui() const;
  const std::filesystem::path& dataDir() const { return dir_.path(); }

 private:
  void Init(const Setup& setup);
  test_support::TempDir dir_{"tintloop-world"};  // removed after the world is torn down
  Options options_;
  std::unique_ptr<Window> window_;  // a null window: no display in the tests
};
