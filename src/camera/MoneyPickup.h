#pragma once
// What a press on the map needs of a bonus pickup; the pickup component derives from it.
#include "platform/core/Component.h"

class MoneyPickup : public rc::Component {
public:
  // Collects the pickup; byTap is true when the player pressed it on the map.
  virtual void Get(bool byTap) = 0;
};
