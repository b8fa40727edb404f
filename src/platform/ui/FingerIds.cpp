/*
 * Keeps one id per touching finger in a map and counts up from 1 for a new one: with 1 and 3
 * taken, the next finger gets 2.
 */
#include "platform/ui/FingerIds.h"

#include <algorithm>

namespace rc {

int FingerIds::press(int64_t finger) {
  if (auto it = ids_.find(finger); it != ids_.end()) return it->second;
  int id = 1;
  while (std::any_of(ids_.begin(), ids_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  return ids_[finger] = id;
}

std::optional<int> FingerIds::find(int64_t finger) const {
  if (auto it = ids_.find(finger); it != ids_.end()) return it->second;
  return std::nullopt;
}

void FingerIds::release(int64_t finger) { ids_.erase(finger); }

}  // namespace rc
