#pragma once
#include <vector>

#include "engine/math.hpp"

class GameObject;

// Where the short messages (floating texts, the service text, toasts) go:
// near the point they are asked for, clear of what the player needs on the
// top layer of the screen (its buttons, texts and icons and, when no popup
// dims it, the board's sticks) and inside the safe margin.
namespace MessagePlacement {
inline constexpr const char* kTag = "Message";  // message objects: never in each other's way

struct Spot {
  Vec2 centre;     // screen pixels
  float rise = 0;  // pixels the message may rise from there and stay clear
};

// Screen rectangles a message must leave free now.
std::vector<Rect> Taken(Vec2 screen);
// The spot nearest `preferred` (the box's centre) on its vertical line for a
// box of `size` that rises `rise`: clear all the way when it can, else clear
// where it starts with as much of the rise as stays clear, else the spot it
// covers least of.
Spot Find(Vec2 screen, Vec2 size, Vec2 preferred, float rise, float margin, const std::vector<Rect>& taken);
// Moves a message (an object with a Text) to its spot; returns the rise it
// may keep, in canvas units.
float Place(GameObject* message, float rise);
}  // namespace MessagePlacement
