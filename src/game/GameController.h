#pragma once
// The hub of the game scene: owns the save record, drives the shop, the labels and tabs, and carries
// the operations of the economy, the trips, the speed boost and the reward panels.
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "ads/AdRewardDispatch.h"
#include "camera/MapHost.h"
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
#include "rewards/TimeTravelHost.h"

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
                       public AdRewardDispatch {
public:
  // Game state
  Save sv;
  int tabNum = 0;
  std::array<bool, 4> notifInt{};
  float deltaScreen = 0.0f;
  float speed = 1.0f;
  int plus = 1;
  bool isFistHuman = false;
  int upgradeToReward = 0;
  float multiplier = 1.0f;
  float delta = 0.0f;
  bool video = false;
  rewardType rt = rewardType::welcome;
  int welcomeMoney = 0;
  int bonusMoney = 0;
  int bonusGem = 0;
  // How many open panels share the backdrop Background.
  int uiOpened = 0;
  bool isGetMoreGem = false;
  int timeTravelSec = 0;
  bool boostSpeedAnimBool = false;
  float boostSpeedAnimFloat = 0.0f;
  float boostSpeedAnimFloat1 = 60.0f;
  bool speedAnimBool = false;

  // Found or made at start-up
  MapController* mc = nullptr;
  rc::Camera* cam = nullptr;
  Tutorial* tutorial = nullptr;

  // Scene references
  std::array<LevelController*, 3> lc{};
  std::array<Car*, 22> cars{};
  rc::Ref<Human> FirstHuman;
  std::array<Item*, 22> Items{};
  std::array<UpgradeItem*, 5> ItemsU{};
  rc::Label* MoneyText = nullptr;
  rc::Label* DPSText = nullptr;
  rc::Label* GemText = nullptr;
  rc::Label* ShkalaText = nullptr;
  std::array<rc::Label*, 4> TabText{};
  rc::Image* ShkalaProgress = nullptr;
  rc::Image* MaxSpeedProgress = nullptr;
  rc::Image* MaxSpeedProgress1 = nullptr;
  rc::Image* MultplierImage = nullptr;
  std::array<std::string, 4> MultiplierSprites{};
  std::string ItemMaxSprite, ItemLockedSprite, ItemAvialableSprite, ItemNotAvialableSprite;
  std::string UpgradeAvialableSprite, UpgradeNotAvialableSprite, UpgradeVideoSprite;
  std::array<rc::Object*, 4> ScrollPanels{};
  rc::RectTransform* SelectedTab = nullptr;
  std::array<rc::Object*, 4> Notifications{};
  rc::Object* Locked2 = nullptr;
  rc::Object* Tuman2 = nullptr;
  rc::Object* Tuman3 = nullptr;
  std::array<rc::Trail*, 22> CarSpeedTrails{};
  rc::Object* CanvasTransform = nullptr;
  rc::Object* Taps = nullptr;
  rc::Object* Generation = nullptr;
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
  rc::Object* MaxSpeedButton = nullptr;
  rc::Object* TimeTravelButton = nullptr;
  // Template names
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

  // What the city, the tap markers and the camera rig ask of the game
  float trafficSpeed() const override;
  float boostLimit() const override;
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
  void onStart() override;
  void onFrame(float dt) override;
  void onPause() override;
  void onResume() override;
  void onQuit() override;

  // Record
  void IdentSave();
  void SavePrefs();

  // Screen state
  void Tab(int t);
  void UpdateTabs(int t);
  void CheckTumans();
  void UpdateMultiplierImage();
  void UpdateItems();
  void UpdateUpgrades();
  void Settings();

  // Economy
  int GetItemCost(int num, int plus);
  int GetItemUCost(int num);
  int GetCurrentDPS(int num);
  std::string GetCurrentSpeed(int num);
  static std::string ReturnNum(int n);
  void Buy(int num);
  void BuyUpgrade(int num);
  void RewardUpgrade();
  void GetCarMoney(int num);
  void ChangeMultipliyer();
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
  void RefreshMoneyText();
  // Recomputes sv.DPS from the car levels and shows it.
  void RefreshDPS();
  // The meter refresh after a level of the boost-limit upgrade.
  void RefreshBoostLabels();
  void OpenOwnedCars();
  void StartTutorial();
  // Puts an unreadable stored record aside (a file in the data folder) with a log line.
  void KeepUnreadableSave(const std::string& text, const std::string& why);
  // Makes the floating "+ amount" labels over a paying car.
  void MakeCarBucks(int num);

  // Trips
  // A car's city level and its number within that level; they depend on the car number alone.
  static int getLevel(int carNum);
  static int getCarNumInParent(int carNum);
  void SetCarPath(int carNum);
  void GenerateHuman(int type, int carNum, bool permanent);
};
