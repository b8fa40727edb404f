#pragma once
// Keeps one interstitial loaded and ties it to a button: "WAIT" while none is ready, "Reward" once one is.
#include <string>

#include "ads/AdSlot.h"

class AdsInters : public rc::Component {
public:
  // The interstitial ad unit; the scene sets it from the configuration, the same for every instance.
  static std::string adsInterstitialID;

  int retryAttempt = 0;
  rc::Button* buttonViewAds = nullptr;
  rc::Label* textAvailibleAds = nullptr;

  void onCreate() override { InitializeInterstitialAds(); }
  void onDestroy() override;

  // Subscribes to the network, loads the first ad, and puts Show on the button, which waits.
  void InitializeInterstitialAds();
  // Shows the loaded interstitial; does nothing when none is ready.
  void Show();

private:
  void LoadInterstitial();
  void OnSdkInitializedEvent(const rc::AdConfiguration& configuration);
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const rc::AdInfo& adInfo);
  void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const rc::AdError& errorInfo);
  void OnInterstitialDisplayedEvent(const std::string& adUnitId, const rc::AdInfo& adInfo);
  void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const rc::AdError& errorInfo,
                                            const rc::AdInfo& adInfo);
  void OnInterstitialClickedEvent(const std::string& adUnitId, const rc::AdInfo& adInfo);
  void OnInterstitialHiddenEvent(const std::string& adUnitId, const rc::AdInfo& adInfo);
  void Wait();

  rc::NoticeId sdkInitialized_;
  ads::FormatSubscriptions subscriptions_;
};
