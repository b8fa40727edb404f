#pragma once
// The part the two ad slots share: the notices of one format, the button and its label, the retry delay.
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
