#pragma once

// Registers the board's object templates: sticks, the hop of every skin,
// the reveal sparkle.
namespace BoardPrefabs {
constexpr int kMaxSegments = 8;  // the largest capacity a level file may have
void Register();
}  // namespace BoardPrefabs
