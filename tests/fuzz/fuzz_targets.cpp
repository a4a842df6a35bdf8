/*
 * Feeds one text at a time to the game's own readers and returns a message for the first broken
 * rule, or an empty string. Each target's setUp prepares the process-wide state its run function
 * relies on, such as the preference store, a scratch folder or a fixed clock, and tearDown cleans
 * up what it made on disk. The run functions share one counter of warning and error lines: they
 * note it before a read and compare afterwards, which tells whether a refusal was logged. Since
 * this state is global, targets must run one after another, not side by side.
 */
#include "fuzz/fuzz_targets.hpp"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/Boot.hpp"
#include "board/GameManager.hpp"
#include "rules/rules.hpp"
#include "config/RemoteConfigControl.hpp"
#include "engine/clock.hpp"
#include "engine/dispatcher.hpp"
#include "engine/engine.hpp"
#include "engine/files.hpp"
#include "engine/json_read.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/resources.hpp"
#include "levels/LevelDecoder.hpp"
#include "profile/Constants.hpp"
#include "profile/Database.hpp"
#include "profile/GameData.hpp"
#include "sdk/services.hpp"
#include "support/AwaitHttp.hpp"
#include "support/TestWorld.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace fuzz {
namespace {

std::atomic<int> g_problems{0};

// Counts every warning and error line; registered once per process.
void WatchLog() {
  // The static initializer runs on the first call only, so every target's setUp may call this and
  // a line is still counted once.
  static const int id = Debug::AddSink([](const std::string& level, const std::string&) {
    if (level == "WARNING" || level == "ERROR") ++g_problems;
  });
  (void)id;
}

// A file that cannot be read gives an empty string, which RunPass leaves out of its corpus.
std::string ReadSource(const std::string& rel) {
  auto text = Files::ReadAll(std::string(TINTLOOP_SOURCE_DIR) + "/" + rel);
  return text ? *text : std::string();
}

// Scratch folder; tmpfs when there is one, since the store fsyncs every save.
fs::path ScratchDir(const std::string& tag) {
  fs::path base = fs::exists("/dev/shm") && ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                              : fs::temp_directory_path();
  static std::atomic<int> counter{0};
  // The process id keeps parallel test processes apart and the counter keeps calls within one
  // process apart. remove_all then clears what an earlier process with the same id may have left.
  fs::path dir = base / ("tintloop_fuzz_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void ClearDir(const fs::path& dir) {
  // With the error code, a folder that cannot be opened gives an end iterator, and the loop does
  // nothing instead of throwing.
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
}

// What the game's readers take as JSON (nothing nested too deep), parsed
// without their log line so the checks still count only the game's own.
json ParseLikeTheGame(const std::string& text) {
  // The depth is measured on the raw text before parsing, and text that is too deep gets the same
  // discarded value as a syntax error, so callers need a single is_discarded check for both.
  if (JsonRead::Depth(text) > JsonRead::kMaxDepth) return json(json::value_t::discarded);
  return json::parse(text, nullptr, false);
}

// Nesting far past any stack a recursive walk could use (the depths that
// crashed the readers before they refused deep input), inside each target's
// own shape, and nesting just at and past the readers' limit.
std::string Nested(size_t depth, const std::string& inner = "0") {
  // Depth 2 gives [[0]].
  return std::string(depth, '[') + inner + std::string(depth, ']');
}
std::vector<std::string> WithDeep(std::vector<std::string> seeds, const std::string& before, const std::string& after) {
  // Each depth adds one seed. The text around it must close what it opens and adds nesting of its
  // own: three levels in the level target's shape, two in the settings one, one in the profile's.
  for (size_t depth : {size_t(JsonRead::kMaxDepth), size_t(JsonRead::kMaxDepth) + 1, size_t(70000), size_t(200000)})
    seeds.push_back(before + Nested(depth) + after);
  return seeds;
}

void WriteText(const fs::path& path, const std::string& text) {
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before a
  // reader opens it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// ---- level decoder ----------------------------------------------------------

std::string CheckLevel(const Level& level, const char* what) {
  // The first broken rule is returned with the caller's label in front, and an empty string means
  // the level is good. RunLevel applies the same rules to both layouts and to the level the board
  // ends up with.
  if (level.CountStick() < 1) return std::string(what) + ": a level with no sticks";
  if (level.Capacity() < LevelDecoder::kMinCapacity) return std::string(what) + ": capacity below 3";
  for (const Data& d : level.data) {
    if (static_cast<int>(d.stick.size()) != level.Capacity()) return std::string(what) + ": sticks of unequal length";
    // A stick holds its hops up to the first empty slot; the board reads no further.
    for (int k = 0; k < d.CountHops(); ++k)
      if (d.stick[k] < 1 || d.stick[k] > LevelDecoder::kMaxColor)
        return std::string(what) + ": colour " + std::to_string(d.stick[k]);
  }
  // The decoder and the rules each judge a level, and this keeps them in agreement: what one
  // accepts, the other must be able to play.
  if (!Rules::FromLevel(level)) return std::string(what) + ": the rules refuse a level the decoder accepted";
  return "";
}

std::string RunLevel(const std::string& text) {
  // The starting 9, 9 differs from the fallback 1, 2, 3, so rows left untouched after a failure
  // are noticed.
  std::vector<int> rows = {9, 9};
  bool rowsFailed = false;
  int before = g_problems;
  if (auto level = LevelDecoder::DecodeCurrent(text, rows, rowsFailed, "fuzz")) {
    if (auto bad = CheckLevel(*level, "current layout"); !bad.empty()) return bad;
    if (rowsFailed && rows != LevelDecoder::kBadRows) return "bad rows did not become 1,2,3";
    if (rowsFailed && g_problems == before) return "bad rows without a log line";
  } else if (g_problems == before) {
    return "current layout refused without a log line";
  }
  // Noted again, so a line logged for the current layout cannot vouch for a silent refusal of the
  // older one.
  before = g_problems;
  if (auto level = LevelDecoder::DecodeOlder(text, "fuzz")) {
    if (auto bad = CheckLevel(*level, "older layout"); !bad.empty()) return bad;
    if (level->Capacity() != LevelDecoder::kOlderCapacity) return "older layout with a capacity other than 4";
  } else if (g_problems == before) {
    return "older layout refused without a log line";
  }
  // The board's path: the chosen file holds the input, every other file is
  // missing, so a refused input must end on the built-in level, never on none.
  std::vector<int> rowsAgain;
  bool failedAgain = false;
  const auto current = LevelDecoder::DecodeCurrent(text, rowsAgain, failedAgain, "fuzz");
  for (int design : {1, 0}) {
    LevelChoice choice = LevelPath::Choose(6, design, false, false, false);
    // Answers for the chosen path alone. Any other path the loader is asked for looks like a
    // missing file, which forces the fallback to run its full length.
    auto loader = [&](const std::string& p) -> std::optional<std::string> {
      if (p == choice.path) return text;
      return std::nullopt;
    };
    LoadedLevel loaded = LevelDecoder::Load(choice, loader, rows);
    if (auto bad = CheckLevel(loaded.level, "board level"); !bad.empty()) return bad;
    // A built-in level must always be marked as a fallback. A level from a file must be marked
    // exactly when that file is not the chosen one, so text read from choice.path with fellBack
    // set is an error.
    if (loaded.builtIn ? !loaded.fellBack : loaded.fellBack != (loaded.file.path != choice.path))
      return "fellBack does not match the file read";
    std::string unplayable;
    const bool playable = current && LevelDecoder::CheckPlayable(*current, unplayable);
    // The comparison uses the DecodeCurrent result, so it covers design 1 only. For design 0 the
    // checks are the level rules, fellBack and playability.
    if (design == 1 && playable && (loaded.fellBack || !(loaded.level == *current)))
      return "the board did not take a level the decoder reads";
    if (design == 1 && current && !playable && !loaded.fellBack) return "the board took an unplayable level";
    if (!LevelDecoder::CheckPlayable(loaded.level, unplayable)) return "the board holds an unplayable level: " + unplayable;
  }
  return "";
}

// ---- profile ----------------------------------------------------------------

struct ProfileEnv {
  fs::path dir;
};
std::shared_ptr<ProfileEnv> g_profile;

std::string RunProfile(const std::string& text) {
  Engine::Reset();
  // Clearing the store also removes the backup key of the previous input, so finding that key
  // later means this load put it there.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetString(Constants::DATABASE, text);
  const int before = g_problems;
  auto* db = GameObject::Create("Database")->AddComponent<Database>();
  std::string bad;
  // A reference to the live profile, so the comparison after SaveData sees the component's present
  // state and not an earlier copy.
  const GameData& d = db->database;
  const json parsed = ParseLikeTheGame(text);
  const bool refused = PlayerPrefs::HasKey(Constants::DATABASE_BACKUP);
  if (!db->isLoaded) bad = "the profile is not loaded";
  else if (d.hopSkins.size() < GameData::kSkinCount || d.themeUnlocked.size() < GameData::kThemeCount ||
           d.CheckLogin.size() < GameData::kLoginDays)
    bad = "a profile list is shorter than a new profile's";
  else if ((parsed.is_discarded() || !parsed.is_object()) && !refused)
    bad = "an unreadable profile was not kept aside";
  else if (refused && PlayerPrefs::GetString(Constants::DATABASE_BACKUP) != text)
    bad = "the text kept aside is not the stored text";
  else if (refused && g_problems == before)
    bad = "an unreadable profile without a log line";
  if (bad.empty()) {
    // Whatever was read must save back in a form the next start reads whole.
    db->SaveData();
    // The round trip is checked in three steps, each needing the one before: the saved text parses
    // to an object, its records read without problems, and writing them out again gives the same
    // text as the live profile.
    auto saved = Records::Json::parse(PlayerPrefs::GetString(Constants::DATABASE), nullptr, false);
    GameData again;
    if (saved.is_discarded() || !saved.is_object()) bad = "the saved profile is not a JSON object";
    else if (std::string problems = Records::FromJson(saved, again); !problems.empty())
      bad = "the saved profile reads back with problems: " + problems;
    else if (again.ToJsonText() != d.ToJsonText())
      bad = "the saved profile reads back different";
  }
  Engine::Reset();
  return bad;
}

// A new profile, an advanced one, and a sparse one with only three fields and two skins. The
// sparse one is there for the rule in RunProfile that lists never end up shorter than a new
// profile's.
std::vector<std::string> ProfileSeeds() {
  GameData fresh;
  GameData played;
  played.level = 120;
  played.loopLevel = 1;
  played.diamond = 455;
  played.curHop = 3;
  played.curTheme = 5;
  played.hopSkins[3] = true;
  played.themeUnlocked[5] = true;
  played.CheckLogin[1] = played.CheckLogin[2] = true;
  return {fresh.ToJsonText(), played.ToJsonText(), R"({"level":7,"diamond":30,"hopSkins":[true,false]})"};
}

// ---- profile through the whole game ---------------------------------------------

std::string RunProfileInGame(const std::string& text) {
  TestWorld::Setup setup;
  // The text is in place before the world is built, so the game starts from it as from a stored
  // profile.
  setup.profileJson = text;
  TestWorld world(setup);
  world.WaitForBoard(4);
  world.Advance(0.5);
  auto* gm = GameManager::instance;
  if (!gm) return "no board after start";
  if (gm->sticks.empty()) return "an empty board after start";
  // The size test covers a board with a single stick. The taps have no check of their own:
  // reaching the end without a crash is the result.
  for (int i = 0; i < 2 && i < static_cast<int>(gm->sticks.size()); ++i) world.TapStick(i);
  world.Advance(0.3);
  return "";
}

// ---- settings store -----------------------------------------------------------

fs::path g_settingsDir;
// Counts inputs since setUp. Its parity decides whether a backup is written, and its value is the
// probe saved in the store, so a probe left from an earlier input never matches.
int g_settingsRound = 0;

int CorruptFiles(const fs::path& dir) {
  int n = 0;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
  return n;
}

// Whether the store trusts this text: a JSON object whose profile entry is a
// profile the game reads whole.
bool TrustedStore(const json& parsed) {
  // contains must come before the lookup below, because operator[] on a const object needs the key
  // to exist.
  if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains(Constants::DATABASE)) return false;
  const json& entry = parsed[Constants::DATABASE];
  // value() throws on anything but an object, so is_object is tested first. The json default makes
  // a missing or non-string "t" compare unequal instead of raising a type error.
  if (!entry.is_object() || entry.value("t", json()) != "string" || !entry.contains("v") || !entry["v"].is_string())
    return false;
  return Database::ProfileProblem(entry["v"].get<std::string>()).empty();
}

std::string RunSettings(const std::string& text) {
  const fs::path& dir = g_settingsDir;
  // The store of the previous input is closed before its folder is emptied, so no store is open on
  // files that are being removed.
  PlayerPrefs::Close();
  ClearDir(dir);
  const int round = ++g_settingsRound;
  // Every other input finds a good backup beside it, as after a torn disk.
  const bool withBackup = round % 2 == 0;
  WriteText(dir / "settings.json", text);
  if (withBackup)
    WriteText(dir / "settings.json.bak",
              json{{"probe_bak", {{"t", "int"}, {"v", 5}}}, {Constants::DATABASE, {{"t", "string"}, {"v", GameData{}.ToJsonText()}}}}
                  .dump());
  const int before = g_problems;
  PlayerPrefs::Open(dir.string());
  const json parsed = ParseLikeTheGame(text);
  const bool readable = !parsed.is_discarded() && parsed.is_object();
  const bool trusted = TrustedStore(parsed);
  // ClearDir left no such files behind, so this counts only what the Open above set aside.
  const int corrupt = CorruptFiles(dir);
  if (trusted && corrupt) return "a trusted store was moved aside as corrupt";
  // A readable but untrusted store such as {} must be set aside only when a good backup can
  // replace it. In an odd round, with no backup, either outcome passes; in an even round exactly
  // one file must be moved and probe_bak must read 5.
  if (!trusted && withBackup) {
    if (corrupt != 1) return "an untrusted store beside a good backup was not moved aside";
    if (PlayerPrefs::GetInt("probe_bak", -1) != 5) return "the good backup was not used";
  }
  if (!readable && corrupt != 1) return "an unreadable store was not moved aside";
  if (corrupt && g_problems == before) return "a store moved aside without a log line";
  // Whatever was loaded, the next save must be read back whole.
  PlayerPrefs::SetInt("fuzz_probe", round);
  if (!PlayerPrefs::Save()) return "saving after the load failed";
  // Save has just succeeded, so the file is expected to exist and the result is dereferenced
  // directly.
  const bool savedTrusted = TrustedStore(ParseLikeTheGame(*Files::ReadAll((dir / "settings.json").string())));
  PlayerPrefs::Close();
  // Closing and opening again makes the probe come from disk and not from memory. The files set
  // aside by the first Open are still there, so the count is compared with corrupt and not with
  // zero.
  PlayerPrefs::Open(dir.string());
  // A store still holding a broken profile is set aside again (the game's
  // profile reader replaces it at once); a trusted one stays where it is.
  if (savedTrusted && CorruptFiles(dir) != corrupt) return "the trusted store written after the load was set aside";
  if (PlayerPrefs::GetInt("fuzz_probe", -1) != round) return "the saved value did not come back";
  return "";
}

// Between them the seeds hold non-finite floats written as strings, the smallest 32-bit integer, a
// string that itself contains JSON, and an empty object.
std::vector<std::string> SettingsSeeds() {
  return {
      R"({"TotalRevenue": {"t": "float", "v": 0.25}, "rated": {"t": "int", "v": 1}})",
      R"({"a": {"t": "float", "v": "nan"}, "b": {"t": "float", "v": "-inf"}, "c": {"t": "int", "v": -2147483648},)"
      R"( "omd27": {"t": "string", "v": "{\"level\":3,\"diamond\":10}"}, "levelRateData": {"t": "string", "v": "10|25"}})",
      "{}\n",
  };
}

