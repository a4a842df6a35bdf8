#pragma once
#include <sstream>
#include <string>

#include "app/ConsoleHooks.hpp"

// The console's advert commands, driving the local ad network:
//   ad FORMAT MODE     FORMAT interstitial|rewarded|appopen|banner,
//                      MODE ready|none|fail_show|close_early|fail_load
//   ad close           the player's tap on the card's close button
//   ad campaign NAME   the install campaign the attribution service answers
//   ad campaign none   no attribution
//   ad state           one JSON line: card, banners, modes
class AdConsole {
 public:
  static void Run(std::istringstream& args, std::string& error);
};

// Kept inline so the game library needs nothing from the console's.
inline void RegisterAdConsole() { ConsoleHooks::Register("ad", AdConsole::Run); }
