#pragma once
#include <string>

#include "engine/http.hpp"
#include "engine/object.hpp"

#define CONVERSION_TYPE_LIST(X) X(WEB) X(MOBILE_APP) X(OFFLINE)
#define CONVERSION_EVENT_TYPE_LIST(X)                                                                        \
  X(PURCHASE) X(SAVE) X(START_CHECKOUT) X(ADD_CART) X(VIEW_CONTENT) X(ADD_BILLING) X(SIGN_UP) X(SEARCH)        \
  X(PAGE_VIEW) X(SUBSCRIBE) X(AD_CLICK) X(AD_VIEW) X(COMPLETE_TUTORIAL) X(LEVEL_COMPLETE) X(INVITE) X(LOGIN)   \
  X(SHARE) X(RESERVE) X(ACHIEVEMENT_UNLOCKED) X(ADD_TO_WISHLIST) X(SPENT_CREDITS) X(RATE) X(START_TRIAL)        \
  X(LIST_VIEW) X(APP_INSTALL) X(APP_OPEN)

// Reports a conversion straight to the ad network's conversion API: one
// form-encoded POST with a bearer token, fire and forget. The token is a
// secret ("conversion_api_token" in <data>/secrets.json, or the environment
// variable TINTLOOP_CONVERSION_TOKEN); without one the call is skipped.
class ConversionAPIManager : public Component {
 public:
#define CONVERSION_ENUM_VALUE(v) v,
  enum class ConversionType { CONVERSION_TYPE_LIST(CONVERSION_ENUM_VALUE) };
  enum class EventType { CONVERSION_EVENT_TYPE_LIST(CONVERSION_ENUM_VALUE) };
#undef CONVERSION_ENUM_VALUE
  static const char* ToText(ConversionType v);
  static const char* ToText(EventType v);

  static constexpr const char* kTokenSecret = "conversion_api_token";
  static constexpr const char* kTokenEnv = "TINTLOOP_CONVERSION_TOKEN";

  std::string timeStamp;  // Unix seconds of the call, decimal
  ConversionType conversionType = ConversionType::MOBILE_APP;
  EventType eventType = EventType::APP_INSTALL;

  // Settings of the build (read in Awake).
  std::string endpoint;  // .../v2/conversion
  std::string appID;     // the package identifier
  std::string snapID;    // the network's app id

  void Awake() override;

  void CallEventAPI(EventType eventType_, ConversionType conversionType_);
  HttpFields GetFormData() const;
  Routine CallConversionAPI();
};