// ---- remote configuration -------------------------------------------------------

fs::path g_remoteDir;

// One launch as far as the remote configuration goes: created, dependency
// answer, fetch answer. Empty string when the fetch answer arrived.
std::string Launch(RemoteConfigControl*& out) {
  Engine::Reset();
  Dispatcher::Clear();
  bool done = false;
  auto* rc = GameObject::Create("RemoteConfigControl")->AddComponent<RemoteConfigControl>();
  rc->OnFetchDone = [&done] { done = true; };
  // The fetch answer arrives through stepped frames, so the loop needs a limit of its own: after
  // five seconds without the callback it returns a message instead of stepping forever.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done && std::chrono::steady_clock::now() < end) {
    Boot::Step(0.02, true, test_support::kHttpWaitMs);
    if (!done) std::this_thread::yield();
  }
  out = rc;
  return done ? "" : "no fetch answer within 5 s";
}

std::string RunRemote(const std::string& text) {
  // Values stored by the previous input would otherwise be loaded by the second launch and hide a
  // value this input failed to store.
  PlayerPrefs::DeleteAll();
  WriteText(g_remoteDir / "remote.json", text);
  sdk::Services::SetRemoteConfigSource("file://" + (g_remoteDir / "remote.json").string());
  const json parsed = ParseLikeTheGame(text);
  const bool readable = !parsed.is_discarded() && parsed.is_object();
  const int before = g_problems;
  RemoteConfigControl* rc = nullptr;
  if (auto bad = Launch(rc); !bad.empty()) return bad;
  // Being a JSON object is all that counts here. An object with odd or wrongly typed fields must
  // still be taken, and anything else must not.
  if (rc->isDataFetched != readable) return readable ? "a JSON object was not taken" : "a broken answer was taken";
  if (!readable && g_problems == before) return "a broken answer without a log line";
  // The next launch reads what this one stored and parses its rate levels.
  sdk::Services::SetRemoteConfigSource("none");
  // The first controller is dropped before the second is created, so what LoadData finds can come
  // only from the store, not from the old object.
  Engine::Reset();
  auto* next = GameObject::Create("RemoteConfigControl")->AddComponent<RemoteConfigControl>();
  next->LoadData();
  if (next->rateLevels.empty()) return "no rate levels after loading the stored values";
  if (readable && parsed.contains("level_design") && parsed["level_design"].is_number()) {
    // A fraction is cut off, so 1.9 must come back as 1. Values outside the 32-bit range, such as
    // 1e12, are not compared; the range test comes first because casting them to int is undefined.
    const double v = std::trunc(parsed["level_design"].get<double>());
    if (v >= INT32_MIN && v <= INT32_MAX && next->level_design != static_cast<int>(v))
      return "level_design did not survive to the next launch";
  }
  Engine::Reset();
  return "";
}

