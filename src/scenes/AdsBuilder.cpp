#include "scenes/AdsBuilder.h"

#include "ads/AdsController.h"
#include "ads/AdsInters.h"
#include "ads/AdsPayout.h"
#include "ads/AdsReward.h"
#include "platform/core/AppContext.h"
#include "game/GameConfig.h"

namespace {

using Json = nlohmann::ordered_json;

// The buttons of the reward panels that show a rewarded ad, and the one that shows an interstitial.
const char* const rewardedButtons[] = {"WelcomeButton1",    "BonusMoneyButton1",  "BonusGemButton1",
                                       "MaxSpeedButton1",   "TimeTravelButton2",  "GetMoreGemsButton"};
const char* const interstitialButtons[] = {"TimeTravelButton1"};

// The label a slot writes "WAIT" or "Reward" on: the first label on the button or below it.
rc::Label* slotLabel(rc::Object& button) { return button.getInChildren<rc::Label>(); }

template <class Slot>
Slot* attachSlot(rc::Scene& scene, const char* name) {
  rc::Object* object = scene.find(name);
  rc::Button* button = object ? object->get<rc::Button>() : nullptr;
  rc::Label* label = object ? slotLabel(*object) : nullptr;
  if (!button || !label) return nullptr;
  Slot& slot = object->add<Slot>();
  slot.buttonViewAds = button;
  slot.textAvailibleAds = label;
  return &slot;
}

template <class Slot>
Json describeSlot(const Slot& slot, const char* format) {
  return {{"button", slot.object().name},
          {"format", format},
          {"interactable", slot.buttonViewAds->interactable},
          {"label", slot.textAvailibleAds->text},
          {"retryAttempt", slot.retryAttempt}};
}

}  // namespace

void buildAds(rc::Scene& scene, AdRewardDispatch* dispatch) {
  const Config config = configFrom(*scene.app().config);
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
  for (const char* name : rewardedButtons)
    if (auto* slot = attachSlot<AdsReward>(scene, name)) rewarded.push_back(slot);
  for (const char* name : interstitialButtons)
    if (auto* slot = attachSlot<AdsInters>(scene, name)) interstitials.push_back(slot);

  scene.automation.addSection("ads", [&scene, &controller, &payout, rewarded, interstitials] {
    Json j;
    j["network"] = scene.app().ads->describe();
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
