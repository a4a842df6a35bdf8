// The layer rule of src/: a file includes its own layer and those below,
// never one above. Lowest first:
//   engine → rules, solver, levels, sdk → profile, analytics, config →
//   board, ads → ui, shop, services, startup → scenes → app → platform.
// The board and the UI name each other by design: that pair is the one
// exception. Two folders of one layer do not include each other either (a
// cycle), except that pair. The app reaches the platform only through the
// two seams every platform implements at link time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const std::map<std::string, int>& Layers() {
  static const std::map<std::string, int> layers = {
      {"engine", 0},   {"rules", 1},    {"solver", 1}, {"levels", 1},   {"sdk", 1},
      {"profile", 2},  {"analytics", 2}, {"config", 2}, {"board", 3},    {"ads", 3},
      {"ui", 4},       {"shop", 4},     {"services", 4}, {"startup", 4}, {"scenes", 5},
      {"app", 6},      {"platform", 7},
  };
  return layers;
}

// The platform's link-time seams: declared at the platform root, implemented
// by each of sdl/ and web/, called by the app's start.
const std::set<std::string> kPlatformSeams = {"platform/platform_factory.hpp", "platform/device_bridge.hpp"};

struct Include {
  std::string file;    // "ads/AdConsole.cpp", relative to src/
  std::string target;  // "app/ConsoleHooks.hpp"
};

std::string Folder(const std::string& path) { return path.substr(0, path.find('/')); }

// Why `inc` breaks the rule; empty when it does not.
std::string Breach(const Include& inc) {
  const std::string from = Folder(inc.file), to = Folder(inc.target);
  if (from == to) return "";
  const auto& layers = Layers();
  auto a = layers.find(from), b = layers.find(to);
  if (a == layers.end()) return "folder " + from + " has no layer";
  if (b == layers.end()) return "";  // not a folder of src/ (a system or package header)
  if ((from == "board" && to == "ui") || (from == "ui" && to == "board")) return "";
  if (from == "app" && kPlatformSeams.count(inc.target)) return "";
  if (b->second > a->second) return from + " (layer " + std::to_string(a->second) + ") includes " + to +
                                    " (layer " + std::to_string(b->second) + ")";
  return "";
}

std::vector<Include> IncludesOf(const fs::path& src) {
  std::vector<Include> out;
  const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
    const std::string rel = fs::relative(e.path(), src).generic_string();
    std::ifstream in(e.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, quoted) && m[1].str().find('/') != std::string::npos)
        out.push_back({rel, m[1].str()});
  }
  return out;
}

fs::path SrcDir() { return fs::path(TINTLOOP_SOURCE_DIR) / "src"; }

TEST(IncludeLayers, TheRuleItselfSortsIncludes) {
  struct Case {
    Include inc;
    bool breach;
  };
  const std::vector<Case> cases = {
      {{"ads/AdConsole.cpp", "app/ConsoleHooks.hpp"}, true},     // a lower layer reaching up
      {{"scenes/Scenes.cpp", "app/Options.hpp"}, true},
      {{"platform/web/web_probe.cpp", "board/GameManager.hpp"}, false},  // the top may reach down
      {{"engine/object.cpp", "sdk/services.hpp"}, true},
      {{"board/GameManager.cpp", "ui/UIManager.hpp"}, false},   // the one pair
      {{"ui/UIManager.cpp", "board/GameManager.hpp"}, false},
      {{"shop/PopupShop.cpp", "services/RateGame.hpp"}, false}, // same layer
      {{"app/GameApp.cpp", "platform/platform_factory.hpp"}, false},
      {{"app/GameApp.cpp", "platform/sdl/sdl_window.hpp"}, true},
      {{"ads/AdManager.cpp", "nlohmann/json.hpp"}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(!Breach(c.inc).empty(), c.breach) << c.inc.file << " -> " << c.inc.target;
}

TEST(IncludeLayers, NoFileOfSrcIncludesAHigherLayer) {
  const auto includes = IncludesOf(SrcDir());
  ASSERT_GT(includes.size(), 100u) << "the sources were not found under " << SrcDir();
  for (const auto& inc : includes) {
    const std::string why = Breach(inc);
    EXPECT_TRUE(why.empty()) << inc.file << " includes " << inc.target << ": " << why;
  }
}

TEST(IncludeLayers, NoTwoFoldersIncludeEachOther) {
  std::map<std::string, std::set<std::string>> reaches;
  std::map<std::pair<std::string, std::string>, std::string> example;
  for (const auto& inc : IncludesOf(SrcDir())) {
    const std::string from = Folder(inc.file), to = Folder(inc.target);
    if (from == to || !Layers().count(to) || kPlatformSeams.count(inc.target)) continue;
    reaches[from].insert(to);
    example.emplace(std::make_pair(from, to), inc.file + " -> " + inc.target);
  }
  for (const auto& [from, tos] : reaches)
    for (const auto& to : tos) {
      if (from > to || !reaches[to].count(from)) continue;
      if (from == "board" && to == "ui") continue;
      ADD_FAILURE() << from << " and " << to << " include each other: " << example[{from, to}] << ", "
                    << example[{to, from}];
    }
}
}  // namespace