// Besides the shipped file, one seed writes numbers as strings and one holds a count too large for
// 32 bits and a list where text is usual. RunRemote still demands usable rate levels after each.
std::vector<std::string> RemoteSeeds() {
  return {ReadSource("assets/remote_config.json"),
          R"({"ads_interval":"45","taichi_threshold":"0.5","levelRateData":"3|7","level_design":0})",
          R"({"count_ads_enable":1e12,"id_Admob_Bidding":7,"levelRateData":["x"]})"};
}

}  // namespace

int ProblemLines() { return g_problems; }

Target LevelDecoderTarget() {
  Target t;
  t.name = "level_decoder";
  t.setUp = [] {
    WatchLog();
    Debug::SetQuiet(true);
  };
  // RunPass calls tearDown unconditionally, and calling an empty std::function throws, so a target
  // with nothing to clean up still sets one.
  t.tearDown = [] {};
  t.run = RunLevel;
  t.seeds = {ReadSource("assets/Level2Step/Level/Lv_1.json"), ReadSource("assets/Level2Step/Level/Lv_105.json"),
             ReadSource("assets/Level2Step/Level/Lv_544.json"), ReadSource("assets/SpecialLevel/Lv_1.json"),
             ReadSource("assets/levels/Lv_5.json"),
             R"({"no":3,"typeLevel":1,"rows":"2, 3","data":[{"stick":[1,2,1]},{"stick":[2,1,2]},{"stick":[]},{"stick":[3]},{"stick":[3,3]}]})"};
  t.seeds = WithDeep(t.seeds, R"({"no":3,"typeLevel":1,"data":[{"stick":[1,2,1]},{"stick":)", "}]}");
  return t;
}

