#include <cmath>

#include "analytics/FacebookEventManager.hpp"
#include "board/ColorHop.hpp"
#include "board/GameManager.hpp"
#include "board/HintManager.hpp"
#include "board/TapToStart.hpp"
#include "board/ThemeView.hpp"
#include "engine/box_collider.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/particles.hpp"
#include "engine/ui/button.hpp"
#include "profile/Database.hpp"
#include "scenes/Scenes.hpp"
#include "ui/SoundManager.hpp"
#include "ui/UIManager.hpp"

namespace Scenes {
namespace {
// Editor values of the board.
GameConfig BoardConfig() {
  GameConfig c;
  c.countLevel = 1000;
  c.initHop = 60;
  c.initStick = 14;
  c.maxStick = 15;
  c.distanceXStick = 1.6f;
  c.distanceZStick = -4.f;
  c.distanceHop = 0.36f;
  c.sizeCamOrginal = 6.8f;
  c.sizeCamZoomOut = 8.2f;
  c.sizeCamOther = 7.6f;
  c.timeMoveFirst = 0.12f;
  c.timeMoveTarget = 0.2f;
  c.timeMoveSecond = 0.22f;
  c.timeMove2Hop = 0.09f;
  c.boardMargin = 0.02f;
  c.maxCamGrow = 2.5f;
  c.hopPrefab = "hops/1.1";
  c.stickPrefab = "sticks/stick";
  return c;
}
// The camera looks at the board's middle (z about -2) from 18 units in front
// of it, 13.2 up: the tilt follows from those two distances.
constexpr float kCameraZ = -20.f;
constexpr float kCameraY = 13.2f;
constexpr float kCameraTilt = 36.25f;
}  // namespace

void BuildBoard() {
  GameObject::Create("FacebookEventManager")->AddComponent<FacebookEventManager>();
  GameObject::Create("Database")->AddComponent<Database>();
  GameObject::Create("SoundManager")->AddComponent<SoundManager>();
  // Every UI button of the scene clicks with the button clip.
  Button::onAnyClick = [](Button&) {
    if (SoundManager::instance) SoundManager::instance->PlayButton();
  };

  GameObject* camObj = GameObject::Create("Main Camera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->tiltDegrees = kCameraTilt;
  cam->transform().localPosition = {1.5f * 1.6f, kCameraY, kCameraZ};
  cam->backgroundColor = Color::Hex(0xF3E3C8);

  GameObject* theme = GameObject::Create("meshTheme");
  theme->AddComponent<ThemeView>()->movingStep = 0.1f;  // waves and bokeh at 10 steps a second

  // Taps that miss every stick land on this area behind the board.
  GameObject* area = GameObject::Create("TapToStart");
  area->AddComponent<TapToStart>();
  auto* box = area->AddComponent<BoxCollider>();
  area->transform.localPosition = {2.4f, -1.f, 0};
  box->size = {200, 0.5f, 200};

  GameObject* confetti = GameObject::Create("leftVictory");
  confetti->transform.localPosition = {2.4f, 4.f, -2.f};
  auto* burst = confetti->AddComponent<ParticleSystem>();
  burst->count = 90;
  burst->speed = 7.f;
  burst->lifetime = 1.6f;
  burst->size = 0.14f;
  burst->startColor = Color::Hex(0xFFD43B);
  burst->secondColor = Color::Hex(0xFF6FB0);

  GameObject* tempObj = GameObject::Create("tempObject");
  tempObj->transform.localPosition = {0, 2, 0};
}

// Created after the screens so the screen controller starts first.
void BuildController() {
  auto* cam = Camera::main;
  GameObject* theme = GameObject::FindAny("meshTheme");
  auto* burst = GameObject::FindAny("leftVictory")->GetComponent<ParticleSystem>();
  GameObject* tempObj = GameObject::FindAny("tempObject");
  GameObject* gmObj = GameObject::Create("GameManager");
  gmObj->SetActive(false);  // wired before it wakes up
  auto* gm = gmObj->AddComponent<GameManager>();
  gmObj->AddComponent<HintManager>()->manager = gm;
  gm->config = BoardConfig();
  gm->mainCam = cam;
  gm->meshTheme = &theme->transform;
  gm->leftVictory = burst;
  gm->tempObject = &tempObj->transform;
  gm->colorConfig = ColorHop::Normal();
  gm->hiddenColor = ColorHop::HiddenNormal();
  gm->colorRoughConfig = ColorHop::Rough();
  gm->hiddenRoughColor = ColorHop::HiddenRough();
  gm->lightNormal = GameObject::Create("lightNormal");
  gm->lightRough = GameObject::Create("lightRough");
  gm->devKeys = DevKeys();
  if (auto* ui = UIManager::instance) {
    gm->uiManager = ui;
    ui->manager = gm;
  }
  gmObj->SetActive(true);
}
}  // namespace Scenes
