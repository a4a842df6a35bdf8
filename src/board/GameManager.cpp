/*
 * Runs a board from level file to win: it loads the level, lays out sticks and hops, frames them
 * with the camera, plays moves and undos, and ends the level. LoadLevelFile must fill currentLevel
 * and rowSticks before InitLevel builds from them. The hops lists of the sticks are the real
 * board: moves change them at once and the tweens follow, so the rules read the new state while
 * hops still fly. cacheIndexTap1 and currentFirstHop carry the selection from tap to move. Delayed
 * steps are coroutines of this object, which StopBoardRoutines ends before a rebuild.
 */
#include "board/GameManager.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "board/BoardReports.hpp"
#include "board/FramingSearch.hpp"
#include "board/HintManager.hpp"
#include "rules/rules.hpp"
#include "config/RemoteConfigControl.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/interpolation.hpp"
#include "engine/log.hpp"
#include "engine/pool.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "engine/tween.hpp"
#include "levels/LevelDecoder.hpp"
#include "levels/LevelPath.hpp"
#include "profile/Database.hpp"
#include "sdk/DeviceServices.hpp"
#include "ui/SoundManager.hpp"
#include "ui/UIManager.hpp"

namespace {
// Reads through gm.data, so callers must have made sure that data is set.
GameData& Profile(GameManager& gm) { return gm.data->database; }
}  // namespace

// ---------------------------------------------------------------- creation

