/*
 * Turns the text of a level file into a Level the board can show. The text is parsed as JSON, read
 * into the struct for its layout, and converted to sticks of one shared capacity. Conversion
 * checks colours with CheckSlots, decoding then clears whatever lies above an empty slot, and Load
 * applies the board's limits through CheckPlayable. When a file fails at any stage, Load moves on
 * to a fallback file and ends with the built-in level.
 */
#include "levels/LevelDecoder.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/json_read.hpp"
#include "engine/log.hpp"

namespace {

std::optional<nlohmann::json> ParseText(const std::string& text, std::string_view source) {
  auto j = JsonRead::Parse(text, "Level " + std::string(source));
  if (j.is_discarded()) {
    Debug::LogError("Level " + std::string(source) + ": not valid JSON");
    return std::nullopt;
  }
  return j;
}

void LogUnusable(std::string_view source, const std::string& error) {
  Debug::LogError("Level " + std::string(source) + ": " + error);
}

}  // namespace

// Looks only at the slots below the first empty one, since the decoders clear the rest. A negative
// number is not zero, so it counts as a hop and is rejected here.
bool LevelDecoder::CheckSlots(const Level& level, std::string& error) {
  if (level.data.empty()) {
    error = "has no sticks";
    return false;
  }
  if (level.Capacity() < kMinCapacity) {
    error = "capacity " + std::to_string(level.Capacity()) + " is below " + std::to_string(kMinCapacity);
    return false;
  }
  for (size_t s = 0; s < level.data.size(); ++s) {
    const Data& d = level.data[s];
    int n = d.CountHops();
    for (int k = 0; k < n; ++k) {
      if (d.stick[k] < 1 || d.stick[k] > kMaxColor) {
        error = "stick " + std::to_string(s) + " holds colour " + std::to_string(d.stick[k]) +
                " outside 1.." + std::to_string(kMaxColor);
        return false;
      }
    }
  }
  return true;
}

bool LevelDecoder::CheckPlayable(const Level& level, std::string& error) {
  // This has to pass before the counting below, which uses each colour as an array index.
  if (!CheckSlots(level, error)) return false;  // colours are known from here on
  if (level.CountStick() > kMaxSticks) {
    error = "has " + std::to_string(level.CountStick()) + " sticks; the board shows at most " + std::to_string(kMaxSticks);
    return false;
  }
  if (level.Capacity() > kMaxCapacity) {
    error = "capacity " + std::to_string(level.Capacity()) + " is above the " + std::to_string(kMaxCapacity) +
            " the board can draw";
    return false;
  }
  // One extra element lets colours from 1 to kMaxColor index directly; element 0 stays unused.
  int counts[kMaxColor + 1] = {};
  for (size_t s = 0; s < level.data.size(); ++s) {
    const Data& d = level.data[s];
    int n = d.CountHops();
    for (int k = 0; k < n; ++k) ++counts[d.stick[k]];
    // The board stacks hops from the bottom; a hop above an empty slot would float.
    for (int k = n; k < level.Capacity(); ++k) {
      // DecodeCurrent and DecodeOlder have already cleared these slots, so this matters for levels
      // that reach the check another way.
      if (d.stick[k] != 0) {
        error = "stick " + std::to_string(s) + " has a gap below slot " + std::to_string(k);
        return false;
      }
    }
  }
  for (int c = 1; c <= kMaxColor; ++c) {
    // At capacity 4, 8 hops of a colour pass and 6 fail with a remainder of 2. A colour that does
    // not occur has 0 and passes.
    if (counts[c] % level.Capacity() != 0) {
      error = "colour " + std::to_string(c) + " has " + std::to_string(counts[c]) + " hops, which fill no whole sticks of " +
              std::to_string(level.Capacity());
      return false;
    }
  }
  return true;
}

