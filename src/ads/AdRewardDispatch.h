#pragma once
// What a finished ad pays through; the game controller implements it.
class AdRewardDispatch {
public:
  // Pays the pending reward of a rewarded ad watched to its end.
  virtual void GetReward() = 0;
  // Pays what an interstitial pays once it has been shown and closed.
  virtual void GetRewardInterstitial() = 0;

protected:
  ~AdRewardDispatch() = default;
};