void GameManager::Awake() {
  // The first manager to wake keeps the role; OnDestroy clears the pointer only if it still refers
  // to the one being destroyed.
  if (!instance) instance = this;
  Time::targetFrameRate = 50;
  rateScreen = static_cast<float>(Screen::height()) / static_cast<float>(std::max(1, Screen::width()));
  if (mainCam) {
    // The scene's own camera values are kept before anything changes them, because SetLayoutCamera
    // starts from them for each new layout.
    camBasePosition = mainCam->transform().localPosition;
    camBaseSize = mainCam->orthographicSize;
  }
  if (rateScreen > 2.3f && mainCam) mainCam->orthographicSize = config.sizeCamOther;
  data = Database::instance;
  if (!data) {
    Debug::LogError("GameManager: no Database in the scene");
    // With data left null, Start also returns early and no board is built.
    return;
  }
  const int renderType = Profile(*this).renderType;
  if (renderType == 2) {
    // The colour tables are swapped here, before Start paints the first hop from them.
    colorConfig = colorRoughConfig;
    hiddenColor = hiddenRoughColor;
  }
  if (lightNormal) lightNormal->SetActive(renderType == 1);
  if (lightRough) lightRough->SetActive(renderType != 1);
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

const Prefab* GameManager::LoadHopPrefab() const {
  const GameData& d = data->database;
  // curHop counts from 0 and the files from 1: curHop 3 loads hops/4. The first skin has one file
  // per render type, so curHop 0 with render type 2 loads hops/1.2.
  std::string path = "hops/" + std::to_string(d.curHop + 1);
  if (d.curHop == 0) path += "." + std::to_string(d.renderType);
  const Prefab* p = Prefabs::Load(path);
  // A skin that does not load falls back to the configured prefab; if that fails too the result is
  // null and SpawnHop makes no hops.
  if (!p) p = Prefabs::Load(config.hopPrefab);
  return p;
}

void GameManager::Start() {
  if (!data) return;
  // The level must be read first: InitLevel takes the capacity, the stick count and the rows from
  // it.
  ReadData();
  if (tempObject) DOMove(*tempObject, Vec3::Zero(), 1.f);
  waitFor2Hop = config.timeMove2Hop;
  if (const Prefab* stick = Prefabs::Load(config.stickPrefab)) Pool::Preload(*stick, config.initStick);
  curHopPrefab = LoadHopPrefab();
  if (curHopPrefab) Pool::Preload(*curHopPrefab, config.initHop);
  if (uiManager) uiManager->CheckTutorial();
  InitLevel();
  ChangeTheme();
}

void GameManager::Update() {
  // A new window shape frames the board again, a frame later so the HUD has
  // taken the new shape first.
  const Vec2 screen = Engine::ScreenSize();
  if (screen.x != framedScreen.x || screen.y != framedScreen.y) {
    // FrameBoard stores the new size in framedScreen, so the next frame finds no difference and
    // clears reframe.
    if (reframe && !sticks.empty()) FrameBoard();
    reframe = !reframe;
  } else {
    reframe = false;
  }
  if (!devKeys) return;
  if (Input::GetKeyDown("Space")) SkipLevel();
  if (Input::GetKeyDown("S")) {
    // The flag must be set before the load, since LoadLevelFile passes it on when it chooses the
    // file.
    isSpecialLevel = true;
    LoadSelectLevel(5, false);
  }
}

// ---------------------------------------------------------------- level files

bool GameManager::LoadLevelFile(int levelIndex, bool isSelect) {
  const int design = RemoteConfigControl::instance ? RemoteConfigControl::instance->level_design : 1;
  LevelChoice choice = LevelPath::Choose(levelIndex, design, isSpecialLevel, isHardLevel, isSelect);
  if (choice.clearsSpecial) {
    isSpecialLevel = false;
    isSpecialDone = false;
  }
  // The loader works on a copy, so an older file leaves the rows already held untouched.
  std::vector<int> rows = rowSticks;
  LoadedLevel loaded = LevelDecoder::Load(choice, [](const std::string& p) { return Resources::LoadText(p); }, rows);
  if (!loaded.file.older) rowSticks = rows;
  // Rows must match the stick count of the level. Otherwise they are dropped, and the empty list
  // makes InitLevel use SortSticks.
  if (loaded.rowsFailed || !LevelDecoder::RowsFit(rowSticks, loaded.level.CountStick())) {
    if (!rowSticks.empty())
      Debug::LogWarning("Level " + loaded.file.path + ": rows do not fit its sticks; laying it out automatically");
    rowSticks.clear();
  }
  currentLevel = loaded.level;
  if (loaded.file.older) tempLevel = TempLevel{};
  levelDesignRead_ = !loaded.rowsFailed;
  // False means that another level was loaded in place of the one asked for; the board is still
  // playable, and callers tell the player.
  return !loaded.fellBack;
}

// The player is told when the board is not the level asked for (the log
// names both files).
void GameManager::ShowLevelRefused(int shownNumber) {
  ShowMessage("Level " + std::to_string(shownNumber) + " could not be loaded; another board stands in for it");
}

void GameManager::ReportLevelDesign() {
  if (!levelDesignRead_) return;
  BoardReports::LevelDesign(RemoteConfigControl::instance ? RemoteConfigControl::instance->level_design : 1);
}

void GameManager::ReadData() {
  if (!LoadLevelFile(LevelPath::FileIndex(Profile(*this).LevelsPassed()), false))
    ShowLevelRefused(Profile(*this).GetLevelShow());
  ReportLevelDesign();
}

void GameManager::LoadSelectLevel(int levelID, bool isSelect) {
  // A level picked from the list is played in its normal form, so the hard flag is dropped before
  // the file is chosen.
  if (isSelect) isHardLevel = false;
  // The board keeps the number the player sees; the file follows from it.
  levelID = std::max(0, levelID);
  if (uiManager) uiManager->SetTextLevel(true, levelID + 1);
  // This load comes before the special-level test below because it can clear isSpecialLevel.
  const bool asked = LoadLevelFile(LevelPath::FileIndex(levelID), isSelect);
  StopBoardRoutines();
  if (!asked) ShowLevelRefused(levelID + 1);
  // levelID counts from 0 and currentLevelID from 1: index 4 becomes level 5. A special level
  // leaves the number alone, so normal play resumes where it was.
  if (!isSpecialLevel) currentLevelID = levelID + 1;
  InitLevel();
  if (uiManager && uiManager->popupListLevel) uiManager->popupListLevel->SetActive(false);
  ReportLevelDesign();  // after the level's start report
}

// ---------------------------------------------------------------- board set-up

void GameManager::InitLevel() {
  numBoosterPillar = numBoosterRollback = turnPlay = 0;
  isNewRecord = false;
  // The sticks are reset before the list is cleared, since afterwards nothing here could reach
  // them.
  for (auto* s : sticks) s->ResetForNextLevel();
  sticks.clear();
  ClearUndo();
  gameState = GameState::IDLE;
  isShowEndGame = false;
  isEndGameShown = false;
  cacheIndexTap1 = -1;
  currentFirstHop = nullptr;
  isMoveDone = true;
  // At least 3, because the lift height below is read at index countHop - 3.
  countHop = std::max(3, currentLevel.Capacity());
  SetHeightMoveFirst(countHop);
  countStick = currentLevel.CountStick();
  // Taller sticks need a higher lift: capacity 3 gives 1, capacity 4 gives 1.35 and capacity 5
  // gives 1.7.
  heightMoveFirst = config.listHeightMoveFirst[countHop - 3];
  for (int i = 0; i < countStick; ++i) InitStick(i);
  if (!rowSticks.empty()) SortStickOptinal();
  else SortSticks();
  // Hops are filled in after the sticks have their places; CoSortHops then positions them from
  // those places.
  InitHops();
  if (HintManager::instance) HintManager::instance->OnLevelStarted();
  StartCoroutine(CoSortHops(0.5f));
  // Skipping is offered once the retry counter, raised by Restart, is above zero.
  if (uiManager && uiManager->gobuttonSkip) uiManager->gobuttonSkip->SetActive(countRetryLevel > 0);
  if (onBoardBuilt) onBoardBuilt();
  ReportLevelStart();
}

void GameManager::ReportLevelStart() {
  BoardReports::LevelStatus("start", "none", {currentLevelID, isHardLevel, 0, 0, 0, 0});
  BoardReports::PlayMilestones(Profile(*this).GetLevelShow(), data->isFirstSession);
}

void GameManager::SetHeightMoveFirst(int hopCount) {
  config.listHeightMoveFirst.clear();
  for (int i = 0; i < hopCount; ++i) config.listHeightMoveFirst.push_back(1 + 0.35f * i);
}

void GameManager::InitStick(int index) {
  const Prefab* prefab = Prefabs::Load(config.stickPrefab);
  // A stick that cannot be made is left out, so sticks may be shorter than the level asks;
  // SortSticks sets countStick to the real number.
  if (!prefab) return;
  GameObject* obj = Pool::Spawn(*prefab, Vec3::Zero());
  auto* stick = obj ? obj->GetComponent<StickManager>() : nullptr;
  if (!stick) return;
  stick->Initialize(countHop, index);
  sticks.push_back(stick);
}

void GameManager::SortSticks() {
  const int n = static_cast<int>(sticks.size());
  countStick = n;
  // Rows lie this far apart in z, and a negative step puts later rows at lower z.
  const float d = isSpecialLevel ? -5.f : config.distanceZStick;
  if (n <= 4) {
    SortByRow(0, n, 0.5f * d);
  } else if (n <= 10) {
    // An odd count puts the extra stick in the first row: 7 sticks make rows of 4 and 3.
    const int a = (n + 1) / 2;
    SortByRow(0, a, 0);
    SortByRow(a, n - a, d);
  } else if (n % 3 == 0) {
    SortByRow(0, n / 3, -0.5f * d);
    // Three equal rows: 12 sticks give 4 each, at z 2, -2 and -6 with the default distance of -4.
    SortByRow(n / 3, n / 3, 0.5f * d);
    SortByRow(2 * n / 3, n / 3, 1.5f * d);
  } else {
    const int a = n / 3 + 1;
    // The rest is split with its odd stick in the middle row: 11 sticks make rows of 4, 4 and 3,
    // and 14 make 5, 5 and 4.
    const int b = (n - a + 1) / 2;
    SortByRow(0, a, -0.5f * d);
    SortByRow(a, b, 0.5f * d);
    SortByRow(a + b, n - a - b, 1.5f * d);
  }
  FrameBoard();
}

void GameManager::SortStickOptinal() {
  const int rows = static_cast<int>(rowSticks.size());
  // From 4 rows on, the rows share a fixed depth of 12: 5 rows sit 3 apart, from z 3 down to -9.
  // Fewer rows stay 4 apart.
  const float s = rows >= 4 ? 12.f / static_cast<float>(rows - 1) : 4.f;
  int start = 0;
  for (int i = 0; i < rows; ++i) {
    SortByRow(start, rowSticks[i], 3 - s * static_cast<float>(i));
    // Sticks are handed out in list order, so each row starts where the one before ended.
    start += rowSticks[i];
  }
  FrameBoard();
}

// ---------------------------------------------------------------- framing

void GameManager::FrameBoard() {
  // A new board or window shape: the camera jumps to its framing.
  Interpolation::Cut();
  // The layout camera must come first: the fit measures the sticks through it and then corrects
  // it.
  SetLayoutCamera();
  FitBoardToSafeArea();
  framedScreen = Engine::ScreenSize();
  reframe = false;
}

// Every layout starts from the scene's camera, so no board inherits the
// framing of the one before it.
void GameManager::SetLayoutCamera() {
  const Vec2 screen = Engine::ScreenSize();
  rateScreen = screen.y / std::max(1.f, screen.x);
  if (!mainCam) return;
  const int n = static_cast<int>(sticks.size());
  const int rows = static_cast<int>(rowSticks.size());
  Vec3 p = camBasePosition;
  float size = rateScreen > 2.3f ? config.sizeCamOther : camBaseSize;
  // Up to a height to width ratio of 2.5 the stick count picks the size, by default 6.4 for 8
  // sticks or fewer and 7.6 above. Taller screens keep sizeCamOther.
  if (rateScreen <= 2.5f) {
    size = n <= 8 ? config.sizeCamOrginal : config.sizeCamZoomOut;
    if (meshTheme) meshTheme->localScale = n <= 8 ? Vec3{0.8f, 1, 2.24f} : Vec3{0.96f, 1.2f, 2.688f};
  }
  // Automatic layouts fix the camera's height, while levels with rows move it in z instead: 2 rows
  // give -17, 3 give -19, and 4 or more give -21.
  if (rows == 0) p.y = 13.2f;
  else if (rateScreen <= 2.5f) p.z = rows <= 3 ? -13.f - 2.f * static_cast<float>(rows) : -21.f;
  // Wide screens, such as 3:4 with a ratio of 0.75, need a larger backdrop; this comes last so
  // that it replaces the scale chosen by stick count.
  if (rateScreen > 0 && 1 / rateScreen >= 0.65f && meshTheme) meshTheme->localScale = {1.08f, 1.35f, 3.024f};
  mainCam->transform().localPosition = p;
  mainCam->orthographicSize = size;
}


void GameManager::FitBoardToSafeArea() {
  if (!mainCam || sticks.empty()) return;
  const Vec2 screen = Engine::ScreenSize();
  // The share of the shorter side keeps the gap alike in both orientations: 0.02 on a 1080 by 1920
  // screen is 21.6 pixels.
  const float margin = config.boardMargin * std::min(screen.x, screen.y);
  std::vector<Rect> blockers = uiManager ? uiManager->BoardBlockers() : std::vector<Rect>{};
  // Blockers grow by the same margin, so the board keeps the gap to the HUD that it keeps to the
  // screen edges.
  for (Rect& b : blockers) b = FramingSearch::Grow(b, margin);
  std::vector<Rect> bounds;
  for (auto* s : sticks) bounds.push_back(s->ScreenBounds(*mainCam));
  std::optional<FramingSearch::Framing> framing =
      FramingSearch::FindFraming(bounds, blockers, screen, margin, config.maxCamGrow);
  if (!framing) {
    Debug::LogWarning("GameManager: level " + std::to_string(currentLevelID) + " does not fit clear of the HUD on a " +
                      std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)) +
                      " screen; showing it whole");
    // The second try ignores the HUD and allows twice the growth. If that fails as well, the
    // camera stays as SetLayoutCamera left it.
    framing = FramingSearch::FindFraming(bounds, {}, screen, margin, config.maxCamGrow * 2);
    if (!framing) return;
  }
  mainCam->orthographicSize *= framing->grow;
  // Read after the size has grown, because the search measured its shift on sticks already shrunk
  // to that view.
  const float ppu = mainCam->PixelsPerUnit();
  const float cosTilt = std::cos(mainCam->tiltDegrees * 3.14159265f / 180.f);
  Vec3 p = mainCam->transform().localPosition;
  // The camera moves against the wanted shift: to send the board right it goes left, and since
  // screen y runs downwards, it goes up to send the board down.
  p.x -= framing->shift.x / ppu;
  // The tilt shortens vertical moves on screen, so the distance is divided by its cosine: at 60
  // degrees, 100 pixels at 50 per unit take 4 units, not 2. The floor of 0.1 keeps a steep tilt
  // from throwing the camera far away.
  p.y += framing->shift.y / ppu / std::max(0.1f, cosTilt);
  mainCam->transform().localPosition = p;
}

