/*
 * Takes a snapshot of the game as one JSON object and reads single values back out of such an
 * object. Build collects from the board, the profile, the engine's objects and the services, and
 * changes none of them. Parts whose owner does not exist are either left out, as with the board
 * and the profile, or given as empty, as with sounds and remote values, so a reader must allow for
 * both. At then follows a dotted path through the result.
 */
#include "app/StateDump.hpp"

#include <algorithm>
#include <variant>

#include "sdk/ad_network/LocalAdNetwork.hpp"

#include "board/GameManager.hpp"
#include "board/HintManager.hpp"
#include "config/RemoteConfigControl.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/record.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_focus.hpp"
#include "profile/Database.hpp"
#include "sdk/DeviceServices.hpp"
#include "services/InternetConnectionManager.hpp"
#include "ui/SoundManager.hpp"
#include "ui/StickCursor.hpp"
#include "ui/UIManager.hpp"

namespace {
using Json = nlohmann::ordered_json;

Json Vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

Json Sticks(const GameManager& gm) {
  Json arr = Json::array();
  // The array follows the board's own stick order, so a place in it is the index that Probe's
  // stick question takes.
  for (auto* s : gm.sticks) {
    Json st;
    st["position"] = Vec(s->transform().position());
    Json hops = Json::array();
    for (auto* h : s->hops) hops.push_back({{"type", TypeHopName(h->typeHop)}, {"hidden", h->isHidden}});
    st["hops"] = hops;
    st["isDone"] = s->isDone;
    st["isShowFinish"] = s->isShowFinish;  // its lid has come down
    arr.push_back(st);
  }
  return arr;
}

// Keyboard and gamepad play: the stick cursor and the focused button.
Json Cursor() {
  Json c;
  // A cursor that exists but is not shown counts as no stick, and the index is then -1. Focus is
  // looked up separately and can be set without a shown cursor.
  StickManager* s = StickCursor::instance && StickCursor::instance->Shown() ? StickCursor::instance->Current() : nullptr;
  c["shown"] = s != nullptr;
  c["stick"] = s ? s->indexStick : -1;
  Button* focused = UIFocus::Focused();
  c["focus"] = focused ? Json(focused->gameObject->name) : Json(nullptr);
  return c;
}

Json Undo(const GameManager& gm) {
  Json arr = Json::array();
  for (auto& u : gm.listHopUndo) arr.push_back({{"start", u.start}, {"end", u.end}, {"count", u.count}});
  return arr;
}
// Each remote value in force and the layer it came from.
Json Remote() {
  Json out = Json::object();
  const RemoteConfigControl* rc = RemoteConfigControl::instance;
  if (!rc) return out;
  for (const auto& [key, value] : rc->CurrentValues()) {
    Json v;
    // Copies whichever type the variant holds, so numbers stay numbers in the JSON instead of
    // becoming text.
    std::visit([&v](const auto& x) { v = x; }, value);
    out[key] = {{"value", v}, {"layer", rc->LayerOf(key)}};
  }
  return out;
}
// Every label a player can see now, sorted: what two builds must agree on.
Json Texts() {
  std::vector<std::string> seen;
  for (auto& o : Engine::Objects()) {
    if (o->isDestroyed() || !o->activeInHierarchy()) continue;
    const Text* t = o->GetComponent<Text>();
    // Leaves out labels that are active but cannot be seen: switched off, empty, or fully
    // transparent through their own colour, their tint or, in the next check, a canvas group.
    if (!t || !t->enabled() || t->text.empty() || t->color.a * t->tint.a <= 0) continue;
    if (CanvasGroup::AlphaFor(o.get()) <= 0) continue;
    seen.push_back(t->text);
  }
  // Sorting removes the dependence on object order. Equal texts are kept, so two labels with the
  // same words appear twice.
  std::sort(seen.begin(), seen.end());
  return seen;
}
}  // namespace

