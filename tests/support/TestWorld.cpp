/*
 * Starts the game without its splash on a null window and a temporary folder, then drives it for
 * tests by fixed frames, taps, keys and button clicks. Init does the start in order; after it the
 * methods act on the global game instances, so a new world resets those of the one before. Input
 * takes effect through the engine, and tests step frames to let its results play out.
 */
#include "support/AwaitHttp.hpp"
#include "support/TestWorld.hpp"

#include <atomic>
#include <chrono>

#include "app/Boot.hpp"
#include "board/GameManager.hpp"
#include "engine/box_collider.hpp"
#include "engine/camera.hpp"
#include "engine/clock.hpp"
#include "engine/engine.hpp"
#include "engine/http.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "platform/platform_factory.hpp"
#include "sdk/DeviceServices.hpp"
#include "sdk/event_sink.hpp"
#include "profile/Database.hpp"
#include "sdk/services.hpp"
#include "ui/UIManager.hpp"

TestWorld::TestWorld() { Init(Setup{}); }
TestWorld::TestWorld(const Setup& setup) { Init(setup); }

void TestWorld::Init(const Setup& setup) {
  Boot::ResetInstances();
  Debug::SetQuiet(true);
  // The order matters: these files must lie in the folder before OpenData, so that the start finds
  // them as leftovers. The profile is stored after it, once the settings store is open, and before
  // the game starts and reads it.
  for (const auto& [name, text] : setup.dataFiles) dir_.Write(name, text);
  options_.now = setup.now;
  options_.seed = setup.seed;
  options_.assets = std::string(TINTLOOP_SOURCE_DIR) + "/assets";
  options_.devKeys = setup.devKeys;
  options_.noSplash = true;
  options_.headless = true;
  Boot::OpenData(options_, dir_.str());
  if (!setup.profileJson.empty()) {
    PlayerPrefs::SetString("omd27", setup.profileJson);
    PlayerPrefs::Save();
  }
  window_ = CreateWindow(WindowMode::Null, 540, 960, nullptr);
  Boot::StartGame(options_, dir_.str(), window_->Size());
  if (setup.startGame) StartGame();
}

// The game scene as a start without the splash loads it: the run-long
// services (remote values, analytics, adverts, reminders) first.
void TestWorld::StartGame() {
  Boot::LoadFirstScene(options_);
  Frame();
}

// Runs before the members are destroyed, so the game's objects go while the window and the data
// folder still exist.
TestWorld::~TestWorld() { Boot::ResetInstances(); }

void TestWorld::Frame() { Boot::Step(0.02, true, test_support::kHttpWaitMs); }

void TestWorld::Advance(double seconds) {
  // Adding 0.5 rounds to the nearest frame. A quotient that lands just under 15, as 0.3 / 0.02
  // can, would otherwise lose a frame.
  const int frames = static_cast<int>(seconds / 0.02 + 0.5);
  for (int i = 0; i < frames; ++i) Frame();
}

void TestWorld::WaitForBoard(double timeout) {
  // Gives up silently after `timeout`, so a test that depends on the board must check it itself.
  for (double t = 0; t < timeout; t += 0.02) {
    if (GameManager::instance && !GameManager::instance->isIntro && !GameManager::instance->sticks.empty()) return;
    Frame();
  }
}

void TestWorld::TapStick(int index) {
  // Taps the stick's screen position, so an element lying over it can take the tap. An index
  // outside the board throws.
  Engine::HandleTap(gm().sticks.at(index)->TapPoint(*Camera::main));
}

void TestWorld::TapCanvas(float x, float y) { Engine::HandleTap(Canvas::CanvasToScreen({x, y})); }

void TestWorld::PressKey(const std::string& key) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = key;
  Engine::HandleInput(e);
}

bool TestWorld::Press(const std::string& name) {
  GameObject* g = GameObject::Find(name);
  Button* b = g ? g->GetComponent<Button>() : nullptr;
  // The null check comes first, so IsClickable never sees a missing object.
  if (!b || !Button::IsClickable(g)) return false;
  b->Click();
  return true;
}

// Relies on Find passing over inactive objects.
bool TestWorld::IsActive(const std::string& name) const { return GameObject::Find(name) != nullptr; }

// Levels are numbered from 1 but PlayLevel counts from 0: GotoLevel(2) passes 1.
void TestWorld::GotoLevel(int number) { ui().PlayLevel(number - 1, true); }

std::vector<nlohmann::ordered_json> TestWorld::Events() const {
  std::vector<nlohmann::ordered_json> out;
  for (const auto& e : sdk::EventSink::All()) out.push_back(nlohmann::ordered_json::parse(sdk::EventSink::ToLine(e)));
  return out;
}

std::vector<std::string> TestWorld::EventNames(const std::string& channel) const {
  std::vector<std::string> out;
  // An empty channel name selects the events of all channels.
  for (const auto& e : Events())
    if (channel.empty() || e["channel"] == channel) out.push_back(e["name"].get<std::string>());
  return out;
}

void TestWorld::ClearEvents() { sdk::EventSink::Clear(); }

// Valid only once the game scene is built. With startGame off, call StartGame first, because the
// pointer is not checked.
GameManager& TestWorld::gm() const { return *GameManager::instance; }
UIManager& TestWorld::ui() const { return *UIManager::instance; }