void GameManager::SortByRow(int start, int count, float zPos) {
  const float x = config.distanceXStick;
  // Rows of different lengths share one centre, 1.5 times the spacing. With 1.6 that is x = 2.4: 3
  // sticks stand at 0.8, 2.4 and 4, and 4 sticks at 0, 1.6, 3.2 and 4.8.
  const float first = ((count % 2 == 1) ? 0.5f * x : x) + x * static_cast<float>(1 - count / 2);
  for (int i = 0; i < count; ++i) {
    const int idx = start + i;
    // Rows may promise more sticks than could be spawned, so the walk ends with the list.
    if (idx < 0 || idx >= static_cast<int>(sticks.size())) break;
    sticks[idx]->transform().SetPosition({first + x * static_cast<float>(i), -0.3f, zPos});
  }
}

HopManager* GameManager::SpawnHop() {
  if (!curHopPrefab) return nullptr;
  GameObject* obj = Pool::Spawn(*curHopPrefab, Vec3::Zero());
  auto* hop = obj ? obj->GetComponent<HopManager>() : nullptr;
  if (!hop) return nullptr;
  // A pooled hop may come back from an earlier board, so its old state is cleared before it is
  // painted.
  hop->Reset();
  // New hops start at zero scale, out of sight until SortHops or the opening animation sizes them.
  hop->transform().localScale = Vec3::Zero();
  return hop;
}

