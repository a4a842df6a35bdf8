#pragma once
#include <string>
#include <vector>

// Tuning values of the board, set by the game scene builder.
struct GameConfig {
  int countLevel = 1000;
  int initHop = 60;
  int initStick = 14;
  int maxStick = 15;
  float distanceXStick = 1.6f;
  float distanceZStick = -4.f;
  float distanceHop = 0.36f;
  float sizeCamZoomOut = 7.6f;
  float sizeCamOrginal = 6.4f;
  float sizeCamOther = 7.2f;
  std::vector<float> listHeightMoveFirst;
  float timeMoveFirst = 0.12f;
  float timeMoveSecond = 0.2f;
  float timeMoveTarget = 0.18f;
  float timeMove2Hop = 0.08f;
  // Framing: the gap kept around the board (to the screen edges and the HUD),
  // as a share of the screen's shorter side, and how far the view may grow
  // beyond the layout's camera size when the board does not fit otherwise.
  float boardMargin = 0.02f;
  float maxCamGrow = 2.5f;
  // Hints: the hinted ring rises this far (world units) and pulses to this
  // scale and back once per period; the searches stop (saying nothing) past
  // these many states. A shortest-move search keeps every state it meets
  // (about 2 KB an expanded state on a full board): its cap also bounds its
  // memory. The depth-first lost-cause check keeps 8 bytes a state.
  float hintLift = 0.22f;
  float hintPulseScale = 1.08f;
  float hintPulsePeriod = 0.9f;
  long hintMaxStates = 150'000;
  long lostCauseMaxStates = 1'000'000;
  std::string hopPrefab = "hops/1.1";
  std::string stickPrefab = "sticks/stick";
};
