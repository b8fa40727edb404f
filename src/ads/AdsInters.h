#pragma once
// Keeps one interstitial loaded and ties it to a button: "WAIT" while none is ready, "Reward" once one is.
#include <string>

#include "ads/AdSlot.h"

class AdsInters : public AdSlot {
public:
  // The interstitial ad unit; the scene sets it from the configuration, the same for every instance.
  static std::string adsInterstitialID;

  AdsInters() : AdSlot(rc::AdFormat::Interstitial) {}

  void onCreate() override { InitializeInterstitialAds(); }

  // Subscribes to the network, loads the first ad, and puts Show on the button, which waits.
  void InitializeInterstitialAds();

private:
  void LoadInterstitial();
  void load() override { LoadInterstitial(); }
  const std::string& unitId() const override { return adsInterstitialID; }
};