// A hidden hop looks hidden but counts as its real colour.
void GameManager::PaintHop(HopManager& hop, int colorID, bool hidden) {
  hop.colorID = colorID;
  if (!hidden) {
    hop.ChangeColor(ColorOf(colorID));
    return;
  }
  // The hidden flag and the real type are set after this call, so nothing ChangeColor takes from
  // hiddenColor can replace them. The rules then compare the real type.
  hop.ChangeColor(hiddenColor);
  hop.isHidden = true;
  hop.typeHop = ColorOf(colorID).typeHop;
}

void GameManager::InitHops() {
  const int colours = static_cast<int>(colorConfig.hopColor.size());
  for (int k = 0; k < static_cast<int>(sticks.size()) && k < currentLevel.CountStick(); ++k) {
    const auto& slots = currentLevel.data[k].stick;
    const int h = currentLevel.data[k].CountHops();
    for (int j = 0; j < h; ++j) {
      HopManager* hop = SpawnHop();
      if (!hop) return;
      // In a hidden level all but the top hop of a stick are covered: with 4 hops, those at 0 to
      // 2.
      const bool covered = currentLevel.typeLevel == Level::kHiddenType && j != h - 1;
      // Slots count colours from 1 and the table from 0, so slot 1 takes entry 0; the clamp keeps
      // odd level data inside the table.
      PaintHop(*hop, std::clamp(slots[j] - 1, 0, colours - 1), covered);
      hop->SetShadow(true);
      sticks[k]->hops.push_back(hop);
    }
  }
}

Routine GameManager::CoSortHops(float delay) {
  isIntro = true;
  co_await WaitForSeconds{delay};
  // Every hop waits unseen at its resting place until its layer drops in.
  SortHops();
  for (auto* s : sticks)
    for (auto* h : s->hops) h->transform().localScale = Vec3::Zero();
  size_t m = 0;
  for (auto* s : sticks) m = std::max(m, s->hops.size());
  for (size_t j = 0; j < m; ++j) {
    co_await WaitForSeconds{0.15f};
    for (auto* s : sticks) {
      // Shorter sticks have no hop in this layer.
      if (s->hops.size() <= j) continue;
      HopManager* hop = s->hops[j];
      Vec3 rest = hop->transform().position();
      // Each hop falls from one place above a full stick, whatever its own layer: with capacity 4
      // that is 0.36 * 5 = 1.8.
      Vec3 from{rest.x, config.distanceHop * static_cast<float>(countHop + 1), rest.z};
      hop->transform().SetPosition(from);
      hop->transform().localScale = Vec3::Zero();
      DOScale(hop->transform(), 1.f, 0.1f);
      // The fall starts once the hop has grown. At speed 8 a drop from 1.8 to 0 lasts 0.225
      // seconds, and higher layers land sooner.
      DOMove(hop->transform(), rest, GetTimeMove(8, from, rest)).SetDelay(0.1f).SetEase(Ease::OutBounce);
    }
  }
  isIntro = false;
}

