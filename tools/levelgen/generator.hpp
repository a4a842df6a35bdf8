#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levels/Level.hpp"

namespace levelgen {

enum class LevelKind { Normal, Hard, Special, Old };

const char* KindName(LevelKind kind);  // "normal", "hard", "special", "old"
std::optional<LevelKind> ParseKind(const std::string& name);
std::string KindDir(LevelKind kind);  // under assets/: "Level2Step/Level", ...
int FirstNumber(LevelKind kind);      // first shipped file number
int LastNumber(LevelKind kind);       // last shipped file number
bool OlderLayout(LevelKind kind);

// What one level should look like before its hops are dealt.
struct LevelPlan {
  LevelKind kind = LevelKind::Normal;
  int number = 1;
  int colors = 3;
  int capacity = 4;
  int empties = 2;
  bool hidden = false;
  bool rows = false;
  double target = 0;   // wanted shortest solution length
  bool longest = false;  // prefer the longest candidate (hard levels)
  int minLength = 0;     // candidates shorter than this are refused
};

struct GeneratedLevel {
  LevelPlan plan;
  Level level;            // colour numbers 1..12, every array at the capacity, 0 = empty
  std::vector<int> rows;  // prescribed rows, front row first; empty for none
  int shortest = 0;       // proven shortest solution length
};

// Deterministic from the seed: the same (seed, kind, number) always gives the
// same level, whatever else is generated and on however many threads.
class Generator {
 public:
  static constexpr int kMaxSticks = 14;  // maxStick 15, less one for the add-stick help
  static constexpr int kMaxColors = 12;

  explicit Generator(std::uint64_t seed) : seed_(seed) {}

  LevelPlan Plan(LevelKind kind, int number) const;
  GeneratedLevel Make(LevelKind kind, int number) const;

  // Colour count of a plain capacity-4 level at this point of the curve.
  static double ColorCurve(int number);
  // Rows of at most five sticks, two or three of them, adding up to `sticks`.
  static std::vector<int> RowPattern(int sticks, int variant);

 private:
  GeneratedLevel Search(LevelPlan plan, std::uint64_t seed) const;
  std::uint64_t seed_;
};

// File text in the game's layouts, compact JSON.
std::string CurrentLayoutText(const Level& level, int number, const std::vector<int>& rows);
std::string OlderLayoutText(const Level& level);
std::string FileText(const GeneratedLevel& level);

}  // namespace levelgen