Target ProfileReaderTarget() {
  Target t;
  t.name = "profile_reader";
  t.setUp = [] {
    WatchLog();
    Debug::SetQuiet(true);
    Boot::ResetInstances();
    g_profile = std::make_shared<ProfileEnv>();
    g_profile->dir = ScratchDir("profile");
    PlayerPrefs::Open(g_profile->dir.string());  // in memory; nothing is flushed without a frame
    // A fixed time keeps a profile's login handling, and so a replay of the same seed, from
    // depending on the day of the run.
    Clock::SetFixed(*Clock::ParseIso8601("2026-03-10T10:00:00"));
  };
  t.tearDown = [] {
    PlayerPrefs::DeleteAll();
    Boot::ResetInstances();
    std::error_code ec;
    fs::remove_all(g_profile->dir, ec);
    g_profile.reset();
  };
  t.run = RunProfile;
  t.seeds = WithDeep(ProfileSeeds(), R"({"level":3,"diamond":10,"hopSkins":)", "}");
  return t;
}

Target ProfileInGameTarget() {
  Target t;
  t.name = "profile_in_game";
  t.setUp = [] {
    WatchLog();
    Debug::SetQuiet(true);
  };
  t.tearDown = [] {};
  t.run = RunProfileInGame;
  t.seeds = ProfileSeeds();
  t.valueMutations = true;
  return t;
}