void GameManager::SortHops() {
  for (auto* s : sticks) {
    // Hops do not follow their stick by themselves here: each is placed from the stick's x and z,
    // with the third hop at height 0.72.
    Vec3 p = s->transform().position();
    for (size_t k = 0; k < s->hops.size(); ++k) {
      s->hops[k]->transform().SetPosition({p.x, static_cast<float>(k) * config.distanceHop, p.z});
      s->hops[k]->transform().localScale = Vec3::One();
    }
  }
  // A selected hop is always shown lifted.
  if (cacheIndexTap1 >= 0 && cacheIndexTap1 < static_cast<int>(sticks.size()) && currentFirstHop &&
      !sticks[cacheIndexTap1]->hops.empty() && sticks[cacheIndexTap1]->hops.back() == currentFirstHop) {
    // A tween still running would overwrite the position set here.
    Tweens::KillTweensOf(&currentFirstHop->transform());
    Vec3 p = currentFirstHop->transform().position();
    currentFirstHop->transform().SetPosition({p.x, heightMoveFirst, p.z});
  }
}

void GameManager::DeInitHops() {
  // The prefab is chosen again first, so the replacements below take the skin now set in the
  // profile.
  curHopPrefab = LoadHopPrefab();
  // Snapshot every hop first: the pool hands the old objects straight back.
  struct Look {
    bool hidden;
    int id;
    bool shadow;
  };
  std::vector<std::vector<Look>> looks;
  for (auto* s : sticks) {
    auto& row = looks.emplace_back();
    for (auto* old : s->hops) row.push_back({old->isHidden, old->colorID, old->ShadowShown()});
  }
  // All sticks give their hops back before the first new one is spawned, which is why the looks
  // were saved beforehand.
  for (auto* s : sticks) s->DisableAllHop();
  for (size_t i = 0; i < sticks.size(); ++i) {
    auto& hops = sticks[i]->hops;
    hops.clear();
    for (const Look& look : looks[i]) {
      HopManager* fresh = SpawnHop();
      if (!fresh) break;
      PaintHop(*fresh, look.id, look.hidden);
      fresh->SetShadow(look.shadow);
      hops.push_back(fresh);
    }
  }
  SortHops();
}

float GameManager::GetTimeMove(float speed, Vec3 posStart, Vec3 posFinish) const {
  // Speed is in world units per second and must not be zero.
  return Vec3::Distance(posStart, posFinish) / speed;
}

void GameManager::ChangeTheme() { shownTheme = Profile(*this).curTheme; }
// The profile keeps its own theme, so a later ChangeTheme undoes the preview.
void GameManager::PreviewTheme(int themeID) { shownTheme = themeID; }

Routine GameManager::CoDelay(float delay, std::function<void()> action) {
  // The action is held by value in the coroutine, so it outlives the call that made it.
  co_await WaitForSeconds{delay};
  if (action) action();
}

void GameManager::DelayDoFunction(float delay, std::function<void()> action) {
  // The wait belongs to this object: StopBoardRoutines cancels an action that has not run yet.
  StartCoroutine(CoDelay(delay, std::move(action)));
}

void GameManager::ShowMessage(const std::string& msg) { DeviceServices::ShowToast(msg); }

void GameManager::LogEventFirebase(const std::string& eventName) {
  if (RemoteConfigControl::instance && RemoteConfigControl::instance->isFirebaseInitialized) BoardReports::BareEvent(eventName);
}

// ---------------------------------------------------------------- moves

void GameManager::Haptic() const {
  if (data && Profile(const_cast<GameManager&>(*this)).haptic) DeviceServices::Vibrate(10);
}

void GameManager::StickHopMoveFirst() {
  // Expects a valid cacheIndexTap1; the caller sets it before the lift.
  StickManager* c = sticks[cacheIndexTap1];
  if (c->hops.empty()) return;
  currentFirstHop = c->hops.back();
  // The resting height is kept so ResetTapWithMove can put the hop back: the top of 4 hops rests
  // at 1.08.
  cacheYFirst = config.distanceHop * static_cast<float>(c->hops.size() - 1);
  // A hop still landing from the last move rises from where it is now: its
  // landing tween would otherwise pull it down under the lift.
  Tweens::KillTweensOf(&currentFirstHop->transform());
  const Vec3 rest = c->GetLastPosition();
  DOMove(currentFirstHop->transform(), {rest.x, heightMoveFirst, rest.z}, config.timeMoveFirst);
  currentFirstHop->SetShadow(false);
  Haptic();
  if (SoundManager::instance) SoundManager::instance->PlayHopSelect();
}

const Hop& GameManager::ColorOf(int colorID) const {
  const auto& table = colorConfig.hopColor;
  return table[std::clamp(colorID, 0, static_cast<int>(table.size()) - 1)];
}

void GameManager::RevealTop(StickManager& stick) {
  // Does nothing when the stick is empty or its top hop already shows, so it can follow every
  // removal.
  if (stick.hops.empty() || !stick.hops.back()->isHidden) return;
  HopManager* top = stick.hops.back();
  top->ChangeColor(ColorOf(top->colorID));
}

bool GameManager::CanMoveTo(int indexTarget) const {
  return cacheIndexTap1 >= 0 && Rules::CanMove(RulesBoard(), cacheIndexTap1, indexTarget);
}

