#include "scenes/MainScene.h"
#include "scenes/ProgressBuilder.h"

#include "game/GameController.h"
#include "platform/physics/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "rewards/BonusMoney.h"
#include "scenes/AdsBuilder.h"
#include "scenes/BonusBuilder.h"
#include "scenes/CityBuilder.h"
#include "scenes/FeelBuilder.h"
#include "scenes/MainAutomation.h"
#include "scenes/MainChecksums.h"
#include "scenes/MainLayout.h"
#include "scenes/RewardsAutomation.h"
#include "scenes/SettingsBuilder.h"
#include "scenes/TutorialBuilder.h"
#include "sound/CitySound.h"

namespace {

using mainui::Place;

// Sprite fields name the sprite the renderer draws for them.
void setSprites(GameController& gc) {
  gc.MultiplierSprites = {"MultiplierSprites[0]", "MultiplierSprites[1]", "MultiplierSprites[2]", "MultiplierSprites[3]"};
  gc.ItemMaxSprite = "ItemMaxSprite";
  gc.ItemLockedSprite = "ItemLockedSprite";
  gc.ItemAvialableSprite = "ItemAvialableSprite";
  gc.ItemNotAvialableSprite = "ItemNotAvialableSprite";
  gc.UpgradeAvialableSprite = "UpgradeAvialableSprite";
  gc.UpgradeNotAvialableSprite = "UpgradeNotAvialableSprite";
  gc.UpgradeVideoSprite = "UpgradeVideoSprite";
}

void setTemplates(GameController& gc) {
  // The passenger and car payout templates and the passengers' colours are the city's: buildCity sets them; the
  // money burst, the meter burst and the fireworks are the feel's: buildFeel sets them.
  gc.BonusMoneyPrefab = "BonusMoney";
}

rc::Object& bonusMoneyLabel(rc::Scene& scene, rc::Transform* parent) {
  rc::Object& root = scene.spawn("BonusMoney", parent);
  auto& rect = root.add<rc::RectTransform>();
  rect.sizeDelta = {160.0f, 30.0f};
  BonusMoney& bonus = root.add<BonusMoney>();
  bonus.rt = &rect;
  bonus.image = &mainui::image(scene, "Icon", root, {{0.0f, 0.5f}, {14.0f, 0.0f}, {24.0f, 24.0f}}, "coin",
                               mainui::color::white);
  bonus.text = &mainui::label(scene, "Text", root, {{0.0f, 0.5f}, {30.0f, 0.0f}, {130.0f, 28.0f}, {0.0f, 0.5f}}, "",
                              22.0f, mainui::color::navy, rc::Label::Align::Left, true);
  // It rises over the city: a white rim keeps it readable on any roof or street.
  bonus.text->outline = mainui::color::white;
  return root;
}

}  // namespace

void buildMainScene(rc::Scene& scene) {
  rc::Object& camera = scene.spawn("Main Camera");
  camera.add<rc::Camera>();
  scene.setMainCamera(&camera);
  GameController& gc = camera.add<GameController>();
  setSprites(gc);
  setTemplates(gc);

  rc::Object& canvas = scene.spawn("CanvasTransform");
  canvas.add<rc::RectTransform>();
  // In a landscape window the interface stands at the right edge as on a phone, the city fills the rest.
  canvas.add<rc::Canvas>().columnAtEdge = true;
  canvas.add<rc::EventSystem>();
  gc.CanvasTransform = &canvas;

  buildCity(scene, gc);

  mainui::buildInterface(scene, canvas, gc);
  mainui::buildShop(scene, canvas, gc);
  // The camera rig (after the controller, which reads the record first), map surface, zoom and tap markers.
  buildFeel(scene, gc);
  // The city's hum, the music and the payout clinks; the camera's zoom sets their level.
  gc.citySound = &camera.add<CitySound>();
  gc.citySound->host = &gc;
  mainui::buildSettingsButton(scene, canvas, gc);
  // The panels lie over everything else; the offline earnings follow the camera rig on the controller's object.
  mainui::buildPanels(scene, canvas, gc);
  mainui::buildSettingsPanel(scene, canvas, gc);
  // The banner on a failed save, and the progress panel over the settings panel.
  mainui::buildSaveNotice(scene, canvas);
  mainui::buildProgressPanel(scene, canvas, gc);
  // The quit question lies over the panels.
  mainui::buildKeyControls(scene, canvas, gc);
  // The ad slots go onto the panels' ad buttons.
  buildAds(scene, gc, &gc);
  buildBonus(scene, camera);
  setupMainAutomation(scene, gc);
  setupRewardsAutomation(scene, gc);
  addMainChecksums(scene, gc);
  registerTutorialAutomation(scene, gc);
}

void registerMainTemplates(rc::Templates& templates) {
  registerCityTemplates(templates);
  templates.add("BonusMoney", bonusMoneyLabel);
  registerFeelTemplates(templates);
  registerBonusTemplates(templates);
  registerTutorialTemplates(templates);
}
