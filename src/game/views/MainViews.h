#pragma once
// The widgets of "Main" that the controller writes, grouped by screen. Each view is filled by its builder in
// scenes/; the controller holds them as its bases, so the widgets keep the names scripts and tests use (gc.NAME).
#include <array>
#include <string>

#include "city/CarTable.h"
#include "boost/MeterView.h"
#include "game/panels/Cards.h"
#include "game/shop/ShopView.h"
#include "platform/core/Object.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

class Car;
class Human;
class LevelController;
class SettingsPanel;

// The top bar and the buttons around the meter: money, earnings, gems, the offers' buttons and the multiplier.
struct TopBarView {
  // The money.
  rc::Label* MoneyText = nullptr;
  // The summed earnings per payout.
  rc::Label* DPSText = nullptr;
  // The gems.
  rc::Label* GemText = nullptr;
  // The parent of the label GenerateMoey makes.
  rc::Object* Generation = nullptr;
  // The button that opens the max-speed panel; both buttons are hidden while the tutorial runs.
  rc::Object* MaxSpeedButton = nullptr;
  // The button that opens the time-travel panel.
  rc::Object* TimeTravelButton = nullptr;
  // The button that opens the settings panel; hidden while the tutorial runs.
  rc::Object* SettingsButton = nullptr;
  // The settings panel on its card.
  SettingsPanel* settingsPanel = nullptr;
  // The buy-multiplier button.
  rc::Image* MultplierImage = nullptr;
  // The multiplier button's sprites for x1, x10, x50 and x100.
  std::array<std::string, 4> MultiplierSprites{};
};

// The world's objects: the levels, the cars and their trails, the first passenger, the fog, and the canvas.
struct WorldView {
  // The three city levels, by level number.
  std::array<LevelController*, 3> lc{};
  // The 22 cars, by car number.
  std::array<Car*, carCount> cars{};
  // The cars' speed trails, whose length follows the speed.
  std::array<rc::Trail*, carCount> CarSpeedTrails{};
  // The passenger placed beside the first car.
  rc::Ref<Human> FirstHuman;
  // The fog over the center.
  rc::Object* Tuman2 = nullptr;
  // The fog over the metropolis.
  rc::Object* Tuman3 = nullptr;
  // The interface canvas's root.
  rc::Object* CanvasTransform = nullptr;
};

// Every view of "Main".
struct MainViews : TopBarView, MeterView, ShopView, WorldView, CardViews {};