Routine GameManager::MoveStickAToStickB(int indexTarget) {
  // A tap during a run of several hops is ignored until that run has left its stick.
  if (!isMoveDone) co_return;
  // Copied because the loop below waits between hops and must keep using the same source stick.
  const int from = cacheIndexTap1;
  if (from < 0) co_return;
  ++turnPlay;
  // The run is counted while the board is still untouched; after the first hop has left, the
  // answer would differ.
  const int k = Rules::MoveCount(RulesBoard(), from, indexTarget);
  // Recorded before the hop moves, because a move that finishes a stick clears the undo list, this
  // entry included.
  listHopUndo.push_back({from, indexTarget, k});
  MoveHop(indexTarget);
  // MoveHop has taken the first hop, so a run of 3 passes here twice, with waitFor2Hop seconds
  // after each.
  for (int i = 1; i < k; ++i) {
    MoveHopWithFirst(from, indexTarget);
    co_await WaitForSeconds{waitFor2Hop};
    if (i == k - 1) isMoveDone = true;
  }
  // The selection is dropped after the run, since MoveHop reads it to find the source stick.
  cacheIndexTap1 = -1;
  BoardChanged();
  if (CheckNoMove()) ShowNoMoreMoves();
}

void GameManager::BoardChanged() {
  if (HintManager::instance) HintManager::instance->OnBoardChanged();
}

void GameManager::ShowNoMoreMoves() {
  // The mask stays up for the second before the popup and is removed as the popup opens.
  if (uiManager && uiManager->goMask) uiManager->goMask->SetActive(true);
  DelayDoFunction(1.f, [this] {
    if (!uiManager) return;
    if (uiManager->popupNoMoreMoves) uiManager->popupNoMoreMoves->SetActive(true);
    if (uiManager->goMask) uiManager->goMask->SetActive(false);
    BoardReports::LosePopup(GetTimePlay(), turnPlay, currentLevelID);
  });
}

void GameManager::LandHop(int indexTarget) {
  StickManager* t = sticks[indexTarget];
  if (!t->CanShowFinish()) return;
  t->ActionWhenDoneShow();
  // The win was settled when the stick was completed; the landing starts the end screen. Normal
  // levels from 5 on are left out, as a hard board follows them, and isShowEndGame stops later
  // landings from scheduling it again.
  if (gameState == GameState::WIN && !isShowEndGame && (isHardLevel || isSpecialLevel || currentLevelID < 5)) {
    isShowEndGame = true;
    DelayDoFunction(1.5f, [this] { EndGameShow(); });
  }
}

// A run of several hops reaches the end check once per hop; the stick
// finishes, and the board ends, only on the first of them.
void GameManager::FinishStickOnce(StickManager* t) {
  // Read before CheckEndStick, which may mark the stick done itself.
  const bool wasDone = t->isDone;
  if (!t->CheckEndStick() || wasDone) return;
  // Moves made before a stick was finished can no longer be undone.
  ClearUndo();
  if (CheckCompleted()) {
    // Must be set before EndGameLogic, which may start the coroutine that waits this long.
    timeDelayLoadHardLevel = 1.8f;
    NoteBestSolved();
    EndGameLogic();
  }
}

void GameManager::MoveHop(int indexTarget) {
  StickManager* c = sticks[cacheIndexTap1];
  StickManager* t = sticks[indexTarget];
  HopManager* h = c->hops.back();
  c->hops.pop_back();
  // Both lists change before any animation, so the checks that follow already see the finished
  // move.
  t->hops.push_back(h);
  RevealTop(*c);
  // Taken after the push, so it is the place of the moved hop and not of the one below.
  const Vec3 land = t->GetLastPosition();
  if (SoundManager::instance) SoundManager::instance->PlayHopFly();
  FinishStickOnce(t);
  h->SetShadow(false);
  Tweens::KillTweensOf(&h->transform());
  // This hop was raised when it was selected, so lift stays off and the sideways flight starts at
  // once.
  HopFlight flight;  // already at the lifting height
  flight.onArrive = [this, h] {
    h->SetShadow(true);
    Haptic();
  };
  flight.onLand = [this, h, indexTarget] {
    h->SetShadow(true);
    LandHop(indexTarget);
  };
  FlyHop(*h, land, std::move(flight));
}

// Lift (when asked), sideways flight above the landing place, bounce down.
void GameManager::FlyHop(HopManager& h, Vec3 land, HopFlight flight) {
  // The steps capture land and flight by value because they run after FlyHop has returned; the hop
  // itself must stay alive until it lands.
  auto fly = [this, &h, land, flight] {
    if (flight.onUp) flight.onUp();
    DOMove(h.transform(), {land.x, heightMoveFirst, land.z}, config.timeMoveTarget).OnComplete([this, &h, land, flight] {
      if (flight.onArrive) flight.onArrive();
      Tween drop = DOMove(h.transform(), land, config.timeMoveSecond);
      drop.SetEase(Ease::OutBounce);
      if (flight.onLand) drop.OnComplete(flight.onLand);
    });
  };
  if (flight.lift) DOMoveY(h.transform(), heightMoveFirst, config.timeMoveFirst).OnComplete(fly);
  else fly();
}

