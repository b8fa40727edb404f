#pragma once
// The hub of the game scene: owns the save record, drives the shop, the labels and tabs, and carries
// the operations of the economy, the trips, the speed boost and the reward panels.
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "ads/AdRewardDispatch.h"
#include "camera/MapHost.h"
#include "city/CarTable.h"
#include "city/CityHost.h"
#include "game/KeyHost.h"
#include "game/RewardType.h"
#include "game/Save.h"
#include "platform/core/Component.h"
#include "platform/physics/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "rewards/AfkHost.h"
#include "rewards/BonusHost.h"
#include "rewards/TimeTravelHost.h"
#include "tutorial/TutorialHost.h"

class MapController;
class Tutorial;
class LevelController;
class Car;
class Human;
class Item;
class UpgradeItem;

class GameController : public rc::Component,
                       public CityHost,
                       public MapHost,
                       public KeyHost,
                       public AfkHost,
                       public TimeTravelHost,
                       public AdRewardDispatch,
                       public BonusHost,
                       public TutorialHost {
public:
  // Game state
  // The current record; replaced as a whole whenever it is read from the store.
  Save sv;
  // The shop tab on screen: 0, 1, 2 the city levels, 3 the upgrades.
  int tabNum = 0;
  // Per tab: something there can be bought or unlocked (the dot on its button).
  std::array<bool, 4> notifInt{};
  // Interface units per screen pixel, set at start-up.
  float deltaScreen = 0.0f;
  // The traffic speed from taps and the boost: 0 at rest.
  float speed = 1.0f;
  // Levels bought by the last car purchase.
  int plus = 1;
  // The last car purchase was the very first car.
  bool isFistHuman = false;
  // The upgrade that waits for a rewarded video.
  int upgradeToReward = 0;
  // The level factor of the last car price computed.
  float multiplier = 1.0f;
  // The level ratio (level / top level) of the last car price computed.
  float delta = 0.0f;
  // A rewarded video has been asked for.
  bool video = false;
  // What the asked-for video pays for.
  rewardType rt = rewardType::welcome;
  // The offline earnings the welcome panel offers.
  int welcomeMoney = 0;
  // The money and the gems a bonus panel offers.
  int bonusMoney = 0;
  int bonusGem = 0;
  // How many open panels share the backdrop Background.
  int uiOpened = 0;
  // The gem panel was opened to get more gems.
  bool isGetMoreGem = false;
  // The seconds of the time travel on offer.
  int timeTravelSec = 0;
  // The 60-second boost runs.
  bool boostSpeedAnimBool = false;
  // Seconds of boost left, and the length of the boost as it was last started or extended.
  float boostSpeedAnimFloat = 0.0f;
  float boostSpeedAnimFloat1 = 60.0f;
  // The speed drains toward rest.
  bool speedAnimBool = false;

  // Found or made at start-up
  // The camera rig and the camera on the same object.
  MapController* mc = nullptr;
  rc::Camera* cam = nullptr;
  // The lessons, while the first run's tutorial runs.
  rc::Ref<Tutorial> tutorial;

  // Scene references
  // The three city levels, by level number.
  std::array<LevelController*, 3> lc{};
  // The 22 cars, by car number.
  std::array<Car*, carCount> cars{};
  // The passenger placed beside the first car.
  rc::Ref<Human> FirstHuman;
  // The shop rows: cars by car number, upgrades by upgrade number.
  std::array<Item*, carCount> Items{};
  std::array<UpgradeItem*, 5> ItemsU{};
  // Money, the summed earnings per payout, gems and the speed meter's value.
  rc::Label* MoneyText = nullptr;
  rc::Label* DPSText = nullptr;
  rc::Label* GemText = nullptr;
  rc::Label* ShkalaText = nullptr;
  // The tab buttons' labels.
  std::array<rc::Label*, 4> TabText{};
  // The speed meter's bar and the two bars of the boost countdown.
  rc::Image* ShkalaProgress = nullptr;
  rc::Image* MaxSpeedProgress = nullptr;
  rc::Image* MaxSpeedProgress1 = nullptr;
  // The buy-multiplier button and its sprites for x1, x10, x50 and x100.
  rc::Image* MultplierImage = nullptr;
  std::array<std::string, 4> MultiplierSprites{};
  // The sprites of the car rows' and the upgrade rows' buttons by state.
  std::string ItemMaxSprite, ItemLockedSprite, ItemAvialableSprite, ItemNotAvialableSprite;
  std::string UpgradeAvialableSprite, UpgradeNotAvialableSprite, UpgradeVideoSprite;
  // One scrolling list per tab.
  std::array<rc::Object*, 4> ScrollPanels{};
  // The highlight behind the selected tab button.
  rc::RectTransform* SelectedTab = nullptr;
  // The dot on each tab button.
  std::array<rc::Object*, 4> Notifications{};
  // The overlay over the list of a locked city level; its first child carries a label.
  rc::Object* Locked2 = nullptr;
  // The fog over the center and over the metropolis.
  rc::Object* Tuman2 = nullptr;
  rc::Object* Tuman3 = nullptr;
  // The cars' speed trails, whose length follows the speed.
  std::array<rc::Trail*, carCount> CarSpeedTrails{};
  // The interface canvas's root.
  rc::Object* CanvasTransform = nullptr;
  // The holder of the tap markers.
  rc::Object* Taps = nullptr;
  // The parent of the label GenerateMoey makes.
  rc::Object* Generation = nullptr;
  // The reward panels and their backdrops.
  rc::Object* WelcomePanel = nullptr;
  rc::Object* MaxSpeedPanel = nullptr;
  rc::Object* TimeTravelPanel = nullptr;
  rc::Object* TimeTravellingPanel = nullptr;
  rc::Object* TimeTravelEarnedPanel = nullptr;
  rc::Object* GetMoreGemsPanel = nullptr;
  rc::Object* BonusGemPanel = nullptr;
  rc::Object* BonusMoneyPanel = nullptr;
  rc::Object* Background = nullptr;
  rc::Object* Background2 = nullptr;
  // The buttons that open the boost and the time travel panels; hidden while the tutorial runs.
  rc::Object* MaxSpeedButton = nullptr;
  rc::Object* TimeTravelButton = nullptr;
  // Template names: passenger, floating car payout, money burst, grant label, meter burst, fireworks.
  std::string HumanPrefab, CarBucksPrefab, MoneyAnimPrefab, BonusMoneyPrefab, ShkalaAnimPrefab, SalutPrefab;
  // Body colours a passenger is drawn in.
  std::vector<glm::vec4> HumanMaterials;

  // Speed boost and taps
  // One tap on the map: raises the speed, bursts the meter and shows a tap marker; ignored during a boost.
  void SpeedUp();
  // Shows the least recently used tap marker at pos: screen pixels, or canvas units when tutor is set.
  void Tap(glm::vec2 pos, bool tutor);
  // Starts a 60-second boost at full speed, or adds 60 seconds to the one running.
  void BoostSpeed();
  // Per frame: drains the speed toward rest and sets the car trails' lifetime.
  void SpeedAnim(float dt);
  // Per frame: counts the boost down; when it runs out the speed starts draining.
  void BoostSpeedAnim(float dt);
  // The top of the meter: 2 + clamp01(boost-limit upgrade level / 9).
  float BoostLimit() const;
  // Meter refresh: the bar's fill is the speed and the label shows the multiplier.
  void UpdateShkala();
  // Writes the boost limit on the label beside the meter.
  void UpdateBoostLimit();

  // What the city, the tap markers and the camera rig ask of the game (see CityHost, TrafficSpeed, MapHost)
  TrafficPace trafficPace() const override;
  float boostSecondsLeft() const override;
  int carShopLevel(int carNum) const override;
  int walkUpgradeLevel() const override;
  Car* cityCar(int carNum) const override;
  LevelController* cityLevel(int level) const override;
  const std::vector<glm::vec4>& passengerColours() const override;
  void payCar(int carNum) override;
  void tripEnded(int carNum) override;
  void passengerBoarded(int carNum) override;
  void mapTapped() override;
  bool tutorialRunning() const override;
  int lastOpenedLevel() const override;
  // What the keyboard asks of the game
  bool closeTopPanel() override;
  void chooseTab(int tab) override;
  void zoomMap(bool zoomIn) override;

  // Welcome-back panel
  // The canvas position the panel steps down to when gems run short, under the get-more-gems layer.
  static constexpr int WelcomeUnderGemsIndex = 18;
  bool firstTimeInGame() const override { return sv.firstTime; }
  // The offline amount for totalSec seconds away, capped by the time limit; opens the panel from 10 up.
  void OpenWelcome(int totalSec) override;
  // Pays twice the amount after the rewarded video.
  void GetWelcomeReward();
  // Asks for the video that doubles the amount.
  void WelcomeButton1();
  // Pays five times the amount for 5 gems, or opens the get-more-gems panel when they are short.
  void WelcomeButton2();
  // Pays the amount as offered.
  void CloseWelcome();

  // What the bonus pickups and the tutorial ask of the game
  void openBonusMoney() override { OpenBonusMoney(); }
  void openBonusGem() override { OpenBonusGem(true); }
  BonusLessons* bonusLessons() override;
  bool tutorialBought() const override { return sv.tutorialBought; }
  void showTapMarker(glm::vec2 canvasPos) override { Tap(canvasPos, true); }
  void showMultiplier() override;
  void showBoostButtons() override;
  void finishTutorial() override;

  // Reward panels
  void OpenBonusMoney();
  void OpenBonusGem(bool isBonus);
  void OpenMaxSpeed();
  void OpenTimeTravel();
  void OpenGetMoreGems();
  void OpenTimeTravelling();
  void OpenTimeTravelEarned() override;
  // Ad buttons: record what the video pays for; the panel stays open.
  void BonusMoneyButton1();
  void BonusGemButton1();
  void MaxSpeedButton1();
  void TimeTravelButton1();
  void TimeTravelButton2();
  void GetMoreGemsButton();
  // Take and gem buttons.
  void BonusMoneyButton2();
  void BonusGemButton2();
  void MaxSpeedButton2();
  void TimeTravelButton3();
  void TimeTravelButton4();
  // What a watched video pays.
  void GetBonusMoneyReward();
  void GetBonusGemReward();
  void GetMaxSpeedReward();
  void GetTimeTravelReward();
  void GetMoreGemsReward();
  // Pays the reward recorded in rt and clears video; called once a rewarded video has been watched.
  void GetReward() override;
  // After an interstitial: only the short time travel pays.
  void GetRewardInterstitial() override;
  void CloseBonusMoneyPanel();
  void CloseBonusGemPanel();
  void CloseMaxSpeedPanel();
  void CloseTimeTravelPanel();
  void CloseOpenTimeTravelEarned();
  void CloseGetMoreGems();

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
  // Writes the record to the store.
  void SavePrefs();

  // Screen state
  // Shows tab t: its list, its highlight and the dots of the others.
  void Tab(int t);
  // Moves the highlight and the tab labels' colours to tab t.
  void UpdateTabs(int t);
  // Hides the fog over a level once it has a car or its first car can be bought.
  void CheckTumans();
  // Shows the sprite of the current buy multiplier.
  void UpdateMultiplierImage();
  // Refreshes every car row and the dots of the city tabs.
  void UpdateItems();
  // Refreshes every upgrade row and the upgrades tab's dot.
  void UpdateUpgrades();
  // The settings button.
  void Settings();

  // Economy
  // The price of plus levels of car num from its current level; sets multiplier and delta.
  int GetItemCost(int num, int plus);
  // The price of the next level of upgrade num.
  int GetItemUCost(int num);
  // What car num pays per payout at its level.
  int GetCurrentDPS(int num);
  // Car num's level as the row's speed text.
  std::string GetCurrentSpeed(int num);
  // A number as the interface writes it.
  static std::string ReturnNum(int n);
  // Buys levels of car num at the current multiplier, if affordable.
  void Buy(int num);
  // Buys the next level of upgrade num, or asks for a video on every third level.
  void BuyUpgrade(int num);
  // Grants the level of the upgrade that waited for its video.
  void RewardUpgrade();
  // A payout of car num: money, the floating label, the refreshed rows and the stored record.
  void GetCarMoney(int num);
  // Steps the buy multiplier 1, 10, 50, 100, 1.
  void ChangeMultipliyer();
  // The developer's money grant.
  void GenerateMoey();

  // Shared refreshes and start-up steps used across the controller's files.
  // A counted panel opens: one more on the counter; the backdrop shows unless told otherwise.
  void CountUp(bool showBackground = true);
  // A counted panel closes: one less on the counter; the backdrop goes with the last one.
  void CountDown();
  // Shop rows and the money label after money changed.
  void MoneyRefresh();
  void LightTap();
  // A gem button's price: spends it and returns true, or opens the get-more-gems panel when gems are short.
  bool PayGems(int price);
  // Sets the seconds to travel, closes the time-travel panel and starts the clock.
  void TravelFor(int seconds);
  // The current pointer position in screen pixels, as the canvas's event system last saw it.
  glm::vec2 PointerPixels() const;
  // Shows sv.money.
  void RefreshMoneyText();
  // Recomputes sv.DPS from the car levels and shows it.
  void RefreshDPS();
  // The meter refresh after a level of the boost-limit upgrade.
  void RefreshBoostLabels();
  // Shows the cars bought in earlier sessions and sets them driving.
  void OpenOwnedCars();
  // Makes the lessons while the first run's tutorial runs.
  void StartTutorial();
  // City level 1 or 2 is in reach: the last car of the level below is bought, or the level's first car can be.
  bool LevelReached(int level) const;
  // Makes the floating "+ amount" labels over a paying car.
  void MakeCarBucks(int num);

  // Trips
  // A car's city level and its number within that level, from the car table.
  static int getLevel(int carNum);
  static int getCarNumInParent(int carNum);
  // Starts car carNum's trip from its spot to another spot of 0..4.
  void SetCarPath(int carNum);
  // Makes a passenger of car carNum: type 0 walks to it, 1 walks away; permanent ones skip the waits.
  void GenerateHuman(int type, int carNum, bool permanent);
};
