#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/object.hpp"

class InternetConnectionManager;
namespace sdk {
struct FormError;
}

// The consent flow of the splash scene. When it settles — consent given or
// refused, no form needed, or the consent service failing — the direct advert
// SDK starts (personalised only with consent), the loading screen runs and
// the connectivity watcher wakes up.
class GDPRScript : public Component {
 public:
  InternetConnectionManager* checkInternet = nullptr;  // its object stays inactive until then

  void Start() override;
  void OnDestroy() override;

  bool IsSettled() const { return settled_; }

 private:
  void OnConsentInfoUpdated(const std::optional<sdk::FormError>& error);
  void OnConsentFormDismissed(const std::optional<sdk::FormError>& error);
  void ContinueStart();

  bool settled_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
