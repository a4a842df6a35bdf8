#include "platform/headless/display_window.hpp"

#include <cmath>

DisplayWindow::DisplayWindow(double hz, bool vsync, Vec2 size) : hz_(hz), vsync_(vsync), renderer_(*this, size) {}

std::vector<InputEvent> DisplayWindow::PollEvents() {
  std::vector<InputEvent> out;
  out.swap(queue_);
  return out;
}

std::vector<InputEvent> DisplayWindow::WaitEvents(double timeout) {
  if (queue_.empty()) now += timeout;
  return PollEvents();
}

void DisplayWindow::PacedRenderer::Present() {
  NullRenderer::Present();
  // Handed over on a refresh or between two: shown at the next one.
  if (w_.vsync_) w_.now = (std::floor(w_.now * w_.hz_ + 1e-6) + 1) / w_.hz_;
  if (w_.onPresent) w_.onPresent();
}
