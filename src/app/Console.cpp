/*
 * Runs a script of text commands against the game, one line at a time, stepping the app itself so
 * that game time passes only as the commands need it. Execute handles the built-in commands and
 * hands other words to ConsoleHooks. A bad command sets the exit code and the script goes on,
 * while a failed expectation or quit ends it. Commands that need the board first step until the
 * game scene has one; state and expect read whatever is there at once.
 */
#include "app/Console.hpp"

#include "app/Autoplay.hpp"

#include <cmath>
#include <iostream>
#include <sstream>

#include "app/ArgValue.hpp"
#include "app/ConsoleHooks.hpp"
#include "app/GameApp.hpp"
#include "app/StateDump.hpp"
#include "board/GameManager.hpp"
#include "engine/box_collider.hpp"
#include "engine/camera.hpp"
#include "engine/clock.hpp"
#include "engine/engine.hpp"
#include "engine/json_read.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "engine/ui/canvas.hpp"

namespace {

// Only leading blanks are dropped; those at the end stay part of the text.
std::string Rest(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  auto b = rest.find_first_not_of(" \t");
  return b == std::string::npos ? "" : rest.substr(b);
}
}  // namespace

int Console::Run(std::istream& in) {
  std::string line;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the numbers in messages match the script.
    ++lineNo_;
    if (!Execute(line)) break;
    if (Engine::QuitRequested()) break;
  }
  return exitCode_;
}

void Console::Wait(float seconds) {
  const int64_t until = Time::timeUs + Time::ToUs(seconds);
  // The cap is four times the fixed steps in the wait plus two: a wait spanning 100 steps gives up
  // after 408 frames. A wait of 0 runs no frame.
  int guard = 0;
  // Game time can stand still (time scale 0); real frames still end the wait.
  const int maxFrames = static_cast<int>(seconds / GameApp::kFixedStep) + 2;
  while (Time::timeUs < until && guard++ < maxFrames * 4 && !Engine::QuitRequested()) app_.Step();
}

// Asks only for an active board with sticks; its intro may still be running.
bool Console::GameReady() const {
  auto* gm = GameManager::instance;
  return gm && gm->gameObject->activeInHierarchy() && !gm->sticks.empty();
}

void Console::WaitForGame() {
  // Scripts start at launch; commands that act on the board wait for the
  // game scene (the splash and its loading take a few seconds).
  const int maxFrames = static_cast<int>(kGameWaitSeconds / GameApp::kFixedStep);
  // Gives up silently at the limit, so callers check for themselves that what they need is there.
  for (int i = 0; i < maxFrames && !GameReady() && !Engine::QuitRequested(); ++i) app_.Step();
}

bool Console::TapCanvas(float x, float y) {
  Engine::HandleTap(Canvas::CanvasToScreen({x, y}));
  return true;
}

