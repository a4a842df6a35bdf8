/*
 * Runs shop and picker tests against the real game scene, held in one TestWorld per test.
 * Accessors return references into the live game, so a write through Profile() changes the state
 * the game itself uses. Input goes either by button name through Press or as pointer events
 * through Pointer and Drag, and each of these steps a frame so the result can be checked straight
 * away.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameManager.hpp"
#include "board/HopManager.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "profile/Database.hpp"
#include "shop/PopupShop.hpp"
#include "shop/UISkinManager.hpp"
#include "support/TestWorld.hpp"
#include "ui/UIManager.hpp"

// The real game scene with helpers to reach the shop and the picker.
class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override { w.WaitForBoard(); }

  GameData& Profile() { return Database::instance->database; }
  PopupShop& Shop() { return *PopupShop::Instance; }
  UISkinManager& Picker() { return *UIManager::instance->popupSkinPicker->GetComponent<UISkinManager>(); }

  // The assertion leaves only this helper: after a failed press the test is marked failed but
  // carries on, without the frame.
  void Press(const std::string& name) {
    ASSERT_TRUE(w.Press(name)) << name << " is not clickable";
    w.Frame();
  }
  void OpenShop() {
    Press("ButtonSetting");
    Press("OnClickShopInSetting");
    ASSERT_TRUE(PopupShop::Instance);
  }
  void OpenPicker() {
    Press("btnSkinPicker");
    w.Frame();
  }
  bool Active(const std::string& name) const { return w.IsActive(name); }
  bool ActiveObj(const GameObject* g) const { return g && g->activeInHierarchy(); }

  // Every hop on the board: its skin and hidden flag.
  std::vector<HopManager*> Hops() {
    std::vector<HopManager*> out;
    for (auto* s : w.gm().sticks)
      for (auto* h : s->hops) out.push_back(h);
    return out;
  }

  // Pointer events at canvas points, a frame after each.
  void Pointer(InputEvent::Kind kind, Vec2 canvas, float wheel = 0) {
    InputEvent e;
    e.kind = kind;
    // Tests give canvas points, while the engine takes input in screen coordinates.
    e.pos = Canvas::CanvasToScreen(canvas);
    e.wheel = wheel;
    Engine::HandleInput(e);
    w.Frame();
  }
  // The last move already lands on the target, so the release adds no movement. With 6 steps, a
  // 420 wide drag moves 70 at a time.
  void Drag(Vec2 from, Vec2 to, int steps = 6) {
    Pointer(InputEvent::Kind::PointerDown, from);
    for (int i = 1; i <= steps; ++i) Pointer(InputEvent::Kind::PointerMove, Lerp(from, to, static_cast<float>(i) / steps));
    Pointer(InputEvent::Kind::PointerUp, to);
  }
  // An unknown name yields a default point and no failure, so a mistyped name shows up only in
  // later checks.
  static Vec2 CenterOf(const std::string& name) {
    GameObject* g = GameObject::Find(name);
    if (!g) return {};
    return RectTransform::Of(g)->GetCanvasRect().Center();
  }

  TestWorld w;
};
