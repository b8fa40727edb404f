#include "ads/AdsReward.h"

#include "platform/core/AppContext.h"

std::string AdsReward::adsRewardedID;

namespace {

rc::AdFormatNotices& rewardedNotices(rc::AdNetwork& ads) { return ads.notices(rc::AdFormat::Rewarded); }

}  // namespace

void AdsReward::onCreate() {
  sdkInitialized_ =
      app().ads->sdkInitialized.subscribe([this](const rc::AdConfiguration& c) { OnSdkInitializedEvent(c); });
  InitializeRewardedAds();
}

void AdsReward::InitializeRewardedAds() {
  rc::AdFormatNotices& n = rewardedNotices(*app().ads);
  using Unit = const std::string&;
  using Info = const rc::AdInfo&;
  using Error = const rc::AdError&;
  subscriptions_.loaded = n.loaded.subscribe([this](Unit u, Info i) { OnRewardLoadedEvent(u, i); });
  subscriptions_.loadFailed = n.loadFailed.subscribe([this](Unit u, Error e) { OnRewardLoadFailedEvent(u, e); });
  subscriptions_.displayed = n.displayed.subscribe([this](Unit u, Info i) { OnRewardDisplayedEvent(u, i); });
  subscriptions_.clicked = n.clicked.subscribe([this](Unit u, Info i) { OnRewardClickedEvent(u, i); });
  subscriptions_.hidden = n.hidden.subscribe([this](Unit u, Info i) { OnRewardHiddenEvent(u, i); });
  subscriptions_.displayFailed = n.displayFailed.subscribe(
      [this](Unit u, Error e, Info i) { OnRewardAdFailedToDisplayEvent(u, e, i); });
  buttonViewAds->addListener([this, life = lifeToken()] {
    if (!life.expired()) Show();
  });
  Wait();
}

void AdsReward::onDestroy() {
  rc::AdNetwork& ads = *app().ads;
  ads.sdkInitialized.unsubscribe(sdkInitialized_);
  subscriptions_.removeFrom(rewardedNotices(ads));
}

void AdsReward::Show() {
  if (app().ads->isReady(rc::AdFormat::Rewarded, adsRewardedID))
    app().ads->show(rc::AdFormat::Rewarded, adsRewardedID, "", "");
}

void AdsReward::LoadReward() { app().ads->load(rc::AdFormat::Rewarded, adsRewardedID); }

void AdsReward::Wait() {
  buttonViewAds->interactable = false;
  textAvailibleAds->text = ads::waitText;
}

void AdsReward::OnSdkInitializedEvent(const rc::AdConfiguration&) { LoadReward(); }

void AdsReward::OnRewardLoadedEvent(const std::string&, const rc::AdInfo&) {
  buttonViewAds->interactable = true;
  textAvailibleAds->text = ads::readyText;
  retryAttempt = 0;
}

void AdsReward::OnRewardLoadFailedEvent(const std::string&, const rc::AdError&) {
  ++retryAttempt;
  invoke(ads::RetryDelay(retryAttempt), [this] { LoadReward(); });
  Wait();
}

void AdsReward::OnRewardDisplayedEvent(const std::string&, const rc::AdInfo&) {
  Wait();
  LoadReward();
}

void AdsReward::OnRewardAdFailedToDisplayEvent(const std::string&, const rc::AdError&, const rc::AdInfo&) {
  LoadReward();
}

void AdsReward::OnRewardClickedEvent(const std::string&, const rc::AdInfo&) {}

void AdsReward::OnRewardHiddenEvent(const std::string&, const rc::AdInfo&) { LoadReward(); }
