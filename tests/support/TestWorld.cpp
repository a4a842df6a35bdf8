#include "support/AwaitHttp.hpp"
#include "support/TestWorld.hpp"

#include <atomic>
#include <chrono>

#include "app/Options.hpp"
#include "board/GameManager.hpp"
#include "config/RemoteConfigControl.hpp"
#include "engine/box_collider.hpp"
#include "engine/camera.hpp"
#include "engine/clock.hpp"
#include "engine/engine.hpp"
#include "engine/http.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "scenes/Scenes.hpp"
#include "sdk/DeviceServices.hpp"
#include "sdk/event_sink.hpp"
#include "profile/Database.hpp"
#include "sdk/services.hpp"
#include "ui/UIManager.hpp"

TestWorld::TestWorld() { Init(Setup{}); }
TestWorld::TestWorld(const Setup& setup) { Init(setup); }

void TestWorld::Init(const Setup& setup) {
  Engine::Reset();
  Debug::SetQuiet(true);
  DeviceServices::Reset();
  Database::TrustOnlyValidProfiles();  // as the game does before opening the store
  for (const auto& [name, text] : setup.dataFiles) dir_.Write(name, text);
  PlayerPrefs::Open(dir_.str());
  if (!setup.profileJson.empty()) {
    PlayerPrefs::SetString("omd27", setup.profileJson);
    PlayerPrefs::Save();
  }
  Resources::SetRoot(std::string(TINTLOOP_SOURCE_DIR) + "/assets");
  Random::Seed(setup.seed);
  if (auto tp = Clock::ParseIso8601(setup.now)) Clock::SetFixed(*tp);
  Engine::SetScreenSize({540, 960});
  sdk::Services::ResetForTests();
  sdk::EventSink::Clear();
  Options options;
  options.devKeys = setup.devKeys;
  Scenes::StartServices(dir_.str(), options);
  Scenes::Register();
  if (setup.startGame) StartGame();
}

void TestWorld::StartGame() {
  if (!RemoteConfigControl::instance) GameObject::Create("RemoteConfigControl")->AddComponent<RemoteConfigControl>();
  SceneManager::LoadSceneNow(Scenes::kGame);
  Frame();
}

TestWorld::~TestWorld() {
  Engine::Reset();
  Http::Shutdown();
  PlayerPrefs::Close();
  sdk::EventSink::Close();
  Clock::UseSystem();
}

void TestWorld::Frame() {
  Clock::AdvanceIfManual(0.02);
  Http::AwaitIdle(test_support::kHttpWaitMs);
  Engine::Tick(0.02);
}

void TestWorld::Advance(double seconds) {
  const int frames = static_cast<int>(seconds / 0.02 + 0.5);
  for (int i = 0; i < frames; ++i) Frame();
}

void TestWorld::WaitForBoard(double timeout) {
  for (double t = 0; t < timeout; t += 0.02) {
    if (GameManager::instance && !GameManager::instance->isIntro && !GameManager::instance->sticks.empty()) return;
    Frame();
  }
}

void TestWorld::TapStick(int index) {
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
  if (!b || !Button::IsClickable(g)) return false;
  b->Click();
  return true;
}

bool TestWorld::IsActive(const std::string& name) const { return GameObject::Find(name) != nullptr; }

void TestWorld::GotoLevel(int number) { ui().PlayLevel(number - 1, true); }

std::vector<nlohmann::ordered_json> TestWorld::Events() const {
  std::vector<nlohmann::ordered_json> out;
  for (const auto& e : sdk::EventSink::All()) out.push_back(nlohmann::ordered_json::parse(sdk::EventSink::ToLine(e)));
  return out;
}

std::vector<std::string> TestWorld::EventNames(const std::string& channel) const {
  std::vector<std::string> out;
  for (const auto& e : Events())
    if (channel.empty() || e["channel"] == channel) out.push_back(e["name"].get<std::string>());
  return out;
}

void TestWorld::ClearEvents() { sdk::EventSink::Clear(); }

GameManager& TestWorld::gm() const { return *GameManager::instance; }
UIManager& TestWorld::ui() const { return *UIManager::instance; }
