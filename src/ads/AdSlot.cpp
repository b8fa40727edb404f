/*
 * Network notices drive the whole slot: its button, its label and the next load. A loaded ad
 * enables the button and clears the failure count, while a display, a failed display or a hide
 * asks for the next ad. A failed load disables the button and schedules another try, so the slot
 * keeps asking until one succeeds. The ids stored at subscription are what onDestroy needs to take
 * the handlers off again.
 */
#include "ads/AdSlot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/AppContext.h"

namespace ads {

float RetryDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(6, attempt))); }

void FormatSubscriptions::removeFrom(rc::AdFormatNotices& notices) const {
  notices.loaded.unsubscribe(loaded);
  notices.loadFailed.unsubscribe(loadFailed);
  notices.displayed.unsubscribe(displayed);
  notices.displayFailed.unsubscribe(displayFailed);
  notices.clicked.unsubscribe(clicked);
  notices.hidden.unsubscribe(hidden);
}

}  // namespace ads

void AdSlot::subscribeSdkReady() {
  sdkInitialized_ =
      app().ads->sdkInitialized.subscribe([this](const rc::AdConfiguration& c) { OnSdkInitializedEvent(c); });
}

void AdSlot::subscribeNotices() {
  // No handler looks at the unit id or the information: every slot of a format reacts to each of its notices.
  rc::AdFormatNotices& n = app().ads->notices(format_);
  using Unit = const std::string&;
  using Info = const rc::AdInfo&;
  using Error = const rc::AdError&;
  // These handlers capture a bare this, so they must come off in onDestroy before the slot goes
  // away.
  subscriptions_.loaded = n.loaded.subscribe([this](Unit, Info) { OnLoadedEvent(); });
  subscriptions_.loadFailed = n.loadFailed.subscribe([this](Unit, Error) { OnLoadFailedEvent(); });
  subscriptions_.displayed = n.displayed.subscribe([this](Unit, Info) { OnDisplayedEvent(); });
  subscriptions_.clicked = n.clicked.subscribe([this](Unit, Info) { OnClickedEvent(); });
  subscriptions_.hidden = n.hidden.subscribe([this](Unit, Info) { OnHiddenEvent(); });
  subscriptions_.displayFailed = n.displayFailed.subscribe([this](Unit, Error, Info) { OnAdFailedToDisplayEvent(); });
}

void AdSlot::addShowToButton() {
  // onDestroy does not remove this listener; the life token stops a later press from reaching a
  // destroyed slot.
  buttonViewAds->addListener([this, life = lifeToken()] {
    if (!life.expired()) Show();
  });
}

void AdSlot::onDestroy() {
  rc::AdNetwork& network = *app().ads;
  network.sdkInitialized.unsubscribe(sdkInitialized_);
  subscriptions_.removeFrom(network.notices(format_));
}

void AdSlot::Show() {
  if (app().ads->isReady(format_, unitId())) app().ads->show(format_, unitId(), "", "");
}

void AdSlot::Wait() {
  buttonViewAds->interactable = false;
  textAvailibleAds->text = ads::waitText;
}

void AdSlot::OnSdkInitializedEvent(const rc::AdConfiguration&) { load(); }

void AdSlot::OnLoadedEvent() {
  buttonViewAds->interactable = true;
  textAvailibleAds->text = ads::readyText;
  retryAttempt = 0;
}

void AdSlot::OnLoadFailedEvent() {
  // Counted before the delay is worked out, so the first failure waits 2 s and not 1 s.
  ++retryAttempt;
  invoke(ads::RetryDelay(retryAttempt), [this] { load(); });
  Wait();
}

void AdSlot::OnDisplayedEvent() {
  // Wait goes first: if the loaded notice came during the load call, a later Wait would disable
  // the button again.
  Wait();
  load();
}

void AdSlot::OnAdFailedToDisplayEvent() { load(); }

void AdSlot::OnHiddenEvent() { load(); }
