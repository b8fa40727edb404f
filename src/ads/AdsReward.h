#pragma once
// Keeps one rewarded ad loaded and ties it to a button: "WAIT" while none is ready, "Reward" once one is.
#include <string>

#include "ads/AdSlot.h"

class AdsReward : public AdSlot {
public:
  // The rewarded ad unit; the scene sets it from the configuration, the same for every instance.
  static std::string adsRewardedID;

  AdsReward() : AdSlot(rc::AdFormat::Rewarded) {}

  // Loads once the network is ready, then sets up; the first load waits for start-up.
  void onCreate() override;
  void onStart() override { LoadReward(); }

  // Subscribes the handlers to the rewarded notices and puts Show on the button, which waits; it does not load.
  void InitializeRewardedAds();

private:
  void LoadReward();
  void load() override { LoadReward(); }
  const std::string& unitId() const override { return adsRewardedID; }
};