void GameManager::MoveHopWithFirst(int indexStart, int indexTarget) {
  // Holds back new moves until MoveStickAToStickB has sent the last hop of the run.
  isMoveDone = false;
  StickManager* s = sticks[indexStart];
  StickManager* t = sticks[indexTarget];
  if (s->hops.empty()) return;
  HopManager* h = s->hops.back();
  s->hops.pop_back();
  t->hops.push_back(h);
  const Vec3 land = t->GetLastPosition();
  RevealTop(*s);
  h->SetShadow(false);
  HopFlight flight;
  // Unlike the selected hop, this one still lies on its stick and has to rise first.
  flight.lift = true;
  flight.onUp = [this, t] {
    if (SoundManager::instance) SoundManager::instance->PlayHopFly();
    // The end check waits for the lift, so several hops of one run can reach it for the same
    // stick.
    FinishStickOnce(t);
  };
  flight.onLand = [this, h, indexTarget] {
    h->SetShadow(true);  // further hops show their shadow on landing too
    LandHop(indexTarget);
  };
  FlyHop(*h, land, std::move(flight));
}

void GameManager::ResetTapWithMove() {
  cacheIndexTap1 = -1;
  if (currentFirstHop) {
    // Returns to the height saved by StickHopMoveFirst.
    DOMoveY(currentFirstHop->transform(), cacheYFirst, config.timeMoveSecond).SetEase(Ease::OutBounce);
    currentFirstHop->SetShadow(true);
  }
  if (SoundManager::instance) SoundManager::instance->PlayHopDrop();
  Haptic();
  if (CheckNoMove()) ShowNoMoreMoves();
}

RuleBoard GameManager::RulesBoard() const {
  RuleBoard board;
  board.capacity = countHop;
  board.sticks.reserve(sticks.size());
  for (auto* s : sticks) {
    RuleStack st;
    st.reserve(s->hops.size());
    // Hidden hops pass their real type with the flag beside it, leaving the rules to decide what a
    // covered hop allows. Stick numbers and the order from bottom to top match the board.
    for (auto* h : s->hops) st.push_back({static_cast<int>(h->typeHop), h->isHidden});
    board.sticks.push_back(std::move(st));
  }
  return board;
}

bool GameManager::CheckNoMove() const { return !Rules::HasAnyMove(RulesBoard()); }

void GameManager::TapToStart() {
  gameState = GameState::PLAYING;
  // Whole seconds, as GetTimePlay subtracts it from a time cut the same way.
  timeLevel = static_cast<int>(Time::time);
}

// ---------------------------------------------------------------- undo and boosters

void GameManager::ClearUndo() { listHopUndo.clear(); }

void GameManager::UndoHop() {
  if (listHopUndo.empty()) {
    ShowMessage("Undo is over");
    if (uiManager) uiManager->ShowText("Undo is over", uiManager->MessageAnchor(), 0.8f);
    Debug::Log("No undo");
    return;
  }
  // The booster is charged only once there is a move to take back.
  data->SetItemRollBack(-1);
  // A selected hop is lowered first, since the undo may move that same hop or put others on its
  // stick.
  if (cacheIndexTap1 >= 0) ResetTapWithMove();
  HopUndo last = listHopUndo.back();
  listHopUndo.pop_back();
  // Tells the hints before the first hop moves; HopUndoAToB sends OnBoardChanged when the last one
  // is on its way.
  if (HintManager::instance) HintManager::instance->OnBoardChanging();
  StartCoroutine(HopUndoAToB(last));
  if (uiManager) uiManager->SetupButtonRollBack();
  ++numBoosterRollback;
  BoardReports::Booster("rollback", isHardLevel);
  Debug::Log("Undo success");
}

Routine GameManager::HopUndoAToB(HopUndo hopUndo) {
  for (int i = 0; i < hopUndo.count; ++i) {
    // The move runs backwards: an entry with start 0, end 2 and count 3 takes three hops from
    // stick 2 back to stick 0.
    StickManager* from = sticks[hopUndo.end];
    StickManager* to = sticks[hopUndo.start];
    // Checked on each pass, because the coroutine waits between hops and the stick may hold fewer
    // than were recorded.
    if (from->hops.empty()) break;
    HopManager* h = from->hops.back();
    from->hops.pop_back();
    to->hops.push_back(h);
    const Vec3 land = to->GetLastPosition();
    Tweens::KillTweensOf(&h->transform());
    HopFlight flight;
    flight.lift = true;
    flight.onUp = [] {
      if (SoundManager::instance) SoundManager::instance->PlayHopFly();
    };
    FlyHop(*h, land, std::move(flight));
    co_await WaitForSeconds{config.timeMove2Hop};
  }
  BoardChanged();
}

void GameManager::RewardStick(bool fromBooster) {
  if (IsStickLimitReached()) {
    ShowMessage("Container Limited");
    if (uiManager) uiManager->ShowText("Container Limited", uiManager->MessageAnchor(), 0.8f);
    return;
  }
  // A stick given for another reason leaves the booster stock as it is.
  if (fromBooster) data->SetItemAddStick(-1);
  InitStick(static_cast<int>(sticks.size()));
  // A new stick shifts the others to new places, so SortHops must follow to bring their hops
  // along.
  SortSticks();
  SortHops();
  BoardChanged();
  ++numBoosterPillar;
  BoardReports::Booster("pillar", isHardLevel);
}

void GameManager::SkipLevel() {
  // No wait for a last hop to land: a hard board's banner comes up without the usual 1.8 seconds.
  timeDelayLoadHardLevel = 0;
  EndGameLogic();
  if (isHardLevel || isSpecialLevel || currentLevelID < 5) EndGameShow();
}

// ---------------------------------------------------------------- level end

bool GameManager::CheckCompleted() const {
  // Every stick must be finished or empty; one unfinished hop keeps the level open.
  for (auto* s : sticks)
    if (!s->isDone && !s->hops.empty()) return false;
  return true;
}