namespace StateDump {
Json Build() {
  Json j;
  j["scene"] = SceneManager::ActiveSceneName();
  // Without a board none of these keys exist, and a path to one of them gives null.
  if (auto* gm = GameManager::instance) {
    j["gameState"] = GameStateName(gm->gameState);
    j["currentLevelID"] = gm->currentLevelID;
    j["isHardLevel"] = gm->isHardLevel;
    j["isSpecialLevel"] = gm->isSpecialLevel;
    j["isIntro"] = gm->isIntro;
    j["isMoveDone"] = gm->isMoveDone;
    j["turnPlay"] = gm->turnPlay;
    j["cacheIndexTap1"] = gm->cacheIndexTap1;
    j["countRetryLevel"] = gm->countRetryLevel;
    j["countHop"] = gm->countHop;
    j["typeLevel"] = gm->currentLevel.typeLevel;
    j["theme"] = gm->shownTheme;
    j["undo"] = Undo(*gm);
    // The camera key is missing while the board has no camera.
    if (gm->mainCam) {
      j["camera"] = {{"position", Vec(gm->mainCam->transform().position())}, {"orthographicSize", gm->mainCam->orthographicSize}};
    }
    j["sticks"] = Sticks(*gm);
    // Present only with a hint manager. A verdict that is neither lost nor winnable is written as
    // unknown.
    if (auto* h = HintManager::instance)
      j["hint"] = {{"from", h->hintFrom}, {"to", h->hintTo}, {"pending", h->HintPending()}, {"lostCause", h->isLostCause},
                   {"verdict", h->verdict == solver::Verdict::Lost ? "lost" : h->verdict == solver::Verdict::Winnable ? "winnable" : "unknown"},
                   {"verdictPending", h->VerdictPending()},
                   {"bestMoves", h->bestMoves}};
  }
  if (Database::instance) j["profile"] = Records::ToJson(Database::instance->database);
  Json active = Json::array();
  for (auto& o : Engine::Objects())
    if (o->tag == "Screen" && !o->isDestroyed() && o->activeInHierarchy()) active.push_back(o->name);
  j["active"] = active;
  j["texts"] = Texts();
  j["time"] = Time::time;
  // The clips played, newest last, by the names the sound manager gives them.
  j["sounds"] = SoundManager::instance ? Json(SoundManager::instance->played) : Json::array();
  j["floatingTexts"] = UIManager::instance ? Json(UIManager::instance->FloatingTexts()) : Json::array();
  Json toasts = Json::array();
  for (auto& t : DeviceServices::ActiveToasts()) toasts.push_back(t.text);
  j["toasts"] = toasts;
  j["ads"] = sdk::AdNetworks::Local().StateJson();
  j["cursor"] = Cursor();
  j["remote"] = Remote();
  j["device"] = {{"language", DeviceServices::SystemLanguage()},
                 {"online", DeviceServices::InternetReachable()},
                 {"locationVietnam", InternetConnectionManager::IsLocationVietNam}};
  return j;
}

// Follows one key for each part between dots: "sticks.0.isDone" looks up sticks in the root, takes
// element 0 of that array, then isDone in that element. The result is a copy. A path that leads
// nowhere gives null, the same as a stored null, and a key that itself contains a dot cannot be
// reached.
Json At(const Json& root, const std::string& path) {
  const Json* cur = &root;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t dot = path.find('.', pos);
    std::string key = path.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos);
    if (cur->is_object()) {
      auto it = cur->find(key);
      if (it == cur->end()) return nullptr;
      cur = &*it;
    } else if (cur->is_array()) {
      char* end = nullptr;
      long idx = std::strtol(key.c_str(), &end, 10);
      // The whole part must be a number inside the array, so "1x", "-1" or an index equal to the
      // size gives null.
      if (*end || idx < 0 || idx >= static_cast<long>(cur->size())) return nullptr;
      cur = &(*cur)[static_cast<size_t>(idx)];
    } else {
      // A plain value has nothing below it, so a path that goes on past one fails.
      return nullptr;
    }
    if (dot == std::string::npos) break;
    pos = dot + 1;
  }
  return *cur;
}
}  // namespace StateDump
