/*
 * Judges level files and collects what is wrong as readable problem texts. CheckText inspects the
 * raw JSON, decodes it as the game does, derives counts from the level and builds the board; the
 * other checks work on the LevelFacts it fills. CheckSolvable adds to those facts, while the twin
 * and catalogue checks compare facts of several files and return their findings. Facts that were
 * not decoded hold no usable level, so these later checks pass over them.
 */
#include "levelgen/checks.hpp"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/json_read.hpp"
#include "levels/LevelDecoder.hpp"
#include "levels/LevelJson.hpp"

namespace levelgen {

namespace {

// Compares the top-level keys with the list for the layout, then the keys inside the "data"
// entries, which the older layout does not have. A root that is not an object is left to the
// decoder to reject.
void ExtraKeys(const nlohmann::json& j, bool older, std::vector<std::string>& problems) {
  if (!j.is_object()) return;
  static const std::vector<std::string> kCurrent = {"no", "typeLevel", "rows", "data"};
  static const std::vector<std::string> kOlder = {"ids"};
  const auto& allowed = older ? kOlder : kCurrent;
  for (const auto& [key, value] : j.items())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      problems.push_back("key \"" + key + "\" is not read by the game");
  if (older || !j.contains("data") || !j["data"].is_array()) return;
  for (const auto& entry : j["data"])
    if (entry.is_object())
      for (const auto& [key, value] : entry.items())
        if (key != "stick") problems.push_back("stick key \"" + key + "\" is not read by the game");
}

// The game ignores what a stick holds after its first empty slot (with a
// warning); shipped content never relies on that.
void HopsAfterEmpty(const nlohmann::json& j, bool older, std::vector<std::string>& problems) {
  std::vector<std::vector<int>> sticks;  // bottom first
  if (older && j.contains("ids") && j["ids"].is_array()) {
    const auto& ids = j["ids"];
    // A trailing group that is not whole is skipped here, so no index runs past the end; CheckText
    // reports it separately.
    for (size_t g = 0; g + TempLevel::kGroup <= ids.size(); g += TempLevel::kGroup) {
      auto& s = sticks.emplace_back();
      // The older layout lists a stick from the top, so the group is read backwards: 0, 0, 5, 5
      // becomes 5, 5, 0, 0. The test comes before the decrement because k is unsigned and could
      // never drop below 0. An entry that is not an integer counts as an empty slot.
      for (size_t k = TempLevel::kGroup; k-- > 0;) s.push_back(ids[g + k].is_number_integer() ? ids[g + k].get<int>() : 0);
    }
  } else if (!older && j.contains("data") && j["data"].is_array()) {
    for (const auto& entry : j["data"]) {
      // Added even when the entry turns out malformed, so the stick numbers in the messages match
      // positions in the file.
      auto& s = sticks.emplace_back();
      if (entry.is_object() && entry.contains("stick") && entry["stick"].is_array())
        for (const auto& v : entry["stick"]) s.push_back(v.is_number_integer() ? v.get<int>() : 0);
    }
  }
  for (size_t s = 0; s < sticks.size(); ++s) {
    // With 3, 0, 5 the search stops at the 0 and finds the 5 behind it, a problem; 3, 5, 0 passes.
    // A stick without a 0 leaves an empty range, for which any_of is false.
    const auto empty = std::find(sticks[s].begin(), sticks[s].end(), 0);
    if (std::any_of(empty, sticks[s].end(), [](int c) { return c != 0; }))
      problems.push_back("stick " + std::to_string(s) + " has a hop after an empty slot");
  }
}

// Fills the counts from f.level, which must be decoded already, and adds problems for the rules
// that depend on them.
void Facts(LevelFacts& f) {
  f.capacity = f.level.Capacity();
  f.sticks = f.level.CountStick();
  f.hidden = f.level.IsHidden();
  std::map<int, int> counts;
  for (size_t s = 0; s < f.level.data.size(); ++s) {
    const Data& d = f.level.data[s];
    const int n = d.CountHops();
    if (n == 0) ++f.empties;
    for (int k = 0; k < n; ++k) ++counts[d.stick[k]];
    // Full and of one colour means the stick is already solved. An empty stick is ruled out first,
    // so front() has something to return.
    if (n > 0 && n == f.capacity &&
        std::all_of(d.stick.begin(), d.stick.end(), [&](int c) { return c == d.stick.front(); }))
      f.problems.push_back("stick " + std::to_string(s) + " starts full of one colour");
  }
  f.colors = static_cast<int>(counts.size());
  // A colour must fill exactly one stick: at capacity 4 it has to appear 4 times, so 3 or 8 are
  // both reported.
  for (const auto& [color, count] : counts)
    if (count != f.capacity)
      f.problems.push_back("colour " + std::to_string(color) + " appears " + std::to_string(count) +
                           " times, not " + std::to_string(f.capacity));
  if (f.sticks > Generator::kMaxSticks)
    f.problems.push_back(std::to_string(f.sticks) + " sticks: more than " + std::to_string(Generator::kMaxSticks) +
                         " leaves no room for the add-stick help");
  if (f.capacity > solver::Solver::kMaxCapacity)
    f.problems.push_back("capacity " + std::to_string(f.capacity) + " above " + std::to_string(solver::Solver::kMaxCapacity));
}

}  // namespace

// Problems pile up rather than stopping at the first; just invalid JSON and a failed decode return
// early, with decoded still false. An empty kind skips the rule for special levels.
LevelFacts CheckText(const std::string& text, bool older, int number, std::optional<LevelKind> kind) {
  LevelFacts f;
  auto j = JsonRead::Parse(text, "level tool");
  if (j.is_discarded()) {
    f.problems.push_back("not valid JSON");
    return f;
  }
  // These two read the raw JSON and run before decoding, so what they find is kept even when the
  // decode fails.
  ExtraKeys(j, older, f.problems);
  HopsAfterEmpty(j, older, f.problems);
  std::optional<Level> level;
  bool rowsFailed = false;
  const std::string source = "file " + std::to_string(number);
  if (older) {
    level = LevelDecoder::DecodeOlder(text, source);
    if (j.contains("ids") && j["ids"].is_array() && j["ids"].size() % TempLevel::kGroup != 0)
      f.problems.push_back("\"ids\" does not hold whole groups of four");
  } else {
    level = LevelDecoder::DecodeCurrent(text, f.rows, rowsFailed, source);
  }
  if (!level) {
    f.problems.push_back("the game cannot decode it");
    return f;
  }
  f.decoded = true;
  f.level = std::move(*level);
  // Unreadable rows and rows that do not add up exclude each other, so one fault is not reported
  // twice. Empty rows mean the file prescribes none, which is allowed.
  if (rowsFailed) f.problems.push_back("\"rows\" is not a list of integers");
  else if (!f.rows.empty() && !LevelDecoder::RowsFit(f.rows, f.level.CountStick()))
    f.problems.push_back("\"rows\" does not add up to the stick count");
  if (!older) {
    // A missing "no" stays 0 and is then reported as a mismatch with the file number.
    int no = 0;
    if (auto it = j.find("no"); it != j.end()) LevelJson::ReadInt(*it, no);
    if (no != number) f.problems.push_back("\"no\" is " + std::to_string(no) + " in file " + std::to_string(number));
    if (f.level.typeLevel != 0 && f.level.typeLevel != 1)
      f.problems.push_back("typeLevel " + std::to_string(f.level.typeLevel) + " is neither 0 nor 1");
  }
  Facts(f);
  // One distinctive trait is enough: hidden hops, prescribed rows, or at least 12 sticks.
  if (kind == LevelKind::Special && !f.hidden && f.rows.empty() && f.sticks < 12)
    f.problems.push_back("a special level needs hidden hops, prescribed rows or a wide board");
  auto board = Rules::FromLevel(f.level);
  if (board) f.board = std::move(*board);
  return f;
}

// Can be slow, and changes nothing but the problem list of the facts passed in.
void CheckSolvable(LevelFacts& facts, const solver::SolveBudget& budget) {
  if (!facts.decoded) return;
  solver::SolveResult r = solver::Solver::IsSolvable(facts.board, budget);
  // The order matters: a solver error says nothing about the level, a proof is final, and what
  // remains is a search that ran out of budget. That last case counts as a problem too.
  if (!r.error.empty()) facts.problems.push_back("solver: " + r.error);
  else if (r.provenUnsolvable) facts.problems.push_back("unsolvable");
  else if (!r.solvable)
    facts.problems.push_back("not decided within the search budget (" + std::to_string(budget.maxDfsNodes) +
                             " depth-first states, then " + std::to_string(budget.maxExpansions) + " A* states)");
}

std::optional<std::string> CheckHardTwin(const LevelFacts& normal, const LevelFacts& hard) {
  if (!normal.decoded || !hard.decoded) return std::nullopt;
  // A single harder trait suffices. Against a normal level with 8 colours, 2 empty sticks and
  // capacity 4, a hard one with 8, 1 and 4 passes, while an equal 8, 2 and 4 is reported.
  if (hard.colors > normal.colors || hard.empties < normal.empties || hard.capacity > normal.capacity)
    return std::nullopt;
  return "not harder than its normal twin (colours " + std::to_string(hard.colors) + " vs " +
         std::to_string(normal.colors) + ", empty sticks " + std::to_string(hard.empties) + " vs " +
         std::to_string(normal.empties) + ")";
}

// The files must come in ascending order of number, since gaps are measured from the hidden level
// seen before. The facts are borrowed and must outlive the call.
std::vector<std::string> CheckCatalogue(LevelKind kind, const std::vector<std::pair<int, const LevelFacts*>>& files) {
  std::vector<std::string> problems;
  auto name = [](int n) { return "Lv_" + std::to_string(n) + ".json: "; };
  for (const auto& [number, facts] : files) {
    if (!facts->decoded || kind == LevelKind::Hard || kind == LevelKind::Special) continue;
    if (number == 1) {
      solver::SolveResult r = solver::Solver::Solve(facts->board);
      // Two moves must be the proven minimum; a two-move solution without that proof is also
      // reported.
      if (!r.provenShortest || r.moves.size() != 2)
        problems.push_back(name(1) + "the tutorial must take exactly two moves");
    }
    if (number == 2 && facts->colors > 3) problems.push_back(name(2) + "more than three colours for the second level");
  }
  if (kind != LevelKind::Normal && kind != LevelKind::Hard) return problems;  // the older layout cannot hide hops
  int last = 0;  // the last hidden level, or where the hidden ones should have started
  int lastNumber = 0;
  for (const auto& [number, facts] : files) {
    lastNumber = number;
    // An undecodable file cannot count as hidden, but its number has already moved the end of the
    // folder forward.
    if (!facts->decoded) continue;
    if (facts->hidden && number < kHiddenFrom) problems.push_back(name(number) + "hidden too early");
    if (number < kHiddenFrom) continue;
    // Starting at level 10 this gives 9, so the first hidden level may be as late as 21 (21 - 9 =
    // 12). At 22 the distance is 13 and the twelve levels 10 to 21 are reported.
    if (last == 0) last = number - 1;  // a folder may start anywhere
    if (facts->hidden) {
      if (number - last > kHiddenGap)
        problems.push_back(name(number) + "no hidden level in the " + std::to_string(number - last - 1) +
                           " levels before it");
      last = number;
    }
  }
  // The loop reports a gap when it meets the hidden level that closes it, so a gap running to the
  // end of the folder is caught here. With the last hidden level at 15, a folder ending at 27
  // passes and one ending at 28 does not.
  if (last > 0 && lastNumber - last > kHiddenGap)
    problems.push_back("no hidden level after Lv_" + std::to_string(last) + ".json");
  return problems;
}

}  // namespace levelgen
