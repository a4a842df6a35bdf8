/*
 * Parses one advert command from the console and applies it to the local ad network or the local
 * attribution service. The first word picks the branch; whatever is not close, state or campaign
 * is read as a format followed by a mode. Failures are written to error, which success leaves
 * untouched.
 */
#include "ads/AdConsole.hpp"

#include <iostream>

#include "sdk/ad_network/LocalAdNetwork.hpp"
#include "sdk/local_services.hpp"
#include "sdk/services.hpp"

namespace {
void SetCampaign(std::istringstream& args, std::string& error) {
  std::string name;
  // Takes the rest of the line, so a campaign name may contain spaces.
  std::getline(args >> std::ws, name);
  auto* attribution = sdk::Services::LocalAttributionSdk();
  if (!attribution) {
    error = "the attribution service is not the local one";
    return;
  }
  if (name.empty()) {
    error = "ad campaign needs a campaign name or none";
    return;
  }
  if (name == "none")
    attribution->SetInstallAttribution(std::nullopt);
  else
    attribution->SetInstallAttribution(sdk::InstallAttribution{"", name});
}
}  // namespace

void AdConsole::Run(std::istringstream& args, std::string& error) {
  std::string first;
  args >> first;
  auto& net = sdk::AdNetworks::Local();
  if (first == "close") {
    if (!net.CloseCard()) error = "no advert card on screen";
    return;
  }
  if (first == "state") {
    std::cout << net.StateJson().dump() << std::endl;
    return;
  }
  if (first == "campaign") return SetCampaign(args, error);

  std::string modeText;
  args >> modeText;
  auto format = sdk::ParseAdFormat(first);
  auto mode = sdk::ParseAdMode(modeText);
  // An unknown first word also ends here.
  if (!format || !mode) {
    error = "ad needs FORMAT (interstitial, rewarded, appopen, banner) and MODE (ready, none, fail_show, "
            "close_early, fail_load), or close";
    return;
  }
  net.SetMode(*format, *mode);
}
