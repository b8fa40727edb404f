#pragma once
// Pays for watched ads, once per ad: a rewarded ad watched to its end calls GetReward, an interstitial that
// was displayed and then hidden calls GetRewardInterstitial. One per scene, however many slots share a format.
#include <string>

#include "ads/AdRewardDispatch.h"
#include "platform/core/Component.h"
#include "platform/services/AdNetwork.h"

class AdsPayout : public rc::Component {
public:
  AdRewardDispatch* dispatch = nullptr;

  void onCreate() override;
  void onDestroy() override;

  // Payouts made this run, for the dump.
  int rewardsPaid = 0;
  int interstitialsPaid = 0;

private:
  void OnRewardGranted(const rc::AdInfo& adInfo);
  void OnInterstitialDisplayed(const rc::AdInfo& adInfo);
  void OnInterstitialHidden(const rc::AdInfo& adInfo);

  rc::NoticeId granted_, displayed_, hidden_;
  // The last rewarded ad paid, so a repeated end notice pays nothing more.
  std::string lastPaidReward_;
  // The interstitial on screen, cleared once it has paid.
  std::string shownInterstitial_;
};
