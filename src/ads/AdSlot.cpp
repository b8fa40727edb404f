#include "ads/AdSlot.h"

#include <algorithm>
#include <cmath>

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
