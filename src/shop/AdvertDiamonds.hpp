#pragma once
#include <string>

// Diamonds paid by a rewarded advert at "ra_free_diamond", from the shop or
// the picker. The advert may end after the scene is gone, so everything is
// looked up again when the reward arrives. `source` names the gem report
// ("" for none).
namespace AdvertDiamonds {
void Show(int amount, const std::string& source);
}
