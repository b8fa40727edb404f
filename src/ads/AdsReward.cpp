/*
 * Sets up the rewarded slot: onCreate subscribes and disables the button, then onStart asks for
 * the first ad.
 */
#include "ads/AdsReward.h"

#include "platform/core/AppContext.h"

std::string AdsReward::adsRewardedID;

void AdsReward::onCreate() {
  subscribeSdkReady();
  InitializeRewardedAds();
}

void AdsReward::InitializeRewardedAds() {
  subscribeNotices();
  addShowToButton();
  Wait();
}

void AdsReward::LoadReward() { app().ads->load(rc::AdFormat::Rewarded, adsRewardedID); }
