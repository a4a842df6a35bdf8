/*
 * Maps console words to handlers and runs the one a script line names. Run looks the word up and
 * hands the handler the rest of the line; the handler reads its own arguments and reports trouble
 * through the error string. The handlers act on the live game through its singletons, so a command
 * can also fail because the board, screen or profile does not exist yet. RegisterDefaults has to
 * run before these commands can be found.
 */
#include "app/ConsoleHooks.hpp"
#include "ui/UIManager.hpp"

#include <iostream>

#include "ads/AdConsole.hpp"
#include "board/GameManager.hpp"
#include "engine/engine.hpp"
#include "engine/input_actions.hpp"
#include "engine/json_read.hpp"
#include "engine/record.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "profile/Database.hpp"
#include "sdk/event_sink.hpp"
#include "services/ServicesConsole.hpp"

void ConsoleHooks::Register(const std::string& command, Handler handler) { handlers_[command] = std::move(handler); }

// False means no such command. A handler that failed still gives true, with its reason left in
// error.
bool ConsoleHooks::Run(const std::string& command, std::istringstream& args, std::string& error) {
  auto it = handlers_.find(command);
  if (it == handlers_.end()) return false;
  it->second(args, error);
  return true;
}

namespace {
// Drops the blanks before the text but keeps those inside and after it.
std::string RestOf(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  auto b = rest.find_first_not_of(" \t");
  return b == std::string::npos ? "" : rest.substr(b);
}

void Press(std::istringstream& in, std::string& error) {
  std::string name;
  in >> name;
  GameObject* g = GameObject::Find(name);
  Button* b = g ? g->GetComponent<Button>() : nullptr;
  if (!b) {
    error = "no visible button named " + name;
    return;
  }
  // Checked before Click, so a script gets an error instead of pressing a button that is not
  // accepting presses.
  if (!Button::IsClickable(g)) {
    error = "button " + name + " is not clickable";
    return;
  }
  b->Click();
}

void Type(std::istringstream& in, std::string& error) {
  std::string name;
  in >> name;
  // Taken after the name, so the text may hold spaces; with no text the field is set to an empty
  // string.
  std::string text = RestOf(in);
  GameObject* g = GameObject::Find(name);
  InputField* f = g ? g->GetComponent<InputField>() : nullptr;
  if (!f) {
    error = "no input field named " + name;
    return;
  }
  f->SetText(text);
}

void Goto(std::istringstream& in, std::string& error) {
  int n = 0;
  // A missing or unreadable number fails the extraction and gets the same error as one out of
  // range. Scripts count levels from 1 and the game from 0, so "goto 5" loads index 4.
  if (!(in >> n) || n < 1 || n > GameData::kMaxLevelShown) {
    error = "goto needs a level number from 1 to " + std::to_string(GameData::kMaxLevelShown);
    return;
  }
  if (!GameManager::instance) {
    error = "no board";
    return;
  }
  if (UIManager::instance) UIManager::instance->PlayLevel(n - 1, true);
  else GameManager::instance->LoadSelectLevel(n - 1, true);
}

// A scenario that sets the profile sees the HUD as a player with that
// profile would at the start screen.
void RefreshHud() {
  UIManager* ui = UIManager::instance;
  if (!ui || !Database::instance) return;
  ui->SetTextDiamond();
  ui->SetTextLevel(false, 0);
  ui->SetupButtonRollBack();
  ui->SetupButtonAddStick();
  ui->SetupButtonHint();
  ui->SetUISoundOnOff();
  ui->SetUIHapticOnOff();
  // Past level index 0 the guide hands are hidden; either of them may be absent.
  if (Database::instance->database.level > 0) {
    if (ui->guideHand1) ui->guideHand1->SetActive(false);
    if (ui->guideHand2) ui->guideHand2->SetActive(false);
  }
}

void Profile(std::istringstream& in, std::string& error) {
  std::string field;
  in >> field;
  std::string value = RestOf(in);
  if (!Database::instance) {
    error = "no profile";
    return;
  }
  auto& record = Database::instance->database;
  auto j = Records::ToJson(record);
  if (!j.contains(field)) {
    error = "no profile field " + field;
    return;
  }
  // The value is read as JSON, so a text needs its quotes.
  auto parsed = JsonRead::Parse<nlohmann::ordered_json>(value, "console: the value for " + field);
  if (parsed.is_discarded()) {
    error = "bad value for " + field;
    return;
  }
  j[field] = parsed;
  // Works on a copy: the live profile stays as it was unless the type and range checks below both
  // pass.
  GameData changed = record;
  Records::ReadReport r = Records::Read(j, changed);
  if (!r.wrongType.empty()) {
    error = "could not set " + field + " (" + Records::JoinNames(r.wrongType) + ")";
    return;
  }
  // Only what a saved profile may hold, so nothing later overflows.
  if (!r.clamped.empty() || !changed.ClampNumbers().empty()) {
    error = "profile " + field + " needs a value between 0 and " + std::to_string(GameData::MaxOf(field));
    return;
  }
  record = std::move(changed);
  RefreshHud();
}

// A key or gamepad press as the platform reports it; unknown names are refused.
ConsoleHooks::Handler PressHook(const std::string& what, std::string (*canonical)(const std::string&),
                                InputEvent (*event)(const std::string&)) {
  return [what, canonical, event](std::istringstream& in, std::string& error) {
    std::string name = RestOf(in);
    // If only blanks and a carriage return are left, find_last_not_of gives npos, and npos + 1
    // wraps to 0, so the whole name is erased.
    name.erase(name.find_last_not_of(" \t\r") + 1);
    const std::string known = canonical(name);
    if (known.empty()) {
      error = "unknown " + what + " " + (name.empty() ? std::string("(none)") : name);
      return;
    }
    Engine::HandleInput(event(known));
  };
}

// The hint button; the command's step waits for its search and shows it.
void Hint(std::istringstream&, std::string& error) {
  if (!UIManager::instance) {
    error = "no game screen";
    return;
  }
  UIManager::instance->ButtonItemHint();
}

void Events(std::istringstream&, std::string&) {
  // endl flushes after each event, so a program reading through a pipe gets the line at once.
  for (const auto& e : sdk::EventSink::TakeNew()) std::cout << sdk::EventSink::ToLine(e) << std::endl;
}
}  // namespace

void ConsoleHooks::RegisterDefaults() {
  Register("press", Press);
  Register("type", Type);
  Register("goto", Goto);
  Register("profile", Profile);
  Register("events", Events);
  Register("hint", Hint);
  Register("key", PressHook("key", InputActions::CanonicalKey, InputActions::KeyEvent));
  Register("pad", PressHook("gamepad button", InputActions::CanonicalPadButton, InputActions::PadEvent));
  Register("ad", AdConsole::Run);
  Register("lang", ServicesConsole::Lang);
  Register("net", ServicesConsole::Net);
  Register("geo", ServicesConsole::Geo);
}
