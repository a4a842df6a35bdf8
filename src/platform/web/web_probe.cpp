// The page's tests ask the running game through tl_probe: the game's own
// probe, plus when the latest touch reached the game, which only the page's
// window knows.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "app/Probe.hpp"
#include "platform/web/web_window.hpp"

namespace {
nlohmann::json Answer(const std::string& query) {
  std::istringstream in(query);
  std::string what;
  in >> what;
  if (what == "pointer") {
    const WebWindow::PointerRecord& p = WebWindow::Pointers();
    return {{"releases", p.releases}, {"downAt", p.downAt}, {"upAt", p.upAt}};
  }
  return Probe::Answer(query);
}
}  // namespace

// The answer as JSON text, malloc'd: the caller frees it.
extern "C" EMSCRIPTEN_KEEPALIVE char* tl_probe(const char* query) {
  const std::string text = Answer(query ? query : "").dump();
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}
