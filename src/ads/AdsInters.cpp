#include "ads/AdsInters.h"

#include "platform/core/AppContext.h"

std::string AdsInters::adsInterstitialID;

void AdsInters::InitializeInterstitialAds() {
  subscribeSdkReady();
  subscribeNotices();
  // Asked for at once, even before the network has started; a failure backs off like any other.
  LoadInterstitial();
  addShowToButton();
  Wait();
}

void AdsInters::LoadInterstitial() { app().ads->load(rc::AdFormat::Interstitial, adsInterstitialID); }
