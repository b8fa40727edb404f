#pragma once
// A tap marker: a white ring that grows and fades in 0.4 s where the map was tapped.
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

class TrafficSpeed;

class TapImage : public rc::Component {
public:
  // Source of the traffic speed, which sizes the marker.
  const TrafficSpeed* gc = nullptr;
  // The marker's image and rectangle, looked up on first use.
  rc::Image* image = nullptr;
  rc::RectTransform* rt = nullptr;
  // image and rt have been looked up.
  bool activated = false;
  // Seconds since the marker was last started.
  float tapAnimFloat = 0.0f;

  // (Re)starts the marker at its small, opaque size.
  void Anim();
  // Looks up the image and rectangle.
  void Activate();
  // Grows and fades the marker; hides it after 0.4 s.
  void onFrame(float dt) override;

private:
  // Size factor from the current speed: 0.5 at rest, 0.75 at full speed.
  float sizeFactor() const;
};