// Turns {2, 0, 5, 0} into {2, 0, 0, 0}. Only the first affected stick is remembered, so a file
// gives one warning however many sticks are changed.
void LevelDecoder::IgnoreAfterEmpty(Level& level, std::string_view source) {
  int first = -1;
  for (size_t s = 0; s < level.data.size(); ++s) {
    auto& slots = level.data[s].stick;
    for (size_t k = static_cast<size_t>(level.data[s].CountHops()); k < slots.size(); ++k) {
      if (slots[k] != 0 && first < 0) first = static_cast<int>(s);
      slots[k] = 0;
    }
  }
  if (first >= 0)
    Debug::LogWarning("Level " + std::string(source) + ": stick " + std::to_string(first) +
                      " (and any other) holds colours after an empty slot; they are ignored");
}

// Accepts surrounding blanks and a leading plus, which from_chars would refuse, so " +3 " gives 3.
bool LevelDecoder::ParseRowPiece(std::string_view piece, int& value) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!piece.empty() && blank(piece.front())) piece.remove_prefix(1);
  while (!piece.empty() && blank(piece.back())) piece.remove_suffix(1);
  if (!piece.empty() && piece.front() == '+') {
    piece.remove_prefix(1);
    // Without this test "+-3" would pass as -3 once the plus is removed.
    if (piece.empty() || piece.front() == '-') return false;
  }
  if (piece.empty()) return false;
  auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // The whole piece has to be consumed, so "3x" fails; a number too large for an int fails through
  // the error code.
  return ec == std::errc() && end == piece.data() + piece.size();
}

bool LevelDecoder::RowsFit(const std::vector<int>& rowSticks, int countStick) {
  if (rowSticks.empty()) return false;
  long total = 0;
  for (int r : rowSticks) {
    // Requiring at least one stick per row keeps a negative row from cancelling a surplus, as {5,
    // -1} would for 4 sticks.
    if (r < 1) return false;
    total += r;
  }
  return total == countStick;
}

