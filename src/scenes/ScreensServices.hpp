#pragma once

class InternetConnectionManager;

// Builders of the service popups, each on its own canvas that lives for the run.
namespace Scenes {
// The consent form and the advert cards scale as the game's canvases do.
void MatchServiceOverlays();
// The rating popup and its RateGame, unless one was built already (game scene).
void BuildServiceScreens();
// The no-internet popup with its InternetConnectionManager, left inactive
// for the consent flow to wake (splash scene).
InternetConnectionManager* BuildNoInternetPopup();
}  // namespace Scenes
