#pragma once
// The pointer ids of the fingers on a touch screen: each finger keeps the lowest id from 1 that was free when it
// touched down, for as long as it touches; the mouse keeps 0. The desktop and the page number fingers alike.
#include <cstdint>
#include <map>
#include <optional>

namespace rc {

class FingerIds {
public:
  // The id of a finger the platform names by its own number, given one if it is new.
  int press(int64_t finger);
  // The id of a finger that touches, if it does.
  std::optional<int> find(int64_t finger) const;
  // The finger left the screen; its id is free again.
  void release(int64_t finger);
  size_t touching() const { return ids_.size(); }

private:
  std::map<int64_t, int> ids_;
};

}  // namespace rc
