/*
 * Turns the command line into an Options value, going through the words once from left to right.
 * Parse stops at the first bad option and returns its error text, while nullopt means all were
 * accepted. Options read before an error stay set in the result, and a repeated option that takes
 * a value keeps the last one. Values are checked here where they have a range or a format, so the
 * rest of the program gets usable numbers.
 */
#include "app/Options.hpp"

#include <cstdlib>
#include <string>

#include "app/ArgValue.hpp"
#include "engine/clock.hpp"

namespace {
bool ParseSize(const std::string& s, int& w, int& h) {
  // The separator is a lower-case x.
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  char* end = nullptr;
  long a = std::strtol(s.substr(0, x).c_str(), &end, 10);
  if (*end) return false;
  long b = std::strtol(s.substr(x + 1).c_str(), &end, 10);
  if (*end || a < 64 || b < 64 || a > 8192 || b > 8192) return false;
  // Written only after both sides are within 64 to 8192, so a refused size leaves the caller's
  // width and height alone.
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}
}  // namespace

const char* Options::Usage() {
  return "usage: tintloop [--headless] [--script FILE|-] [--data-dir DIR] [--assets DIR] [--seed N]\n"
         "                [--now ISO-8601] [--screen WxH] [--screenshot FILE --at S] [--autoplay N]\n"
         "                [--remote-config URL|none] [--notification-callback TEXT] [--fresh-data] [--no-splash]\n"
         "                [--dev-keys]\n";
}

std::optional<std::string> Options::Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next word and moves i past it, so the loop does not read it as an option. The word
    // is taken even when it starts with dashes; only the end of the line makes this fail.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--fresh-data") o.freshData = true;
    else if (a == "--no-splash") o.noSplash = true;
    else if (a == "--dev-keys") o.devKeys = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--script") { if (!value(o.script)) return "--script needs a file"; }
    else if (a == "--data-dir") { if (!value(o.dataDir)) return "--data-dir needs a folder"; }
    else if (a == "--assets") { if (!value(o.assets)) return "--assets needs a folder"; }
    else if (a == "--now") {
      // The date is parsed here just to refuse a bad one early; the option keeps the text.
      if (!value(o.now) || !Clock::ParseIso8601(o.now))
        return "--now needs an ISO-8601 date and time from " + std::to_string(Clock::kFirstYear) + " to " +
               std::to_string(Clock::kLastYear);
    }
    else if (a == "--screenshot") { if (!value(o.screenshot)) return "--screenshot needs a file"; }
    else if (a == "--remote-config") { if (!value(o.remoteConfig)) return "--remote-config needs a URL"; }
    else if (a == "--notification-callback") { if (!value(o.notificationCallback)) return "--notification-callback needs a text"; }
    else if (a == "--seed") {
      // A missing value and an unreadable one both end as nullopt and share one error.
      auto n = value(v) ? ArgValue::Unsigned(v) : std::nullopt;
      if (!n) return "--seed needs a whole number from 0";
      o.seed = *n;
    } else if (a == "--at") {
      auto s = value(v) ? ArgValue::Number(v, 0, kMaxAtSeconds) : std::nullopt;
      if (!s) return "--at needs seconds " + ArgValue::Range(0, kMaxAtSeconds);
      o.at = static_cast<float>(*s);
    } else if (a == "--autoplay") {
      // 0 is accepted and means the same as leaving the option out, as GameApp starts autoplay
      // only above 0.
      auto n = value(v) ? ArgValue::Whole(v, 0, kMaxAutoplay) : std::nullopt;
      if (!n) return "--autoplay needs a count " + ArgValue::Range(0, kMaxAutoplay);
      o.autoplay = static_cast<int>(*n);
    } else if (a == "--screen") {
      if (!value(v) || !ParseSize(v, o.screenW, o.screenH)) return "--screen needs WxH";
    } else {
      return "unknown option " + a;
    }
  }
  return std::nullopt;
}
