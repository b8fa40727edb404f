#pragma once
// The part the two ad slots share: the button and its label, the six notices of one format with their
// handlers, the retry delay and the show. A slot adds its format's unit id, its load and its set-up order.
#include <string>

#include "platform/core/Component.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"

namespace ads {

// The label text while no ad is ready, and once one is.
inline constexpr const char* waitText = "WAIT";
inline constexpr const char* readyText = "Reward";

// Seconds before the next load after attempt failed loads in a row: 2, 4, 8, 16, 32, then 64.
float RetryDelay(int attempt);

// The subscriptions of one slot to the six slot notices of its format, removed together.
struct FormatSubscriptions {
  rc::NoticeId loaded, loadFailed, displayed, displayFailed, clicked, hidden;
  void removeFrom(rc::AdFormatNotices& notices) const;
};

}  // namespace ads

class AdSlot : public rc::Component {
public:
  // Failed loads since the last successful one.
  int retryAttempt = 0;
  // The button that shows the ad, and its label: "WAIT" or "Reward".
  rc::Button* buttonViewAds = nullptr;
  rc::Label* textAvailibleAds = nullptr;

  // Unsubscribes from the network's notices.
  void onDestroy() override;
  // Shows the loaded ad of the slot's format; does nothing when none is ready.
  void Show();

protected:
  explicit AdSlot(rc::AdFormat format) : format_(format) {}

  // The slot's own load: asks the network for an ad of its format and unit id.
  virtual void load() = 0;
  // The slot's ad unit id.
  virtual const std::string& unitId() const = 0;

  // Set-up steps, in the order each slot needs them.
  // Loads once the network reports it is ready.
  void subscribeSdkReady();
  // The six handlers, in the order loaded, load failed, displayed, clicked, hidden, display failed.
  void subscribeNotices();
  // Puts Show on the button.
  void addShowToButton();
  // Disables the button and writes "WAIT".
  void Wait();

private:
  void OnSdkInitializedEvent(const rc::AdConfiguration& configuration);
  void OnLoadedEvent();
  void OnLoadFailedEvent();
  void OnDisplayedEvent();
  void OnAdFailedToDisplayEvent();
  void OnClickedEvent() {}
  void OnHiddenEvent();

  rc::AdFormat format_;
  rc::NoticeId sdkInitialized_;
  ads::FormatSubscriptions subscriptions_;
};
