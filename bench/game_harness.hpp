#pragma once
// The real game, headless, for the board, frame and start-up benchmarks:
// GameApp with fixed 20 ms frames, a fresh data folder, a fixed clock and
// seed, and an assets tree that is the shipped one plus three bench levels.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoplayDriver.hpp"
#include "app/GameApp.hpp"
#include "board/GameManager.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "profile/Constants.hpp"
#include "profile/GameData.hpp"
#include "ui/UIManager.hpp"

namespace bench {

namespace fs = std::filesystem;

// Level numbers whose normal files the bench tree replaces. 14 sticks is the
// most a level file may hold (the add-stick booster makes the 15th).
constexpr int kBigLevel = 41;  // 14 sticks, capacity 8: 12 mixed full sticks, 2 empty
constexpr int kRunLevel = 42;  // 14 sticks, capacity 8: stick 0 holds a run of six, stick 13 is empty
constexpr int kFullLevel = 43; // 14 full sticks, capacity 8: no move left, the check's longest path
constexpr int kBigSticks = 14;
constexpr int kBigCapacity = 8;
constexpr int kBigColours = 12;

inline std::string LevelJson(int no, const std::vector<std::vector<int>>& sticks) {
  std::ostringstream o;
  o << "{\"no\":" << no << ",\"typeLevel\":0,\"data\":[";
  for (size_t s = 0; s < sticks.size(); ++s) {
    o << (s ? "," : "") << "{\"stick\":[";
    for (size_t k = 0; k < sticks[s].size(); ++k) o << (k ? "," : "") << sticks[s][k];
    o << "]}";
  }
  o << "]}";
  return o.str();
}

// Every colour `capacity` times, shuffled with a fixed seed.
inline std::vector<int> ShuffledHops() {
  std::vector<int> all;
  for (int c = 1; c <= kBigColours; ++c)
    for (int k = 0; k < kBigCapacity; ++k) all.push_back(c);
  std::mt19937 rng(15);
  std::shuffle(all.begin(), all.end(), rng);
  return all;
}

// Lays hops out bottom first, filling stick `first` on before the next.
inline void FillFrom(std::vector<std::vector<int>>& sticks, size_t first, const std::vector<int>& hops) {
  size_t s = first;
  for (int hop : hops) {
    if (sticks[s].size() == static_cast<size_t>(kBigCapacity)) ++s;
    sticks[s].push_back(hop);
  }
}

// Twelve colours, eight of each, shuffled over twelve sticks; two empty.
inline std::vector<std::vector<int>> BigBoard() {
  std::vector<std::vector<int>> sticks(kBigSticks);
  FillFrom(sticks, 0, ShuffledHops());
  return sticks;
}

// Stick 0 holds six hops of colour 1 alone and the last stick is empty, so
// 0 -> 13 and back are both legal six-hop moves; the other hops fill the
// sticks between, so every colour still fills whole sticks.
inline std::vector<std::vector<int>> RunBoard() {
  std::vector<int> rest = ShuffledHops();
  for (int taken = 0; taken < 6; ++taken) rest.erase(std::find(rest.begin(), rest.end(), 1));
  std::vector<std::vector<int>> sticks(kBigSticks);
  sticks[0].assign(6, 1);
  FillFrom(sticks, 1, rest);
  return sticks;
}

// Fourteen full sticks, colours 1 and 2 twice over: no room anywhere, so no
// move, and no stick of one colour (hops go across the sticks, layer by layer).
inline std::vector<std::vector<int>> FullBoard() {
  std::vector<int> sorted;
  for (int c = 1; c <= kBigColours; ++c)
    for (int k = 0; k < (c <= 2 ? 2 : 1) * kBigCapacity; ++k) sorted.push_back(c);
  std::vector<std::vector<int>> sticks(kBigSticks);
  for (size_t i = 0; i < sorted.size(); ++i) sticks[i % kBigSticks].push_back(sorted[i]);
  return sticks;
}

// <tmp>/assets: every shipped entry linked in; Level2Step/Level rebuilt from
// links with the bench files written in place of theirs.
inline bool MakeAssets(const fs::path& root) {
  const fs::path shipped = fs::path(TINTLOOP_SOURCE_DIR) / "assets";
  std::error_code ec;
  fs::create_directories(root / "Level2Step" / "Level", ec);
  for (auto& e : fs::directory_iterator(shipped, ec)) {
    if (e.path().filename() == "Level2Step") continue;
    fs::create_directory_symlink(e.path(), root / e.path().filename(), ec);
    if (ec && !e.is_directory()) fs::create_symlink(e.path(), root / e.path().filename(), ec);
  }
  for (auto& e : fs::directory_iterator(shipped / "Level2Step", ec))
    if (e.path().filename() != "Level") fs::create_directory_symlink(e.path(), root / "Level2Step" / e.path().filename(), ec);
  const std::string big = "Lv_" + std::to_string(kBigLevel) + ".json";
  const std::string run = "Lv_" + std::to_string(kRunLevel) + ".json";
  const std::string full = "Lv_" + std::to_string(kFullLevel) + ".json";
  for (auto& e : fs::directory_iterator(shipped / "Level2Step" / "Level", ec)) {
    auto name = e.path().filename();
    if (name == big || name == run || name == full) continue;
    fs::create_symlink(e.path(), root / "Level2Step" / "Level" / name, ec);
  }
  std::ofstream(root / "Level2Step" / "Level" / big) << LevelJson(kBigLevel, BigBoard());
  std::ofstream(root / "Level2Step" / "Level" / run) << LevelJson(kRunLevel, RunBoard());
  std::ofstream(root / "Level2Step" / "Level" / full) << LevelJson(kFullLevel, FullBoard());
  return fs::exists(root / "Level2Step" / "Level" / "Lv_1.json");
}

inline fs::path MakeTempDir(const char* tag) {
  static int counter = 0;
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  fs::path dir = fs::temp_directory_path() /
                 ("tintloop_bench_" + std::string(tag) + "_" + std::to_string(::getpid()) + "_" +
                  std::to_string(stamp) + "_" + std::to_string(counter++));
  fs::create_directories(dir);
  return dir;
}

// A returning player (the tutorial is long over) starting at `level` passed.
inline void WriteProfile(const fs::path& dataDir, int level, bool music = true) {
  PlayerPrefs::Open(dataDir.string());
  GameData d;
  d.level = level;
  d.music = music;
  d.countSession = 12;
  PlayerPrefs::SetString(Constants::DATABASE, d.ToJsonText());
  PlayerPrefs::Close();
}

struct Setup {
  bool offscreen = false;  // a software-rendered 540 x 960 surface to draw into
  bool window = false;     // a real 540 x 960 window (needs a display)
  bool splash = false;     // the real first scene instead of the game scene
  int levelsPassed = kBigLevel - 1;
  bool quiet = true;
  bool music = true;  // the profile's music setting
};

// One game per process at a time (the engine has single instances).
class Game {
 public:
  explicit Game(const Setup& setup = {}) : dir_(MakeTempDir("game")) {
    Debug::SetQuiet(setup.quiet);
    ok_ = MakeAssets(dir_ / "assets");
    WriteProfile(dir_ / "data", setup.levelsPassed, setup.music);
    Options o;
    o.headless = !setup.window;
    o.noSplash = !setup.splash;
    o.dataDir = (dir_ / "data").string();
    o.assets = (dir_ / "assets").string();
    o.seed = 1;
    o.now = "2026-03-10T10:00:00";
    o.remoteConfig = "none";
    if (setup.offscreen) o.screenshot = (dir_ / "unused.png").string();  // asks Init for an off-screen surface
    app_ = std::make_unique<GameApp>(o);
    ok_ = ok_ && app_->Init();
    driver_ = std::make_unique<AutoplayDriver>(*app_);
  }
  ~Game() {
    driver_.reset();
    if (app_) app_->Shutdown();
    app_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  bool ok() const { return ok_; }
  GameApp& app() { return *app_; }
  AutoplayDriver& driver() { return *driver_; }
  GameManager& gm() { return *GameManager::instance; }
  const fs::path& dir() const { return dir_; }

  // Board up, offers closed, the start screen tapped away: the HUD in play.
  bool ReadyToPlay() {
    if (!driver_->WaitForBoard(30.f)) return false;
    driver_->TapToStart();
    driver_->Run(0.1f);
    return GameManager::instance && GameManager::instance->gameState == GameState::PLAYING;
  }
  // Level `number` from the level list, opening animation over.
  bool Goto(int number) {
    // The scene's own start (first frame) would load the profile's level over ours.
    if (!driver_->WaitForBoard(30.f)) return false;
    gm().LoadSelectLevel(number - 1, true);
    return ReadyToPlay();
  }
  // Frames until no move is in flight.
  bool Settle(float timeout = 5.f) {
    for (float t = 0; t < timeout; t += GameApp::kFixedStep) {
      auto& g = gm();
      if (g.isMoveDone && g.cacheIndexTap1 < 0) return true;
      app_->Step();
    }
    return false;
  }

 private:
  fs::path dir_;
  bool ok_ = false;
  std::unique_ptr<GameApp> app_;
  std::unique_ptr<AutoplayDriver> driver_;
};

}  // namespace bench