Target SettingsStoreTarget() {
  Target t;
  t.name = "settings_store";
  t.setUp = [] {
    WatchLog();
    Debug::SetQuiet(true);
    g_settingsDir = ScratchDir("settings");
    // Starting again from zero gives each input the same parity, and so the same backup choice,
    // whenever the pass is repeated.
    g_settingsRound = 0;
    Database::TrustOnlyValidProfiles();  // as the game opens its store
  };
  t.tearDown = [] {
    // Closed before the folder is removed, since RunSettings leaves the store open on it.
    PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(g_settingsDir, ec);
  };
  t.run = RunSettings;
  t.seeds = WithDeep(SettingsSeeds(), R"({"rated": {"t": "int", "v": 1}, "deep": {"t": "string", "v": )", "}}");
  return t;
}

Target RemoteConfigTarget() {
  Target t;
  t.name = "remote_config";
  t.setUp = [] {
    WatchLog();
    Debug::SetQuiet(true);
    g_remoteDir = ScratchDir("remote");
    Boot::ResetInstances();
    Resources::SetRoot(std::string(TINTLOOP_SOURCE_DIR) + "/assets");
    // The store lives in a subfolder, apart from the remote.json that RunRemote rewrites for each
    // input. Services::Init gets the same subfolder.
    PlayerPrefs::Open((g_remoteDir / "data").string());
    sdk::Services::Init((g_remoteDir / "data").string());
    Clock::SetFixed(*Clock::ParseIso8601("2026-03-10T10:00:00"));
  };
  t.tearDown = [] {
    PlayerPrefs::DeleteAll();
    Boot::ResetInstances();
    std::error_code ec;
    fs::remove_all(g_remoteDir, ec);
  };
  t.run = RunRemote;
  // The nested value sits beside a plain level_design, so wherever the text is still accepted, the
  // check that level_design survives applies too.
  t.seeds = WithDeep(RemoteSeeds(), R"({"level_design": 1, "time_load_startapp": )", "}");
  return t;
}

}  // namespace fuzz
