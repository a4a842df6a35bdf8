#pragma once
#include <functional>

// One short message on screen at a time. A message that shows claims the
// slot and the one holding it gives way at once (its giveWay runs); a
// message that ends by itself lets the slot go.
class MessageSlot {
 public:
  using Token = int;
  static Token Claim(std::function<void()> giveWay);
  static void Release(Token token);
  static bool Holds(Token token);
  static void Reset();
};
