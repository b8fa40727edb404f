#pragma once
// Keeps one rewarded ad loaded and ties it to a button: "WAIT" while none is ready, "Reward" once one is.
#include <string>

#include "ads/AdSlot.h"

class AdsReward : public rc::Component {
public:
  // The rewarded ad unit; the scene sets it from the configuration, the same for every instance.
  static std::string adsRewardedID;

  int retryAttempt = 0;
  rc::Button* buttonViewAds = nullptr;
  rc::Label* textAvailibleAds = nullptr;

  void onCreate() override;
  // The first load waits for start-up.
  void onStart() override { LoadReward(); }
  void onDestroy() override;

  // Subscribes the handlers to the rewarded notices and puts Show on the button, which waits; it does not load.
  void InitializeRewardedAds();
  // Shows the loaded rewarded ad; does nothing when none is ready.
  void Show();

private:
  void LoadReward();
  void OnSdkInitializedEvent(const rc::AdConfiguration& configuration);
  void OnRewardLoadedEvent(const std::string& adUnitId, const rc::AdInfo& adInfo);
  void OnRewardLoadFailedEvent(const std::string& adUnitId, const rc::AdError& errorInfo);
  void OnRewardDisplayedEvent(const std::string& adUnitId, const rc::AdInfo& adInfo);
  void OnRewardAdFailedToDisplayEvent(const std::string& adUnitId, const rc::AdError& errorInfo,
                                            const rc::AdInfo& adInfo);
  void OnRewardClickedEvent(const std::string& adUnitId, const rc::AdInfo& adInfo);
  void OnRewardHiddenEvent(const std::string& adUnitId, const rc::AdInfo& adInfo);
  void Wait();

  rc::NoticeId sdkInitialized_;
  ads::FormatSubscriptions subscriptions_;
};
