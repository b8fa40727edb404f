// The feel wiring of the real "Main" scene: one rig, the map beneath the interface, markers, pulses and templates.
#include <gtest/gtest.h>

#include "../game/MainGame.h"
#include "boost/TapImage.h"
#include "camera/Map.h"
#include "camera/MapController.h"
#include "effects/ButtonPop.h"
#include "platform/ui/EventSystem.h"

using ridecity::test::MainGame;

namespace {

// A point over the city, clear of every control.
const glm::vec2 cityPoint{270.0f, 620.0f};

// Counts every match, since a lookup by name returns one object and would not reveal a duplicate.
int objectsNamed(const rc::Scene& scene, const std::string& name) {
  int n = 0;
  for (const auto& o : scene.objects()) n += o->name == name ? 1 : 0;
  return n;
}

}  // namespace

TEST(MainSceneFeel, OneRigOneMapBeneathTheInterfaceAndFiveMarkers) {
  MainGame game;
  GameController& gc = game.gc();
  rc::Scene& scene = game.game->scene();
  int rigs = 0;
  // Walks the component list for the same reason: get() returns a single rig even if wiring had
  // added a second one.
  for (auto& c : gc.object().components()) rigs += dynamic_cast<MapController*>(c.get()) ? 1 : 0;
  EXPECT_EQ(rigs, 1);
  // The hub's pointer must be the rig on its own object. This is an ASSERT because the pointer is
  // dereferenced further down.
  ASSERT_EQ(gc.mc, gc.object().get<MapController>());
  EXPECT_EQ(objectsNamed(scene, "Map"), 1);
  EXPECT_EQ(objectsNamed(scene, "ZoomButton1"), 1);
  // As first child, the map lies beneath the other controls, so they get a press before it does.
  EXPECT_EQ(&gc.CanvasTransform->child(0), scene.find("Map"));
  ASSERT_EQ(gc.Taps->childCount(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_NE(gc.Taps->child(i).get<TapImage>(), nullptr);
  EXPECT_EQ(gc.cam->fieldOfView, 45.0f);
  EXPECT_NE(gc.MaxSpeedButton->get<ButtonPop>(), nullptr);
  EXPECT_NE(gc.TimeTravelButton->get<ButtonPop>(), nullptr);
  EXPECT_FALSE(gc.mc->ZoomButton1->activeSelf()) << "hidden during the tutorial";
  // Effects look their templates up by name, so every name here has to be registered in the real
  // scene's context.
  for (const char* name : {"SalutPartL", "SalutPartR", "Salut", "MoneyAnim", "ShkalaAnim"})
    EXPECT_TRUE(game.game->context().templates->has(name)) << name;
}

TEST(MainSceneFeel, ATapOverTheCityIsASpeedTapAndATabGlidesTheCamera) {
  MainGame game;
  game.frames(1);
  auto* events = game.gc().CanvasTransform->get<rc::EventSystem>();
  events->pointerDown(0, cityPoint);
  events->pointerUp(0, cityPoint);
  // One press and release is worth exactly one tap, and its marker is now last of the five.
  EXPECT_NEAR(game.gc().speed, 0.24f, 1e-6f);
  EXPECT_EQ(game.gc().Taps->child(4).activeSelf(), true);

  game.endTutorial();
  game.gc().shop.Tab(1);
  EXPECT_TRUE(game.gc().mc->levelChangeAnimBool);
  // The flag alone would also be false for a cancelled glide; the resting value 0.5 shows that it
  // arrived at the stop for tab 1.
  game.frames(47);
  EXPECT_FALSE(game.gc().mc->levelChangeAnimBool);
  EXPECT_NEAR(game.gc().mc->levelChangeAnimFloat, 0.5f, 1e-3f);
}
