#pragma once
// The hub of the game scene: holds the game's state (GameState) and the screens' views (MainViews), and carries
// the operations of the economy, the trips, the speed boost and the reward panels. The rules it applies are
// plain functions in game/rules.
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "ads/AdRewardDispatch.h"
#include "camera/MapHost.h"
#include "city/CarTable.h"
#include "city/CityHost.h"
#include "game/KeyHost.h"
#include "game/GameState.h"
#include "game/RewardType.h"
#include "game/Save.h"
#include "game/views/MainViews.h"
#include "platform/core/Component.h"
#include "platform/physics/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "rewards/AfkHost.h"
#include "rewards/BonusHost.h"
#include "rewards/TimeTravelHost.h"
#include "settings/SettingsHost.h"
#include "sound/SoundHost.h"
#include "tutorial/TutorialHost.h"

class CitySound;
class MapController;
class Tutorial;

class GameController : public rc::Component,
                       public GameState,
                       public MainViews,
                       public CityHost,
                       public MapHost,
                       public KeyHost,
                       public AfkHost,
                       public TimeTravelHost,
                       public AdRewardDispatch,
                       public BonusHost,
                       public TutorialHost,
                       public SettingsHost,
                       public SoundHost {
public:
  // Found or made at start-up
  // The camera rig and the camera on the same object.
  MapController* mc = nullptr;
  // The main camera, for rays through screen points.
  rc::Camera* cam = nullptr;
  // The lessons, while the first run's tutorial runs.
  rc::Ref<Tutorial> tutorial;
  // The city's sound, which keeps the payout clinks to a few a second.
  CitySound* citySound = nullptr;

  // Template names: passenger, floating car payout, money burst, grant label, meter burst, fireworks.
  std::string HumanPrefab, CarBucksPrefab, MoneyAnimPrefab, BonusMoneyPrefab, ShkalaAnimPrefab, SalutPrefab;
  // The flights of coins and of gems from a panel to their counter when the player takes its reward.
  std::string CoinFlightPrefab, GemFlightPrefab;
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
  // The traffic speed and the top of the meter, read once per frame by every car and passenger.
  TrafficPace trafficPace() const override;
  // Seconds left of the running max-speed boost, for the button's count-down.
  float boostSecondsLeft() const override;
  // A car's shop level: 0 while it is not bought.
  int carShopLevel(int carNum) const override;
  // The walking-speed upgrade's level, which sets the passengers' pace.
  int walkUpgradeLevel() const override;
  // The city car with this number.
  Car* cityCar(int carNum) const override;
  // The waypoints of a city level.
  LevelController* cityLevel(int level) const override;
  // The body colours a passenger is drawn in.
  const std::vector<glm::vec4>& passengerColours() const override;
  // A car's payout timer filled: pays it.
  void payCar(int carNum) override;
  // A car parked at the end of its route: its next passenger sets off.
  void tripEnded(int carNum) override;
  // A passenger reached its car: the car gets its next route.
  void passengerBoarded(int carNum) override;
  // A press released on the map: one speed tap.
  void mapTapped() override;
  // The first run's tutorial still holds controls back.
  bool tutorialRunning() const override;
  // The highest city level the player has opened.
  int lastOpenedLevel() const override;
  // What the keyboard asks of the game
  // Closes the panel drawn on top through its own close operation; false when none is open.
  bool closeTopPanel() override;
  // A digit key: the shop tab it names.
  void chooseTab(int tab) override;
  // A plus or minus key: one zoom step of the camera rig.
  void zoomMap(bool zoomIn) override;
  // What the settings panel and the camera rig ask of the game (see SettingsHost, MapHost)
  // The choices the settings panel shows.
  const PlayerSettings& playerSettings() const override { return playerChoices; }
  // Takes the panel's changed choices and stores them.
  void changePlayerSettings(const PlayerSettings& settings) override;
  // The light tap of a control, when haptics are on.
  void hapticTap() override { LightTap(); }
  // The settings panel closed: the backdrop counts it down.
  void settingsClosed() override { CountDown(); }
  // Keeps the progress aside as a file, stores a fresh record and opens the game scene again.
  void resetProgress() override;
  // What the city's sound asks (see SoundHost): the camera rig's zoom.
  float cameraZoom() const override;

  // Welcome-back panel
  // The canvas position the panel steps down to when gems run short, under the get-more-gems layer.
  static constexpr int WelcomeUnderGemsIndex = 18;
  // No earlier session has been played: nothing was earned offline.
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
  // A money pickup was pressed: its panel opens.
  void openBonusMoney() override { OpenBonusMoney(); }
  // A gem pickup was pressed: its panel opens.
  void openBonusGem() override { OpenBonusGem(true); }
  // The running tutorial's hooks for the pickups, or none.
  BonusLessons* bonusLessons() override;
  // The tutorial's first purchase has been made.
  bool tutorialBought() const override { return sv.tutorialBought; }
  // A panel of the game is open.
  bool panelOpen() const override { return uiOpened > 0; }
  // A tap marker where the tutorial's finger taps, in canvas units.
  void showTapMarker(glm::vec2 canvasPos) override { Tap(canvasPos, true); }
  // Hands the multiplier image back after the lessons.
  void showMultiplier() override;
  // Hands the max-speed and time-travel buttons back after the lessons.
  void showBoostButtons() override;
  // Clears the tutorial flag, saves, and hands every held-back control back.
  void finishTutorial() override;

  // Reward panels
  // Offers the earnings of a fixed number of seconds as bonus money.
  void OpenBonusMoney();
  // Offers a few gems: 1 to 3 from a pickup, 5 to 15 from the get-more-gems video (isBonus false).
  void OpenBonusGem(bool isBonus);
  // Offers the 60-second boost for a video or gems.
  void OpenMaxSpeed();
  // Offers the short and the long time travel.
  void OpenTimeTravel();
  // Opens the get-more-gems layer over whatever panel is open.
  void OpenGetMoreGems();
  // Shows the spinning clock while a time travel runs.
  void OpenTimeTravelling();
  // Pays the time travel's earnings as the panel that shows them opens.
  void OpenTimeTravelEarned() override;
  // Ad buttons: record what the video pays for; the panel stays open.
  // Video for three times the bonus money.
  void BonusMoneyButton1();
  // Video for three times the bonus gems.
  void BonusGemButton1();
  // Video for the boost.
  void MaxSpeedButton1();
  // Video (an interstitial) for the short time travel.
  void TimeTravelButton1();
  // Video for the long time travel.
  void TimeTravelButton2();
  // Video for a handful of gems.
  void GetMoreGemsButton();
  // Take and gem buttons.
  // Takes the bonus money as offered.
  void BonusMoneyButton2();
  // Takes the bonus gems as offered.
  void BonusGemButton2();
  // Buys the boost with gems.
  void MaxSpeedButton2();
  // Buys the short time travel with gems.
  void TimeTravelButton3();
  // Buys the long time travel with gems.
  void TimeTravelButton4();
  // What a watched video pays.
  // Three times the bonus money.
  void GetBonusMoneyReward();
  // Three times the bonus gems.
  void GetBonusGemReward();
  // The boost.
  void GetMaxSpeedReward();
  // Closes the time-travel panel and starts the clock of the travel on offer.
  void GetTimeTravelReward();
  // The gem panel with 5 to 15 gems.
  void GetMoreGemsReward();
  // Pays the reward recorded in rt and clears video; called once a rewarded video has been watched.
  void GetReward() override;
  // After an interstitial: only the short time travel pays.
  void GetRewardInterstitial() override;
  // Closers: each hides its panel and counts the backdrop down.
  // Closes the bonus-money panel.
  void CloseBonusMoneyPanel();
  // Closes the bonus-gem panel.
  void CloseBonusGemPanel();
  // Closes the max-speed panel.
  void CloseMaxSpeedPanel();
  // Closes the time-travel panel.
  void CloseTimeTravelPanel();
  // Closes the panel of time-travel earnings.
  void CloseOpenTimeTravelEarned();
  // Closes the get-more-gems layer and its own backdrop.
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
  // Reads the player's choices; damaged ones give way to the defaults.
  void ReadPlayerSettings();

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
  // The settings button: opens the settings panel over the backdrop.
  void Settings();
  // Closes the settings panel.
  void CloseSettings();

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
  // Coins or gems fly from a panel to their counter: the taking made visible; the counter's text is the caller's.
  void FlyReward(const rc::Object* panel, bool gems);
  // Shop rows and the money label after money changed.
  void MoneyRefresh();
  // The light haptic tap of most buttons; silent while the player has haptics off.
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
