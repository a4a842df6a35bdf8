/*
 * Keeps one current holder, known by a growing token; 0 means nobody.
 */
#include "engine/ui/message_slot.hpp"

#include <utility>

namespace {
struct SlotState {
  MessageSlot::Token holder = 0;
  MessageSlot::Token last = 0;
  std::function<void()> giveWay;
};
SlotState& S() {
  static SlotState s;
  return s;
}
}  // namespace

MessageSlot::Token MessageSlot::Claim(std::function<void()> giveWay) {
  SlotState& s = S();
  auto previous = std::move(s.giveWay);
  s.giveWay = std::move(giveWay);
  s.holder = ++s.last;
  // Runs after the new holder is recorded, so a Release of the old token from inside it doesn't
  // free the new claim.
  if (previous) previous();
  return s.holder;
}

void MessageSlot::Release(Token token) {
  SlotState& s = S();
  if (s.holder != token) return;
  s.holder = 0;
  s.giveWay = nullptr;
}

bool MessageSlot::Holds(Token token) { return token != 0 && S().holder == token; }

void MessageSlot::Reset() { S() = {}; }
