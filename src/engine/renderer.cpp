/*
 * Keeps a table from serial to live renderer, so the holder of a serial can find out whether its
 * renderer still exists.
 */
#include "engine/renderer.hpp"

#include <unordered_map>

namespace {
struct Registry {
  uint64_t next = 0;
  std::unordered_map<uint64_t, Renderer*> live;
};
Registry& R() {
  static Registry r;
  return r;
}
}  // namespace

Renderer::Renderer() : serial_(++R().next) { R().live[serial_] = this; }

Renderer::~Renderer() {
  if (!standIn_) R().live.erase(serial_);
}

Renderer* Renderer::WithSerial(uint64_t serial) {
  auto it = R().live.find(serial);
  return it == R().live.end() ? nullptr : it->second;
}