void GameManager::NoteBestSolved() {
  const HintManager* hints = HintManager::instance;
  // Counts only on normal boards with a known best, that is, not below zero: with a best of 12,
  // solving in 12 moves or fewer marks the level.
  if (isSpecialLevel || isHardLevel || !hints || hints->bestMoves < 0 || turnPlay > hints->bestMoves) return;
  Profile(*this).MarkBestSolved(currentLevelID);
}

void GameManager::EndGameLogic() {
  GameData& d = Profile(*this);
  const BoardReports::LevelValues values{currentLevelID, isHardLevel, turnPlay, GetTimePlay(), numBoosterPillar,
                                         numBoosterRollback};
  // A normal board from level 5 on is only the first half: progress and WIN wait for the hard
  // board that follows, though the finish is already reported.
  if (!isSpecialLevel && !isHardLevel && currentLevelID >= 5) {
    StartCoroutine(CoLoadHardLevel());
    BoardReports::LevelStatus("finish", "win", {currentLevelID, false, turnPlay, GetTimePlay(), numBoosterPillar, numBoosterRollback});
    return;
  }
  gameState = GameState::WIN;
  // The newest level is the one after those passed, counted as the player sees them.
  if (!isSpecialLevel && currentLevelID == d.LevelsPassed() + 1) {
    // Replaying an older level does not reach this: with 7 levels passed, only level 8 moves the
    // profile on.
    d.level += 1;
    isNewRecord = true;
    BoardReports::UnlockLevel(d.GetLevelShow());
  }
  static_assert(GameData::kLevelCount == LevelPath::kLevelWrap);
  // At the end of the level files the count goes back to 100 and the loop number rises up to its
  // limit; the static_assert keeps profile and file choice agreed on where that end is.
  if (d.level > 0 && d.level % LevelPath::kLevelWrap == 0) {
    d.level = 100;
    d.loopLevel = std::min(d.loopLevel + 1, GameData::kMaxLoop);
  }
  if (isSpecialLevel) BoardReports::LevelSpecial("finish", "win", values);
  else BoardReports::LevelStatus("finish", "win", values);
  // Read after the profile has moved on, so it is the next level's number, as WinMilestones
  // expects.
  const int b = d.GetLevelShow();
  BoardReports::WinMilestones(b, data->isFirstSession, data->dayActive, d.dayActive);
}

Routine GameManager::CoLoadHardLevel() {
  co_await WaitForSeconds{timeDelayLoadHardLevel};
  if (uiManager && uiManager->panelHardLevel) uiManager->panelHardLevel->SetActive(true);
  // The banner stands for 1.8 seconds, so after a normal solve the hard board arrives 3.6 seconds
  // later.
  co_await WaitForSeconds{1.8f};
  // Set before the load, which uses the flag to choose the file.
  isHardLevel = true;
  if (uiManager && uiManager->panelHardLevel) uiManager->panelHardLevel->SetActive(false);
  // LoadSelectLevel adds 1 again, so the hard board keeps the same level number; passing false
  // keeps the hard flag too.
  LoadSelectLevel(currentLevelID - 1, false);
  // The player is already playing: the hard level's own clock starts now.
  TapToStart();
}

// Rebuilding the board ends what the board had pending: delayed calls, the
// opening animation, a hard level still to come and its banner with it.
void GameManager::StopBoardRoutines() {
  StopAllCoroutines();
  KillBoardTweens();
  if (uiManager && uiManager->panelHardLevel) uiManager->panelHardLevel->SetActive(false);
}

void GameManager::EndGameShow() {
  if (isEndGameShown) return;  // once per board: a pending call may follow an early one
  isEndGameShown = true;
  if (SoundManager::instance) SoundManager::instance->PlayWin();
  if (leftVictory) leftVictory->Play();
  if (uiManager) uiManager->CompletedLevel();
}

// Rebuilding the board stops the board's own tweens only: popups, flying
// diamonds and floating texts opened in the same frame must run on (every
// tween stopped would freeze a popup invisible and lose diamonds in flight).
void GameManager::KillBoardTweens() {
  for (auto* s : sticks) s->KillTweens();
  if (tempObject) Tweens::KillTweensOf(tempObject);
}

void GameManager::NewLevel() {
  // The number counted from 1 serves as an index from 0, which is the next level: after level 7,
  // index 7 loads level 8.
  LoadSelectLevel(currentLevelID, false);
  if (data->CheckActiveDay03()) BoardReports::NewLevelDay3(currentLevelID);
}

void GameManager::Restart() {
  // Comes first so that no delayed popup, end screen or hard board from the old attempt reaches
  // the new one.
  StopBoardRoutines();
  ++countRetryLevel;
  // Must be read before InitLevel, which sets the state to IDLE and so makes GetTimePlay return 0.
  const int played = GetTimePlay();  // of the attempt given up
  InitLevel();
  const BoardReports::LevelValues values{currentLevelID, isHardLevel, turnPlay, played, numBoosterPillar,
                                         numBoosterRollback};
  if (isSpecialLevel) BoardReports::LevelSpecial("replay", "none", values);
  else BoardReports::LevelStatus("replay", "none", values);
}

// A level not started yet has not been played at all.
int GameManager::GetTimePlay() const {
  // Whole seconds: a start at 12.7 is stored as 12, and at 30.2 the result is 18.
  return gameState == GameState::IDLE ? 0 : static_cast<int>(Time::time) - timeLevel;
}
