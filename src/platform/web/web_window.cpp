/*
 * Turns the page's queued JSON events into engine events, in the order they came. PollEvents
 * offers each entry to the gamepads first, decodes the others and notes pointer times in a record
 * shared by the whole page, which can be read without a window object.
 */
#include "platform/web/web_window.hpp"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/json_read.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "engine/ui/text.hpp"
#include "platform/web/web_js.hpp"

WebWindow::PointerRecord WebWindow::pointers_;

bool WebWindow::Decode(const std::string& kind, float x, float y, float wheel, const std::string& key,
                       InputEvent& out) {
  using K = InputEvent::Kind;
  static const std::pair<const char*, K> kKinds[] = {
      {"down", K::PointerDown}, {"up", K::PointerUp},     {"move", K::PointerMove},
      {"wheel", K::Wheel},      {"key", K::Key},          {"resize", K::Resize},
      {"hidden", K::FocusLost}, {"shown", K::FocusGained},
  };
  for (auto& [name, k] : kKinds) {
    if (kind != name) continue;
    out = InputEvent{};
    out.kind = k;
    out.pos = {x, y};
    out.wheel = wheel;
    out.key = key;
    return true;
  }
  return false;
}

std::vector<InputEvent> WebWindow::PollEvents() {
  std::vector<InputEvent> events;
  char* text = tl_take_events();
  if (!text) return events;
  auto list = JsonRead::Parse(std::string_view(text), "WebWindow: the event list from the page");
  // The text is malloc'd for the caller, so it is freed here, ahead of the early return below.
  std::free(text);
  if (!list.is_array()) {
    Debug::LogError("WebWindow: unreadable event list from the page");
    return events;
  }
  for (auto& e : list) {
    const std::string kind = e.value("k", "");
    // One controller message may add several events or none, so it writes to the list itself.
    if (gamepads_.Handle(kind, e, events)) continue;
    // With 2 canvas pixels to a CSS pixel, the smallest text becomes 24.
    if (kind == "resize") Text::minLegiblePx = kLegibleCssPx * e.value("d", 1.f);
    InputEvent ev;
    if (!Decode(kind, e.value("x", 0.f), e.value("y", 0.f), e.value("w", 0.f), e.value("key", ""), ev))
      continue;
    ev.shift = e.value("s", 0) != 0;
    // The frame loop hands these to the game before its next step.
    Note(ev, Time::time);
    events.push_back(ev);
  }
  return events;
}

void WebWindow::Note(const InputEvent& ev, float now) {
  if (ev.kind == InputEvent::Kind::PointerDown) pointers_.downAt = now;
  if (ev.kind != InputEvent::Kind::PointerUp) return;
  pointers_.upAt.push_back(now);
  // The count goes on while old times drop out: after 20 releases, upAt holds the 5th to the 20th.
  if (pointers_.upAt.size() > PointerRecord::kKeptReleases) pointers_.upAt.pop_front();
  ++pointers_.releases;
}

void WebWindow::WakeUp() { tl_schedule_frame(0); }
