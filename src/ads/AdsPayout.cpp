/*
 * Turns ad notices into payouts through dispatch, comparing impression ids to recognise repeats. A
 * rewarded ad pays on its grant notice; an interstitial needs two notices in order, displayed and
 * then hidden, with the same id. The counters rise even when no dispatch is set.
 */
#include "ads/AdsPayout.h"

#include "platform/core/AppContext.h"

void AdsPayout::onCreate() {
  rc::AdNetwork& ads = *app().ads;
  using Unit = const std::string&;
  using Info = const rc::AdInfo&;
  granted_ = ads.notices(rc::AdFormat::Rewarded).rewardGranted.subscribe([this](Unit, Info i) { OnRewardGranted(i); });
  displayed_ = ads.notices(rc::AdFormat::Interstitial).displayed.subscribe([this](Unit, Info i) {
    OnInterstitialDisplayed(i);
  });
  hidden_ = ads.notices(rc::AdFormat::Interstitial).hidden.subscribe([this](Unit, Info i) { OnInterstitialHidden(i); });
}

void AdsPayout::onDestroy() {
  rc::AdNetwork& ads = *app().ads;
  ads.notices(rc::AdFormat::Rewarded).rewardGranted.unsubscribe(granted_);
  ads.notices(rc::AdFormat::Interstitial).displayed.unsubscribe(displayed_);
  ads.notices(rc::AdFormat::Interstitial).hidden.unsubscribe(hidden_);
}

void AdsPayout::OnRewardGranted(const rc::AdInfo& adInfo) {
  // An ad without an id cannot be told from a repeat and pays nothing. Only the last id is kept:
  // A, A, B pays twice.
  if (adInfo.impressionId.empty() || adInfo.impressionId == lastPaidReward_) return;
  lastPaidReward_ = adInfo.impressionId;
  ++rewardsPaid;
  if (dispatch) dispatch->GetReward();
}

void AdsPayout::OnInterstitialDisplayed(const rc::AdInfo& adInfo) { shownInterstitial_ = adInfo.impressionId; }

void AdsPayout::OnInterstitialHidden(const rc::AdInfo& adInfo) {
  if (shownInterstitial_.empty() || adInfo.impressionId != shownInterstitial_) return;
  // Cleared before the payout, so a repeated hidden notice finds no id and stops above.
  shownInterstitial_.clear();
  ++interstitialsPaid;
  if (dispatch) dispatch->GetRewardInterstitial();
}
