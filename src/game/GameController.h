#pragma once
// The hub of the game scene: holds the game's state (GameState) and the screens' views (MainViews), reads and
// stores the record, starts the scene up, and answers what the other folders ask through their narrow
// interfaces. The features' own operations live with them: the shop (game/shop), the reward panels and the
// welcome-back panel (game/panels), the speed boost (boost/).
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdRewardDispatch.h"
#include "boost/Boost.h"
#include "camera/MapHost.h"
#include "city/CityHost.h"
#include "game/GameHub.h"
#include "game/GameState.h"
#include "game/KeyHost.h"
#include "game/panels/PanelStack.h"
#include "game/panels/RewardPanels.h"
#include "game/panels/WelcomeBack.h"
#include "game/shop/Shop.h"
#include "game/views/MainViews.h"
#include "platform/core/Component.h"
#include "platform/physics/Camera.h"
#include "rewards/AfkHost.h"
#include "rewards/BonusHost.h"
#include "rewards/TimeTravelHost.h"
#include "progress/ProgressHost.h"
#include "settings/SettingsHost.h"
#include "sound/SoundHost.h"
#include "tutorial/TutorialHost.h"

class CitySound;
class MapController;
class ProgressPanel;
class Tutorial;

class GameController : public rc::Component,
                       public GameState,
                       public MainViews,
                       public GameHub,
                       public BoostHost,
                       public CityHost,
                       public MapHost,
                       public KeyHost,
                       public AfkHost,
                       public TimeTravelHost,
                       public AdRewardDispatch,
                       public BonusHost,
                       public TutorialHost,
                       public SettingsHost,
                       public ProgressHost,
                       public SoundHost {
public:
  GameController();

  // The features of the scene, each with its own operations.
  PanelStack panelStack;
  Boost boost;
  Shop shop;
  RewardPanels panels;
  WelcomeBack welcome;

  // Found or made at start-up
  // The camera rig and the camera on the same object.
  MapController* mc = nullptr;
  // The main camera, for rays through screen points.
  rc::Camera* cam = nullptr;
  // The lessons, while the first run's tutorial runs.
  rc::Ref<Tutorial> tutorial;
  // The city's sound, which keeps the payout clinks to a few a second.
  CitySound* citySound = nullptr;

  // Template names: passenger, floating car payout, grant label.
  std::string HumanPrefab, CarBucksPrefab, BonusMoneyPrefab;
  // Body colours a passenger is drawn in.
  std::vector<glm::vec4> HumanMaterials;

  // Engine hooks
  // Reads the record, builds the screen state and opens the cars already bought.
  void onStart() override;
  // The speed drain and the boost countdown.
  void onFrame(float dt) override;
  // Pause, resume and quit store the record.
  void onPause() override;
  void onResume() override;
  void onQuit() override;

  // Record
  // Reads the record from the store, or starts a new game; an unreadable one is kept aside.
  void IdentSave();
  void SavePrefs() override;
  // Reads the player's choices; damaged ones give way to the defaults.
  void ReadPlayerSettings();

  // Payouts and grants
  // A payout of car num: money, the floating label, the refreshed rows and the stored record.
  void GetCarMoney(int num) override;
  // The developer's money grant.
  void GenerateMoey();
  // A number as the interface writes it.
  static std::string ReturnNum(int n);

  // The settings button: opens the settings panel over the backdrop.
  void Settings();
  // Closes the settings panel.
  void CloseSettings();

  // Trips
  // A car's city level and its number within that level, from the car table.
  static int getLevel(int carNum);
  static int getCarNumInParent(int carNum);
  // Starts car carNum's trip from its spot to another spot of 0..4.
  void SetCarPath(int carNum) override;
  // Makes a passenger of car carNum: type 0 walks to it, 1 walks away; permanent ones skip the waits.
  void GenerateHuman(int type, int carNum, bool permanent);

  // What the features ask of the hub (GameHub, BoostHost)
  void LightTap() override;
  void RefreshMoneyText() override;
  void RefreshDPS() override;
  void MoneyRefresh() override;
  void RefreshGemText() override;
  glm::vec2 PointerPixels() const override;
  void carOpened(int carNum, bool firstHuman) override;
  void showCityLevel(int level) override;
  bool lessonDone(TutorialStep step) override;
  float meterTop() const override;
  float unitsPerPixel() const override { return deltaScreen; }
  void showTrails(float seconds) override;
  void speedTapped() override;

  // What the city, the camera rig and the keys ask of the game (CityHost, MapHost, KeyHost)
  TrafficPace trafficPace() const override { return boost.trafficPace(); }
  float boostSecondsLeft() const override { return boost.boostSecondsLeft(); }
  float carProgress(int carNum, float dt) const override;
  float walkStep(float dt, bool run) const override;
  Car* cityCar(int carNum) const override { return cars[carNum]; }
  LevelController* cityLevel(int level) const override { return lc[level]; }
  const std::vector<glm::vec4>& passengerColours() const override { return HumanMaterials; }
  void tripEnded(int carNum) override;
  void mapTapped() override { boost.SpeedUp(); }
  bool tutorialRunning() const override { return sv.tutorial; }
  int lastOpenedLevel() const override { return sv.lastOpenedLevel; }
  bool closeTopPanel() override { return panelStack.closeTop(); }
  void chooseTab(int tab) override { shop.Tab(tab); }
  void zoomMap(bool zoomIn) override;

  // What the settings panel asks of the game (SettingsHost)
  const PlayerSettings& playerSettings() const override { return playerChoices; }
  void changePlayerSettings(const PlayerSettings& settings) override;
  void settingsClosed() override { panelStack.close(); }
  // Keeps the progress aside as a file, stores a fresh record and opens the game scene again.
  void resetProgress() override;
  // What the city's sound asks (see SoundHost): the camera rig's zoom.
  float cameraZoom() const override;

  // Progress: export, import and the kept copies (see ProgressHost; GameControllerProgress.cpp)
  // The progress panel, opened from the settings panel.
  ProgressPanel* progressPanel = nullptr;
  // The settings panel's Progress button: opens the progress panel over it.
  void OpenProgress();
  std::string exportProgress(std::string& writtenTo) override;
  std::optional<std::string> describeProgressCode(const std::string& text, std::string& why) override;
  bool importProgress(const std::string& text, std::string& why) override;
  std::vector<KeptProgress> keptProgress() override;
  bool restoreProgress(const std::string& path, std::string& why) override;
  // Keeps the current record as keptAs, stores next and starts the scene again from it.
  void replaceProgress(const Save& next, const std::string& keptAs, const std::string& what);

  // What the offline earnings, the time travel, the ads, the pickups and the lessons ask of the game
  bool firstTimeInGame() const override { return sv.firstTime; }
  void OpenWelcome(int totalSec) override { welcome.OpenWelcome(totalSec); }
  void OpenTimeTravelEarned() override { panels.OpenTimeTravelEarned(); }
  void GetReward() override { panels.GetReward(); }
  void GetRewardInterstitial() override { panels.GetRewardInterstitial(); }
  void openBonusMoney() override { panels.OpenBonusMoney(); }
  void openBonusGem() override { panels.OpenBonusGem(true); }
  BonusLessons* bonusLessons() override;
  bool tutorialBought() const override { return sv.tutorialBought; }
  bool panelOpen() const override { return panelStack.anyOpen(); }
  void showTapMarker(glm::vec2 canvasPos) override { boost.Tap(canvasPos, true); }
  void showMultiplier() override;
  void showBoostButtons() override;
  void finishTutorial() override;

private:
  // The panels the keys close, each with its own close operation.
  void addClosablePanels();
  // Shows the cars bought in earlier sessions and sets them driving.
  void OpenOwnedCars();
  // Makes the lessons while the first run's tutorial runs.
  void StartTutorial();
  // Makes the floating "+ amount" labels over a paying car.
  void MakeCarBucks(int num);
};
