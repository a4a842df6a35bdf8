#pragma once
#include <sstream>
#include <string>

// The console's advert commands, driving the local ad network:
//   ad FORMAT MODE     FORMAT interstitial|rewarded|appopen|banner,
//                      MODE ready|none|fail_show|close_early|fail_load
//   ad close           the player's tap on the card's close button
//   ad campaign NAME   the install campaign the attribution service answers
//   ad campaign none   no attribution
//   ad state           one JSON line: card, banners, modes
// The app's console hooks register it.
class AdConsole {
 public:
  static void Run(std::istringstream& args, std::string& error);
};
