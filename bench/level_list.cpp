// The level list in the real game scene, headless.
//   BM_OpenLevelListCold: first open of the list (its cells are made), one frame (goal < 2 ms).
//   BM_OpenLevelListWarm: a later open, the cells reused (goal < 2 ms).
//   BM_ScrollAllLevels: scrolls from the first to the 10,000th entry half a view per
//   frame; `cells_created` must stay at most 30.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/Boot.hpp"
#include "app/Options.hpp"
#include "board/GameManager.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_list.hpp"
#include "ui/PopupListLevel.hpp"
#include "ui/UIManager.hpp"

namespace {
namespace fs = std::filesystem;
constexpr int kMaxCells = 30;

fs::path DataDir() {
  static const fs::path dir = [] {
    auto d = fs::temp_directory_path() / ("tintloop_bench_list_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

void Frame() { Boot::Step(0.02, false, 0); }

// A fresh game scene, as the game starts it; the board settled.
void StartGame() {
  Boot::ResetInstances();
  Debug::SetQuiet(true);
  Options options;
  options.assets = std::string(TINTLOOP_SOURCE_DIR) + "/assets";
  options.seed = 1;
  options.now = "2026-03-10T10:00:00";
  options.noSplash = true;
  options.headless = true;
  Boot::OpenData(options, DataDir().string());
  Boot::StartGame(options, DataDir().string(), {1080, 1920});
  Boot::LoadFirstScene(options);
  for (int i = 0; i < 100; ++i) Frame();
}

GameObject* ListPopup() { return UIManager::instance->popupListLevel; }
ScrollList& List() { return *ListPopup()->GetComponent<PopupListLevel>()->_recyclableScrollRect; }

void BM_OpenLevelListCold(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    StartGame();
    state.ResumeTiming();
    ListPopup()->SetActive(true);
    Frame();
  }
  state.counters["cells_created"] = List().CellsCreated();
}
BENCHMARK(BM_OpenLevelListCold)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_OpenLevelListWarm(benchmark::State& state) {
  StartGame();
  ListPopup()->SetActive(true);
  Frame();
  for (auto _ : state) {
    state.PauseTiming();
    ListPopup()->SetActive(false);
    Frame();
    state.ResumeTiming();
    ListPopup()->SetActive(true);
    Frame();
  }
  state.counters["cells_created"] = List().CellsCreated();
}
BENCHMARK(BM_OpenLevelListWarm)->Unit(benchmark::kMillisecond);

void BM_ScrollAllLevels(benchmark::State& state) {
  StartGame();
  ListPopup()->SetActive(true);
  Frame();
  ScrollList& list = List();
  const float step = RectTransform::Of(list.gameObject)->Size().y * 0.5f;
  bool reachedLast = false;
  for (auto _ : state) {
    for (float y = 0; y <= list.MaxOffset() + step; y += step) {
      list.SetScrollOffset(y);
      Frame();
    }
    reachedLast = list.CellFor(9999) != nullptr;
    list.SetScrollOffset(0);
  }
  state.counters["cells_created"] = list.CellsCreated();
  if (!reachedLast) state.SkipWithError("the last entry was never shown");
  if (list.CellsCreated() > kMaxCells) state.SkipWithError("more cell objects than the list may make");
}
BENCHMARK(BM_ScrollAllLevels)->Unit(benchmark::kMillisecond);
}  // namespace
