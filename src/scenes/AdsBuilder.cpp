/*
 * Connects the scene's buttons to the ads. buildAds copies the ad unit ids from the configuration,
 * spawns one object for the controller and the payout, then attaches a slot to each listed button
 * it finds. The first rewarded slot also serves the upgrade rows, and a dump section reports on
 * the slots, reports and payouts. The buttons and gc.ItemsU must be filled in before buildAds
 * runs, because whatever is absent then is skipped without a message.
 */
#include "scenes/AdsBuilder.h"

#include "ads/AdsController.h"
#include "ads/AdsInters.h"
#include "ads/AdsPayout.h"
#include "ads/AdsReward.h"
#include "game/GameConfig.h"
#include "game/GameController.h"
#include "game/shop/UpgradeItem.h"
#include "game/rules/Economy.h"
#include "platform/core/AppContext.h"
#include "scenes/MainLayout.h"

namespace {

using Json = nlohmann::ordered_json;

// The buttons of the reward panels that show a rewarded ad, and the one that shows an interstitial.
const char* const rewardedButtons[] = {"WelcomeButton1",    "BonusMoneyButton1",  "BonusGemButton1",
                                       "MaxSpeedButton1",   "TimeTravelButton2",  "GetMoreGemsButton"};
const char* const interstitialButtons[] = {"TimeTravelButton1"};

// The slot's own small line along the bottom of the button, so the button keeps its caption ("x2", "20 sec").
rc::Label& slotLabel(rc::Scene& scene, rc::Object& button) {
  const float width = button.get<rc::RectTransform>()->sizeDelta.x;
  return mainui::label(scene, "textAvailibleAds", button, {{0.5f, 0.0f}, {16.0f, 9.0f}, {width - 50.0f, 14.0f}}, "",
                       12.0f, mainui::color::white, rc::Label::Align::Center, true);
}

// Puts a slot on the named button; null while the scene has no such button.
template <class Slot>
Slot* attachSlot(rc::Scene& scene, const char* name) {
  rc::Object* object = scene.find(name);
  rc::Button* button = object ? object->get<rc::Button>() : nullptr;
  // Checked before the slot is added, so a refused button is left without a half-filled one.
  if (!button || !object->get<rc::RectTransform>()) return nullptr;
  Slot& slot = object->add<Slot>();
  slot.buttonViewAds = button;
  slot.textAvailibleAds = &slotLabel(scene, *object);
  return &slot;
}

// An upgrade row at its video level shows a rewarded ad once BuyUpgrade has recorded what the ad pays for.
void attachUpgradeVideos(GameController& gc, AdsReward& slot) {
  for (int u = 0; u < 5; ++u) {
    UpgradeItem* row = gc.ItemsU[u];
    rc::Button* button = row && row->ButtonImage ? row->ButtonImage->object().get<rc::Button>() : nullptr;
    if (!button) continue;
    // u is copied because the loop variable is gone by the time of a press; gc and slot are held
    // by reference and must outlive the button. The recorded upgrade must be this row's: a press
    // on row 2 shows nothing while upgradeToReward is 1.
    button->addListener([&gc, &slot, u] {
      if (gc.video && gc.rt == rewardType::upgrade && gc.upgradeToReward == u && rules::isVideoLevel(gc.sv.itemsU[u]))
        slot.Show();
    });
  }
}

// Works for both slot classes because they share these field names; button and label are read
// unchecked, as attachSlot has set both.
template <class Slot>
Json describeSlot(const Slot& slot, const char* format) {
  return {{"button", slot.object().name},
          {"format", format},
          {"interactable", slot.buttonViewAds->interactable},
          {"label", slot.textAvailibleAds->text},
          {"retryAttempt", slot.retryAttempt}};
}

}  // namespace

void buildAds(rc::Scene& scene, GameController& gc, AdRewardDispatch* dispatch) {
  const Config config = configFrom(*scene.app().config);
  // These ids are static, so one serves all slots of its kind; they are set before any slot is
  // attached.
  AdsController::adsBannerID = config.bannerAdUnitId;
  AdsInters::adsInterstitialID = config.interstitialAdUnitId;
  AdsReward::adsRewardedID = config.rewardedAdUnitId;

  rc::Object& object = scene.spawn("AdsController");
  AdsController& controller = object.add<AdsController>();
  controller.sdkKey = config.sdkKey;
  controller.backendBaseUrl = config.adBackendBaseUrl;
  AdsPayout& payout = object.add<AdsPayout>();
  payout.dispatch = dispatch;

  std::vector<AdsReward*> rewarded;
  std::vector<AdsInters*> interstitials;
  // The order of the names matters: the first button found supplies the slot that the upgrade rows
  // use.
  for (const char* name : rewardedButtons)
    if (auto* slot = attachSlot<AdsReward>(scene, name)) rewarded.push_back(slot);
  for (const char* name : interstitialButtons)
    if (auto* slot = attachSlot<AdsInters>(scene, name)) interstitials.push_back(slot);
  // With no rewarded slot the upgrade rows get no listener, so a press on them shows no ad from
  // here.
  if (!rewarded.empty()) attachUpgradeVideos(gc, *rewarded.front());

  // The two lists are copied, since the locals end with this function while the section is called
  // later; the slots they point to, the controller and the payout must still exist then.
  scene.automation.addSection("ads", [&scene, &controller, &payout, rewarded, interstitials] {
    Json j;
    j["network"] = scene.app().ads->describe();
    // The JSON type keeps insertion order, so the order of these steps is the order of keys in the
    // dump.
    Json slots = Json::array();
    for (const AdsReward* slot : rewarded) slots.push_back(describeSlot(*slot, "rewarded"));
    for (const AdsInters* slot : interstitials) slots.push_back(describeSlot(*slot, "interstitial"));
    j["slots"] = slots;
    Json reports = Json::array();
    for (const auto& report : controller.reports()) reports.push_back({{"address", report.address}, {"state", report.state}});
    j["reportsSent"] = controller.reports().size();
    j["reports"] = reports;
    j["rewardsPaid"] = payout.rewardsPaid;
    j["interstitialsPaid"] = payout.interstitialsPaid;
    return j;
  });
}
