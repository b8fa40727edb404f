#include "ads/AdsInters.h"

#include "platform/core/AppContext.h"

std::string AdsInters::adsInterstitialID;

namespace {

rc::AdFormatNotices& interstitialNotices(rc::AdNetwork& ads) { return ads.notices(rc::AdFormat::Interstitial); }

}  // namespace

void AdsInters::InitializeInterstitialAds() {
  rc::AdNetwork& ads = *app().ads;
  sdkInitialized_ = ads.sdkInitialized.subscribe([this](const rc::AdConfiguration& c) { OnSdkInitializedEvent(c); });
  rc::AdFormatNotices& n = interstitialNotices(ads);
  using Unit = const std::string&;
  using Info = const rc::AdInfo&;
  using Error = const rc::AdError&;
  subscriptions_.loaded = n.loaded.subscribe([this](Unit u, Info i) { OnInterstitialLoadedEvent(u, i); });
  subscriptions_.loadFailed = n.loadFailed.subscribe([this](Unit u, Error e) { OnInterstitialLoadFailedEvent(u, e); });
  subscriptions_.displayed = n.displayed.subscribe([this](Unit u, Info i) { OnInterstitialDisplayedEvent(u, i); });
  subscriptions_.clicked = n.clicked.subscribe([this](Unit u, Info i) { OnInterstitialClickedEvent(u, i); });
  subscriptions_.hidden = n.hidden.subscribe([this](Unit u, Info i) { OnInterstitialHiddenEvent(u, i); });
  subscriptions_.displayFailed = n.displayFailed.subscribe(
      [this](Unit u, Error e, Info i) { OnInterstitialAdFailedToDisplayEvent(u, e, i); });
  // Asked for at once, even before the network has started; a failure backs off like any other.
  LoadInterstitial();
  buttonViewAds->addListener([this, life = lifeToken()] {
    if (!life.expired()) Show();
  });
  Wait();
}

void AdsInters::onDestroy() {
  rc::AdNetwork& ads = *app().ads;
  ads.sdkInitialized.unsubscribe(sdkInitialized_);
  subscriptions_.removeFrom(interstitialNotices(ads));
}

void AdsInters::Show() {
  if (app().ads->isReady(rc::AdFormat::Interstitial, adsInterstitialID))
    app().ads->show(rc::AdFormat::Interstitial, adsInterstitialID, "", "");
}

void AdsInters::LoadInterstitial() { app().ads->load(rc::AdFormat::Interstitial, adsInterstitialID); }

void AdsInters::Wait() {
  buttonViewAds->interactable = false;
  textAvailibleAds->text = ads::waitText;
}

void AdsInters::OnSdkInitializedEvent(const rc::AdConfiguration&) { LoadInterstitial(); }

void AdsInters::OnInterstitialLoadedEvent(const std::string&, const rc::AdInfo&) {
  buttonViewAds->interactable = true;
  textAvailibleAds->text = ads::readyText;
  retryAttempt = 0;
}

void AdsInters::OnInterstitialLoadFailedEvent(const std::string&, const rc::AdError&) {
  ++retryAttempt;
  invoke(ads::RetryDelay(retryAttempt), [this] { LoadInterstitial(); });
  Wait();
}

void AdsInters::OnInterstitialDisplayedEvent(const std::string&, const rc::AdInfo&) {
  Wait();
  LoadInterstitial();
}

void AdsInters::OnInterstitialAdFailedToDisplayEvent(const std::string&, const rc::AdError&, const rc::AdInfo&) {
  LoadInterstitial();
}

void AdsInters::OnInterstitialClickedEvent(const std::string&, const rc::AdInfo&) {}

void AdsInters::OnInterstitialHiddenEvent(const std::string&, const rc::AdInfo&) { LoadInterstitial(); }
