/*
 * Builds puzzle levels from a seed, a kind and a number, and turns them into JSON text. Plan fixes
 * the shape (colours, capacity, empty sticks, wanted length), and Make hands it to Search, which
 * deals random boards and keeps the best one the solver can prove. When a plan yields nothing,
 * Ease loosens it and Search deals again. Both random streams are derived from seed, kind and
 * number alone, so a change in the order or count of draws changes the generated levels. FileText
 * then picks the layout by the plan's kind.
 */
#include "levelgen/generator.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "rules/rules.hpp"
#include "levelgen/random.hpp"
#include "solver/solver.hpp"
#include "levels/LevelData.hpp"
#include "levels/TempLevel.hpp"

namespace levelgen {

namespace {

// Colour numbers from the easiest to tell apart to the hardest, so small
// levels get clearly different colours.
constexpr std::array<int, 12> kColorOrder = {11, 3, 12, 7, 9, 10, 2, 5, 6, 1, 4, 8};

// Candidates that take the solvers longer than this are refused, so every
// shipped level is proven quickly on any machine.
constexpr long kQuickNodes = 1500;
constexpr long kProveExpansions = 60'000;
constexpr int kWanted = 6;      // proven candidates to choose from
constexpr int kAttempts = 80;   // deals tried per plan before it is eased

// With the usual two empty sticks, the hard limit of 12 colours gives 14 sticks, exactly
// kMaxSticks.
int MaxNormalColors(int capacity) { return capacity <= 4 ? 11 : capacity == 5 ? 10 : 8; }
int MaxHardColors(int capacity) { return capacity <= 4 ? 12 : capacity == 5 ? 11 : 9; }

// Feeds the seed derivation, so reordering LevelKind would change the generated levels. Plan adds
// 100 to keep its random stream apart from the one used for dealing.
int KindId(LevelKind kind) { return static_cast<int>(kind) + 1; }

// Average shortest length per colour is about (capacity - 0.8) moves.
double MovesPerColor(int capacity) { return capacity - 0.8; }

// Turns a wanted length into a colour count: 7.8 moves at capacity 4 is 7.8 / 3.2 = 2.4, rounded
// to 2 and raised to the minimum of 3.
int ColorsFor(double target, int capacity, int maxColors) {
  int c = static_cast<int>(std::lround(target / MovesPerColor(capacity)));
  return std::clamp(c, 3, maxColors);
}

// At capacity 3 the sticks, bottom first, are 11 11 3, then 3 3, then 11.
Level Tutorial(int capacity) {
  // Two moves: the lone top hop onto its colour, then the lone hop home.
  const int a = kColorOrder[0], b = kColorOrder[1];
  Level level(3, capacity);
  for (int k = 0; k < capacity - 1; ++k) level.data[0].stick[k] = a;
  level.data[0].stick[capacity - 1] = b;
  for (int k = 0; k < capacity - 1; ++k) level.data[1].stick[k] = b;
  level.data[2].stick[0] = a;
  return level;
}

// Draws from the easiest plan.colors + 2 colours, so three colours come from 11, 3, 12, 7 and 9.
// The plan must not ask for more than 12, or resize would pad the list with 0, the mark for an
// empty slot.
Level Deal(const LevelPlan& plan, Rng& rng) {
  const int pool = std::min<int>(kColorOrder.size(), plan.colors + 2);
  std::vector<int> colors(kColorOrder.begin(), kColorOrder.begin() + pool);
  rng.Shuffle(colors);
  colors.resize(plan.colors);
  std::vector<int> hops;
  for (int c : colors) hops.insert(hops.end(), plan.capacity, c);
  rng.Shuffle(hops);
  Level level(plan.colors + plan.empties, plan.capacity);
  level.typeLevel = plan.hidden ? Level::kHiddenType : 0;
  // Only the first plan.colors sticks are filled, each to the brim; the ones after them stay
  // empty.
  for (int s = 0; s < plan.colors; ++s)
    for (int k = 0; k < plan.capacity; ++k) level.data[s].stick[k] = hops[s * plan.capacity + k];
  return level;
}

// True when at least one full stick already holds a single colour. Partly filled sticks are passed
// over, and so are zero-length ones, which have no front to compare.
bool StartsFinished(const Level& level) {
  for (const Data& d : level.data) {
    if (d.CountHops() != static_cast<int>(d.stick.size()) || d.stick.empty()) continue;
    if (std::all_of(d.stick.begin(), d.stick.end(), [&](int c) { return c == d.stick.front(); })) return true;
  }
  return false;
}

// Makes a plan easier when no deal met it.
LevelPlan Ease(LevelPlan plan) {
  // The order matters: first a second empty stick (with one more colour in exchange), then a lower
  // minimum length in steps of 2, and only at 0 fewer colours. Six colours with one empty stick
  // become seven with two. Kind and number stay, as FileText relies on them.
  if (plan.empties < 2) {
    plan.empties = 2;
    plan.colors = std::min(MaxHardColors(plan.capacity), plan.colors + 1);
  } else if (plan.minLength > 0) {
    plan.minLength = std::max(0, plan.minLength - 2);
  } else {
    plan.colors = std::max(2, plan.colors - 1);
  }
  return plan;
}

}  // namespace

const char* KindName(LevelKind kind) {
  switch (kind) {
    case LevelKind::Normal: return "normal";
    case LevelKind::Hard: return "hard";
    case LevelKind::Special: return "special";
    case LevelKind::Old: return "old";
  }
  return "normal";
}

// Matches exactly, including case, against KindName, so the two cannot drift apart; a new kind
// must also join this list.
std::optional<LevelKind> ParseKind(const std::string& name) {
  for (LevelKind k : {LevelKind::Normal, LevelKind::Hard, LevelKind::Special, LevelKind::Old})
    if (name == KindName(k)) return k;
  return std::nullopt;
}

std::string KindDir(LevelKind kind) {
  switch (kind) {
    case LevelKind::Normal: return "Level2Step/Level";
    case LevelKind::Hard: return "Level2Step/LevelHard";
    case LevelKind::Special: return "SpecialLevel";
    case LevelKind::Old: return "levels";
  }
  return "";
}

int FirstNumber(LevelKind kind) { return kind == LevelKind::Hard ? 5 : 1; }
int LastNumber(LevelKind kind) { return kind == LevelKind::Special ? 200 : 1000; }
bool OlderLayout(LevelKind kind) { return kind == LevelKind::Old; }

// Gives 3.0 up to number 2, about 8.7 at 202 and 11.6 at 1000. The max keeps the base from going
// negative, where a power of 0.7 would be NaN.
double Generator::ColorCurve(int number) {
  // From three colours, quickly at first, then slowly towards twelve.
  const double x = std::max(0, number - 2) / 200.0;
  return 3.0 + 9.0 * (1.0 - std::exp(-std::pow(x, 0.7)));
}

// Thirteen sticks give 5,4,4, reversed 4,4,5 or, with the widest in the middle, 4,5,4. The
// five-wide limit holds up to 15 sticks, since there are at most three rows.
std::vector<int> Generator::RowPattern(int sticks, int variant) {
  constexpr int kWidest = 5;
  if (sticks <= 3) return {sticks};
  const int count = std::clamp((sticks + kWidest - 1) / kWidest, 2, 3);
  std::vector<int> rows(count, sticks / count);
  for (int i = 0; i < sticks % count; ++i) ++rows[i];  // front rows take the rest
  switch (variant % 3) {
    case 1: std::reverse(rows.begin(), rows.end()); break;  // widest at the back
    case 2:
      if (count == 3) std::swap(rows[0], rows[1]);  // widest in the middle
      else std::reverse(rows.begin(), rows.end());
      break;
    default: break;
  }
  return rows;
}

LevelPlan Generator::Plan(LevelKind kind, int number) const {
  LevelPlan plan;
  plan.kind = kind;
  plan.number = number;
  Rng rng(Rng::Derive(seed_, 100 + KindId(kind), static_cast<std::uint64_t>(number)));

  if (kind == LevelKind::Special) {
    // Stretches the 200 special levels over the same curve that 1000 normal ones follow.
    const double c4 = ColorCurve(5 * number);
    switch (number % 4) {
      case 1:  // hidden hops, shaped rows
        plan.hidden = plan.rows = true;
        plan.colors = std::clamp(static_cast<int>(std::lround(c4)) - 1, 3, 10);
        break;
      case 2:  // a wide board of short sticks
        plan.capacity = 3;
        // Ten colours up to number 69, eleven from 70 and twelve from 140.
        plan.colors = std::min(12, 10 + number / 70);
        break;
      case 3:  // tall sticks in shaped rows
        plan.capacity = 5;
        plan.rows = true;
        // Keeps the length of a capacity-4 level: a curve value of 9 means 28.8 moves, which at
        // 4.2 per colour is 7 colours.
        plan.colors = ColorsFor(c4 * MovesPerColor(4), 5, 10);
        break;
      default:  // a wide board of short hidden sticks
        plan.capacity = 3;
        plan.hidden = true;
        plan.colors = std::min(12, 10 + number / 70);
        break;
    }
    plan.target = plan.colors * MovesPerColor(plan.capacity);
    return plan;
  }

  if (kind == LevelKind::Hard) {
    // Starts from the normal plan of the same number, so capacity, hidden hops and rows carry
    // over. Number 5 has three colours there and keeps them here, but with one empty stick.
    LevelPlan hard = Plan(LevelKind::Normal, number);
    hard.kind = kind;
    if (number % 5 == 0 && hard.colors <= 6) hard.empties = 1;  // one empty stick
    else hard.colors = std::min(MaxHardColors(hard.capacity), hard.colors + 2);
    hard.target = hard.colors * MovesPerColor(hard.capacity);
    hard.longest = true;
    return hard;
  }

  if (number <= 1) {
    plan.colors = 2;
    plan.capacity = kind == LevelKind::Old ? 4 : 3;
    plan.empties = 0;
    plan.target = 2;
    return plan;
  }
  if (number == 2) {  // a gentle second step
    plan.colors = 3;
    plan.capacity = kind == LevelKind::Old ? 4 : 3;
    plan.target = 5;
    return plan;
  }
  const double c4 = ColorCurve(number);
  const double roll = rng.Unit();
  if (kind == LevelKind::Normal) {
    // From number 204 on, 7% of levels get capacity 6 and another 16% capacity 5. Between 60 and
    // 199 the lowest rolls fall through to capacity 5.
    if (number >= 200 && roll < 0.07) plan.capacity = 6;
    else if (number >= 60 && roll < 0.07 + std::min(0.16, (number - 60) / 900.0)) plan.capacity = 5;
    // Hidden levels are 15, 21, 27 and so on, all odd, so they never coincide with the shaped rows
    // on multiples of 8.
    plan.hidden = number >= 15 && (number - 15) % 6 == 0;
    plan.rows = number >= 8 && number % 8 == 0;
  }
  // The straight line is the lower one up to number 5 (11.0 against about 11.1); after that the
  // curve decides. The target ignores capacity, so taller sticks get fewer colours for the same
  // length.
  plan.target = std::min(c4 * MovesPerColor(4), 3.0 + 1.6 * number);  // a soft start
  plan.colors = ColorsFor(plan.target, plan.capacity, MaxNormalColors(plan.capacity));
  return plan;
}

GeneratedLevel Generator::Make(LevelKind kind, int number) const {
  LevelPlan plan = Plan(kind, number);
  const std::uint64_t seed = Rng::Derive(seed_, KindId(kind), static_cast<std::uint64_t>(number));
  if ((kind == LevelKind::Normal || kind == LevelKind::Old) && number <= 1) {
    GeneratedLevel out;
    out.plan = plan;
    out.level = Tutorial(plan.capacity);
    out.shortest = static_cast<int>(solver::Solver::Solve(*Rules::FromLevel(out.level)).moves.size());
    return out;
  }
  // Generates the whole normal level first, so that the hard one starts out having to be at least
  // a move longer. Ease may lower this bound later.
  if (kind == LevelKind::Hard) plan.minLength = Make(LevelKind::Normal, number).shortest + 1;
  return Search(plan, seed);
}

GeneratedLevel Generator::Search(LevelPlan plan, std::uint64_t seed) const {
  // One stream runs through all rounds, so an eased plan continues with new deals instead of
  // repeating earlier ones.
  Rng rng(seed);
  while (true) {
    GeneratedLevel best;
    double bestScore = 0;
    int proven = 0;
    for (int attempt = 0; attempt < kAttempts && proven < kWanted; ++attempt) {
      Level level = Deal(plan, rng);
      if (StartsFinished(level)) continue;
      auto board = Rules::FromLevel(level);
      if (!board) continue;
      // The quick check weeds out deals before the costlier proof. Both limits set here count
      // steps, not time.
      solver::SolveBudget quickBudget;
      quickBudget.maxDfsNodes = kQuickNodes;
      quickBudget.maxExpansions = 0;
      if (!solver::Solver::IsSolvable(*board, quickBudget).solvable) continue;
      solver::SolveBudget proveBudget;
      proveBudget.maxExpansions = kProveExpansions;
      proveBudget.maxDfsNodes = 0;
      solver::SolveResult r = solver::Solver::Solve(*board, proveBudget);
      // Without the proof the length might not be the shortest, and both the score and the stored
      // value would be wrong.
      if (!r.provenShortest) continue;
      const int length = static_cast<int>(r.moves.size());
      if (length < plan.minLength) continue;
      ++proven;
      // Lower is better: with longest set, 20 moves score -20 and beat 18; otherwise, for a target
      // of 11, 10 moves beat 13. The first proven candidate is taken whatever its score, because
      // bestScore starts at 0.
      const double score = plan.longest ? -length : std::abs(length - plan.target);
      if (proven == 1 || score < bestScore) {
        bestScore = score;
        best.level = std::move(level);
        best.shortest = length;
      }
    }
    if (proven > 0) {
      // Stores the plan as eased, which can differ from what Plan returns for this number.
      best.plan = plan;
      if (plan.rows) best.rows = RowPattern(best.level.CountStick(), rng.Below(3));
      return best;
    }
    plan = Ease(plan);  // two colours and two empty sticks always succeed
  }
}

std::string CurrentLayoutText(const Level& level, int number, const std::vector<int>& rows) {
  LevelData file;
  file.no = number;
  file.typeLevel = level.typeLevel;
  if (!rows.empty()) {
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + std::to_string(rows[i]);
    file.rows = text;
  }
  for (const Data& d : level.data) {
    StickData s;
    if (d.CountHops() > 0) s.stick = d.stick;  // empty sticks are written as []
    file.data.push_back(std::move(s));
  }
  return file.ToJson().dump();
}

// Writes each stick top first, padded with 0 to kGroup slots: in a group of four, 11 3 from the
// bottom becomes 0, 0, 3, 11.
std::string OlderLayoutText(const Level& level) {
  TempLevel file;
  for (const Data& d : level.data)
    for (int slot = TempLevel::kGroup - 1; slot >= 0; --slot)
      file.ids.push_back(slot < static_cast<int>(d.stick.size()) ? d.stick[slot] : 0);
  return file.ToJson().dump();
}

std::string FileText(const GeneratedLevel& level) {
  if (OlderLayout(level.plan.kind)) return OlderLayoutText(level.level);
  return CurrentLayoutText(level.level, level.plan.number, level.rows);
}

}  // namespace levelgen
