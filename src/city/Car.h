#pragma once
// A car of the city: opened when bought, drives its routes, pays out while it drives and bounces.
#include <glm/glm.hpp>
#include <vector>
#include "city/LanePath.h"
#include "platform/core/Component.h"
#include "platform/render/RenderComponents.h"

class CityHost;
class Traffic;

class Car : public rc::Component {
public:
  // The car number 0 to 21.
  int num = 0;
  // The game, which pays the car and starts its trips.
  CityHost* gc = nullptr;
  // The current trip's points.
  std::vector<glm::vec3> route;
  // The current trip's drawn way and lengths, built when the trip is handed over.
  LanePath lane;
  // The spot the car belongs to; the destination once a trip starts.
  int parkNum = 0;
  // The trail of child 1, drawn only while driving.
  rc::Trail* tr = nullptr;
  // The trail of child 2, whose length follows the traffic speed.
  rc::Trail* speedTrail = nullptr;
  // The car has been bought and shown.
  bool opened = false;
  // The one-time set-up has run.
  bool init = false;
  // The car is driving.
  bool goAnimBool = false;
  // Index in route of the current segment's start.
  int goAnimInt = 0;
  // Progress along the current segment.
  float goAnimFloat = 0.0f;
  // The current segment's length in progress units (world units / 6).
  float goAnimFloat1 = 0.0f;
  // Payout timer: progress since the last payout.
  float time = 0.0f;
  // Progress added in the last driving frame.
  float addTime = 0.0f;
  // The bounce is playing.
  bool bounceAnimBool = false;
  // Seconds since the bounce started.
  float bounceAnimFloat = 0.0f;
  // The bounce's sideways scale.
  float x = 1.4f;
  // The bounce's upward scale.
  float y = 1.4f;

  // The rules of the road this car keeps; null drives freely.
  Traffic* traffic = nullptr;
  // How far along its route the car may drive: the end of the road it has claimed.
  float claimEnd = 0.0f;
  // The car whose body or claim keeps this one from claiming more, or -1; and the frame its wait began.
  int waitingFor = -1;
  long waitSince = 0;
  // While waiting, the route distance it asks to claim up to.
  float requestTo = 0.0f;
  // Seconds in a row the car has been held still while driving, and the longest such wait since launch.
  float waitTime = 0.0f;
  float longestWait = 0.0f;
  // Speed in world units a second: free at this frame's pace, and as last driven.
  float freeSpeed = 0.0f;
  float lastSpeed = 0.0f;
  // Held back lately: speed comes back gradually instead of at once.
  bool easing = false;

  // Counted since launch for the state dump: trips finished, payouts made and seconds spent inside segments.
  int trips = 0;
  int payouts = 0;
  float driveTime = 0.0f;

  // Runs the one-time set-up unless Open already did.
  void onStart() override;
  // The bounce, then one step of the drive.
  void onFrame(float dt) override;
  // Makes a bought car visible and ready to drive.
  void Open();
  // Begins a trip along newRoute toward spot newParkNum, after the bounce and a short wait.
  void Go(std::vector<glm::vec3> newRoute, int newParkNum);
  // Starts the squash-and-stretch effect.
  void Bounce();

  // Takes the trail of child 1 and blanks the speed trail of child 2.
  void Setup();
  // The start of a trip: bounce, 0.3 seconds, then drive.
  rc::Routine goWait();
  // World distance covered along the current route.
  float distanceDriven() const;
  // Progress units a driving frame of dt seconds adds, from the car's level, the speed and the boost limit.
  float Progress(float dt) const;

private:
  // Moves the car inside its segment and fills the payout timer.
  void DriveStep(float dt);
  // Starts the next segment, or parks the car and calls its passengers.
  void NextSegment();
  // Advances the bounce and sets the car's scale.
  void BounceAnim(float dt);
};
