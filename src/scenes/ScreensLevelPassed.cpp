#include "engine/draw.hpp"
#include "engine/tween.hpp"
#include "profile/Database.hpp"
#include "scenes/ScreenBuilders.hpp"
#include "scenes/ScreenKit.hpp"
#include "ui/UIManager.hpp"

namespace Scenes {
namespace {
using namespace ScreenKit;
const Color kInk = Color::Hex(0x2B2F3A);
const Color kOrange = Color::Hex(0xFF9226);
const Color kWhite{1, 1, 1, 1};
Text* TextOf(GameObject* g) { return g ? g->GetComponent<Text>() : nullptr; }
}  // namespace

void BuildLevelPassedScreens(UIManager& ui, GameObject* canvas) {
  Popup p = MakePopup(canvas, "uiLevelPassed", "LEVEL COMPLETE!", {860, 1000});
  ui.uiLevelPassed = p.root;
  UI::CreateText(p.panel, "stars", "\u2605 \u2605 \u2605", AnchorPreset::TopCenter, {0, 170}, {600, 130}, 110, Color::Hex(0xFFC93B),
                 TextAlign::Center, true);
  ui.goLevelPassedReward = Named(UI::CreateRect(p.panel, "goLevelPassedReward", AnchorPreset::TopCenter, {0, 340}, {600, 100}));
  UI::CreateText(ui.goLevelPassedReward, "icon", "\u25C6", AnchorPreset::MiddleLeft, {150, 0}, {80, 80}, 64, Color::Hex(0x33D6F2),
                 TextAlign::Center, true);
  ui.textLevelPassedReward = TextOf(UI::CreateText(ui.goLevelPassedReward, "textLevelPassedReward", "30", AnchorPreset::MiddleLeft,
                                                   {250, 0}, {200, 90}, 64, kInk, TextAlign::Left, true));
  GameObject* chest = UI::CreateRect(p.panel, "chestProgress", AnchorPreset::TopCenter, {0, 500}, {640, 80});
  UI::CreateText(chest, "label", "Chest", AnchorPreset::MiddleLeft, {0, 0}, {200, 60}, 36, kInk, TextAlign::Left, true);
  ui.textRewardProgress = TextOf(UI::CreateText(chest, "textRewardProgress", "0/4", AnchorPreset::MiddleRight, {0, 0}, {200, 60}, 36,
                                                kInk, TextAlign::Right, true));
  UI::CreateButton(p.panel, "ButtonNextLevel", "NEXT", AnchorPreset::BottomCenter, {0, -90}, {520, 140}, UI::PrimaryButton(),
                   [&ui] { ui.ButtonNextLevel(); });
  ui.levelPassedMask = Named(UI::CreateOverlay(canvas, "levelPassedMask", Color{0, 0, 0, 0}));
  ui.levelPassedMask->SetActive(false);
}
}  // namespace Scenes