std::optional<Level> LevelDecoder::FromLevelData(const LevelData& file, std::vector<int>& rowSticks,
                                                 bool& rowsFailed, std::string& error) {
  rowsFailed = false;
  size_t capacity = 0;
  // The longest stick sets the capacity, and shorter ones keep zeros on top: lengths 4 and 2 give
  // capacity 4 with two empty slots on the second.
  for (const StickData& s : file.data) capacity = std::max(capacity, s.stick.size());
  Level level(static_cast<int>(file.data.size()), static_cast<int>(capacity));
  level.typeLevel = file.typeLevel;
  for (size_t i = 0; i < file.data.size(); ++i)
    std::copy(file.data[i].stick.begin(), file.data[i].stick.end(), level.data[i].stick.begin());
  if (!CheckSlots(level, error)) return std::nullopt;

  // Cleared only after the sticks pass, so a rejected file leaves the caller's rows as they were.
  // Without a "rows" key the list stays empty, which is not a failure.
  rowSticks.clear();
  if (!file.rows) return level;
  std::string_view rest = *file.rows;
  while (true) {
    auto comma = rest.find(',');
    // Without a comma this takes the whole remainder. "4,3" yields 4 and 3, while "4," leaves an
    // empty last piece and fails.
    std::string_view piece = rest.substr(0, comma);
    int value = 0;
    if (!ParseRowPiece(piece, value)) {
      // One bad piece discards the rows read so far, but the level itself is still returned.
      rowSticks = kBadRows;
      rowsFailed = true;
      return level;
    }
    rowSticks.push_back(value);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return level;
}

std::optional<Level> LevelDecoder::FromTempLevel(const TempLevel& file, std::string& error) {
  const int g = TempLevel::kGroup;
  // Integer division leaves out trailing ids that do not fill a whole group.
  int count = static_cast<int>(file.ids.size()) / g;
  Level level(count, kOlderCapacity);
  // Reverses each group, because its last id belongs in the bottom slot. With groups of 3, slot 0
  // of stick 1 would read ids[5].
  for (int s = 0; s < count; ++s)
    for (int slot = 0; slot < g; ++slot) level.data[s].stick[slot] = file.ids[g * s + (g - 1 - slot)];
  if (!CheckSlots(level, error)) return std::nullopt;
  return level;
}

std::optional<Level> LevelDecoder::DecodeCurrent(const std::string& text, std::vector<int>& rowSticks,
                                                 bool& rowsFailed, std::string_view source) {
  rowsFailed = false;
  auto j = ParseText(text, source);
  if (!j) return std::nullopt;
  std::string error;
  auto file = LevelData::FromJson(*j, error);
  if (!file) {
    LogUnusable(source, error);
    return std::nullopt;
  }
  auto level = FromLevelData(*file, rowSticks, rowsFailed, error);
  if (!level) {
    LogUnusable(source, error);
    return std::nullopt;
  }
  IgnoreAfterEmpty(*level, source);
  if (rowsFailed)
    Debug::LogWarning("Level " + std::string(source) + ": \"rows\" \"" + *file->rows +
                      "\" is not a list of integers; using rows 1,2,3");
  return level;
}

std::optional<Level> LevelDecoder::DecodeCurrent(const std::string& text, std::vector<int>& rowSticks) {
  bool rowsFailed = false;
  return DecodeCurrent(text, rowSticks, rowsFailed);
}

std::optional<Level> LevelDecoder::DecodeOlder(const std::string& text, std::string_view source) {
  auto j = ParseText(text, source);
  if (!j) return std::nullopt;
  std::string error;
  auto file = TempLevel::FromJson(*j, error);
  std::optional<Level> level;
  if (file) level = FromTempLevel(*file, error);
  // A failure to read the layout and a failure to convert it both leave the level empty, so one
  // log call covers both.
  if (!level) LogUnusable(source, error);
  else IgnoreAfterEmpty(*level, source);
  return level;
}

// Tries the chosen file, then the fallbacks one after another, until one decodes and is playable.
// The result keeps the requested path apart from the file that was actually loaded.
LoadedLevel LevelDecoder::Load(const LevelChoice& choice, const TextLoader& loadText,
                               std::vector<int>& rowSticks) {
  LoadedLevel out;
  out.file = choice;
  out.requested = choice.path;
  std::optional<LevelChoice> current = choice;
  auto exists = [&](const std::string& path) { return loadText(path).has_value(); };
  while (current) {
    if (auto text = loadText(current->path)) {
      bool rowsFailed = false;
      auto level = current->older ? DecodeOlder(*text, current->path)
                                  : DecodeCurrent(*text, rowSticks, rowsFailed, current->path);
      std::string unplayable;
      // The decoders check only the slots; stick count, board capacity and whole sets of colours
      // are checked here.
      if (level && !CheckPlayable(*level, unplayable)) {
        LogUnusable(current->path, unplayable);
        level.reset();
      }
      if (level) {
        if (out.fellBack)
          Debug::LogWarning("Level " + choice.path + " cannot be played; " + current->path + " is shown in its place");
        out.level = std::move(*level);
        out.file.path = current->path;
        out.file.older = current->older;
        out.rowsFailed = rowsFailed;
        return out;
      }
    } else {
      Debug::LogError("Level " + current->path + ": file is missing");
    }
    out.fellBack = true;
    // The search goes on from the file that just failed, not from the original choice.
    current = LevelPath::Fallback(current->path, exists);
  }
  Debug::LogError("Level " + choice.path + " cannot be played and no other level file could be read; using the built-in level");
  out.level = BuiltIn();
  out.builtIn = true;
  // A file that decoded but was not playable may have left its rows here, and they would not match
  // the built-in sticks.
  rowSticks.clear();
  return out;
}

// Holds three hops each of colours 1 and 2 at capacity 3, so each colour fills exactly one stick,
// as CheckPlayable demands of files.
Level LevelDecoder::BuiltIn() {
  Level level(3, 3);
  level.data[0].stick = {1, 1, 2};
  level.data[1].stick = {2, 2, 0};
  level.data[2].stick = {1, 0, 0};
  return level;
}
