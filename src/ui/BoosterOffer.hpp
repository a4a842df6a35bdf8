#pragma once
#include <span>

#include "analytics/Analytics.hpp"
#include "board/TypeHelp.hpp"

struct GameData;
struct RewardConfig;
class GameObject;
class UIManager;

// One booster the offer popup sells, for diamonds or for an advert. The popup's
// view, buy and watch paths read only this row; what the booster does stays
// with its button, and its picture with the art (RewardArt::BoosterIcon).
struct BoosterOffer {
  TypeHelp type;
  int GameData::*count;          // the player's stock in the profile
  int RewardConfig::*bought;     // pack for `price` diamonds
  int price;
  int RewardConfig::*watched;    // pack for one advert
  const char* placement;         // an AdPlacements name
  const char* watchedEvent;      // logged when the advert pack is paid
  Analytics::BOOSTER_TYPE reported;
  const char* gemReason;         // where the diamonds went
  GameObject* UIManager::*offerView;  // the popup's offer of this booster
  GameObject* UIManager::*buyView;    // and its buy button
  void (UIManager::*refresh)();       // redraws the HUD button's count
  const char* view;                   // the offer's object name
  const char* title;
  const char* body;                   // what the booster does, in a line
};

// Every booster the popup sells, in the order of the table.
std::span<const BoosterOffer> BoosterOffers();
