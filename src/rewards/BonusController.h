#pragma once
// Drops a bonus pickup onto the city every 20 seconds of play, alternately money and a gem.
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/render/ClipPlayer.h"
#include "rewards/BonusHost.h"
#include "rewards/PickupGround.h"

class BonusController : public rc::Component {
public:
  // The money pickup's clips: 0 arrive, 1 hover, 2 leave.
  std::array<rc::AnimationClip, 3> BucksClips;
  // The gem pickup's clips, same indices.
  std::array<rc::AnimationClip, 3> GemClips;
  // A pickup is on the map; the timer does not run.
  bool isActive = false;
  // Template names of the two pickups.
  std::string GemPrefab;
  std::string BucksPrefab;
  // The hub, found at start-up on the same object.
  BonusHost* gc = nullptr;
  // The next pickup is money (true) or a gem (false).
  bool bucksesNow = true;
  // The camera on the same object, found at start-up.
  rc::Camera* cam = nullptr;
  // Seconds counted toward the next pickup; the tutorial sets it.
  float time = 0.0f;
  // The last ray cast and its hits.
  std::vector<rc::RayHit> hits;
  rc::Ray ray;
  // The viewport point of the last drop, each coordinate 0..1.
  glm::vec2 pos{0.0f};

  // A pickup has been taken (get) or has expired.
  void Get(bool isMoney, bool get);

  void onStart() override;
  void onFrame(float dt) override;

private:
  // One drop attempt at a random point in the middle of the camera's viewport.
  void Drop();
  // A pickup standing there would show: in the city's part of the window and hidden by no cloud.
  bool inSight(glm::vec3 standing) const;
  // A screen point in the tutorial's units, those of the interface column.
  glm::vec2 lessonUnits(glm::vec2 screenPoint);

  // The level's ground, lots and clouds, gathered at the first drop.
  std::optional<PickupGround> ground_;
};