bool Console::Execute(const std::string& raw) {
  // A # starts a comment anywhere in the line, so no argument can contain one. Without a #, find
  // gives npos and substr keeps the whole line.
  std::string line = raw.substr(0, raw.find('#'));
  std::istringstream in(line);
  std::string cmd;
  if (!(in >> cmd)) return true;
  // Returns true so that the script carries on; exitCode_ stays 1 to the end.
  auto fail = [&](const std::string& why) {
    std::cout << "error line " << lineNo_ << ": " << why << std::endl;
    exitCode_ = 1;
    Debug::LogWarning("console: " + why);
    return true;
  };
  if (cmd == "wait") {
    std::string v;
    in >> v;
    auto s = ArgValue::Number(v, 0, kMaxWaitSeconds);
    if (!s) return fail("wait needs seconds " + ArgValue::Range(0, kMaxWaitSeconds));
    Wait(static_cast<float>(*s));
  } else if (cmd == "tap") {
    WaitForGame();
    std::string what;
    in >> what;
    if (what == "stick") {
      int i = -1;
      in >> i;
      auto* gm = GameManager::instance;
      if (!gm || i < 0 || i >= static_cast<int>(gm->sticks.size()) || !Camera::main) return fail("no stick " + std::to_string(i));
      Engine::HandleTap(gm->sticks[i]->TapPoint(*Camera::main));
    } else {
      float x = 0, y = 0;
      // The first word was already taken to test for "stick", so it is put back in front: "tap 540
      // 560" is read again as "540 560".
      std::istringstream xy(what + " " + Rest(in));
      if (!(xy >> x >> y)) return fail("tap needs 'stick I' or X Y");
      TapCanvas(x, y);
    }
    app_.Step();
  } else if (cmd == "state") {
    std::cout << StateDump::Build().dump() << std::endl;
  } else if (cmd == "expect" || cmd == "expect-not") {
    std::string path;
    in >> path;
    std::string want = Rest(in);
    auto got = StateDump::At(StateDump::Build(), path);
    // The expected value is tried as JSON first, so 5, true and null keep their types; a bare word
    // such as hard does not parse and is compared as a string.
    nlohmann::ordered_json wantJson = JsonRead::Parse<nlohmann::ordered_json>(want, "console: the expected value");
    if (wantJson.is_discarded()) wantJson = want;
    // The second test covers strings that look like JSON: a state value "12" still matches the
    // typed 12, which was parsed as a number.
    bool same = got == wantJson || (got.is_string() && got.get<std::string>() == want);
    // Floats widened to double are rarely exact (0.1f becomes about 0.1000000015), hence the
    // tolerance.
    if (!same && got.is_number() && wantJson.is_number()) same = std::abs(got.get<double>() - wantJson.get<double>()) < 1e-4;
    // A list compared with one value: the list holds it ("expect active uiSetting").
    if (!same && got.is_array() && !wantJson.is_array())
      for (const auto& item : got) same = same || item == wantJson || (item.is_string() && item.get<std::string>() == want);
    // "expect-not active panelHardLevel": the value (or list item) is absent.
    if (cmd == "expect-not") same = !same;
    if (!same) {
      std::cout << cmd << " failed line " << lineNo_ << ": " << path << " is " << got.dump() << ", expected "
                << (cmd == "expect-not" ? "anything but " : "") << want << std::endl;
      exitCode_ = 1;
      return false;
    }
  } else if (cmd == "autoplay") {
    int n = 0;
    if (!(in >> n) || n <= 0) return fail("autoplay needs a level count");
    WaitForGame();
    if (Autoplay::Run(app_, n) != 0) return fail("autoplay stopped");
  } else if (cmd == "quit") {
    return false;
  } else if (cmd == "pause") {
    Engine::SetPaused(true);
  } else if (cmd == "resume") {
    Engine::SetPaused(false);
  } else if (cmd == "clock") {
    std::string v;
    in >> v;
    if (!v.empty() && v[0] == '+') {
      // Only the plus is cut off, so "+-30" gives -30 and moves the clock back half a minute.
      auto s = ArgValue::Number(v.substr(1), -kMaxClockStep, kMaxClockStep);
      if (!s) return fail("clock +S needs seconds " + ArgValue::Range(-kMaxClockStep, kMaxClockStep));
      // Checked before advancing, so a refused step leaves the clock as it was.
      if (!Clock::InRange(Clock::Now(), *s))
        return fail("clock +S would leave the years " + std::to_string(Clock::kFirstYear) + " to " +
                    std::to_string(Clock::kLastYear));
      Clock::Advance(*s);
    } else if (auto tp = Clock::ParseIso8601(v)) {
      Clock::SetFixed(*tp);
    } else {
      return fail("clock needs +S or an ISO-8601 date and time from " + std::to_string(Clock::kFirstYear) + " to " +
                  std::to_string(Clock::kLastYear));
    }
  } else {
    // Other hooked commands run at once, so they can also act on the splash.
    if (cmd == "profile" || cmd == "goto") WaitForGame();
    // Kept as text because a hook uses up its stream, and the retry of press below needs a fresh
    // one.
    const std::string args = Rest(in);
    std::istringstream argIn(args);
    std::string error;
    bool known = ConsoleHooks::Run(cmd, argIn, error);
    if (known && !error.empty() && cmd == "press" && !GameReady()) {
      // The button may belong to the game scene that is still loading.
      WaitForGame();
      std::istringstream again(args);
      error.clear();
      ConsoleHooks::Run(cmd, again, error);
    }
    if (known) {
      if (!error.empty()) return fail(error);
      app_.Step();
    } else {
      return fail("unknown command " + cmd);
    }
  }
  return true;
}
