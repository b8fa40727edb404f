/*
 * Reduces parts of the running game to 64-bit digests, so that two runs can be compared part by
 * part. Each digest starts a fresh StateHash and feeds it values in a fixed order. The registered
 * closures read gc and the scene when called, so both must still exist then.
 */
#include "scenes/MainChecksums.h"

#include "city/Car.h"
#include "city/Human.h"
#include "game/GameController.h"
#include "platform/core/StateHash.h"
#include "platform/physics/Camera.h"

namespace {

uint64_t carsDigest(const GameController& gc) {
  rc::StateHash h;
  for (const Car* car : gc.cars) {
    if (!car) continue;
    h.add(car->opened).add(car->parkNum).add(car->goAnimBool).add(car->goAnimInt).add(car->goAnimFloat);
    h.add(car->time).add(car->transform().position()).add(car->transform().rotation());
  }
  return h.value();
}

uint64_t humansDigest(const rc::Scene& scene) {
  rc::StateHash h;
  for (const Human* human : scene.findComponents<Human>()) {
    // A human already destroyed but still found by the search does not count.
    if (human->object().destroyed()) continue;
    h.add(human->carNum).add(human->type).add(human->goAnimBool).add(human->transform().position());
  }
  return h.value();
}

uint64_t speedDigest(const GameController& gc) {
  rc::StateHash h;
  h.add(gc.speed).add(gc.speedAnimBool).add(gc.boostSpeedAnimBool).add(gc.boostSpeedAnimFloat);
  return h.add(gc.boostSpeedAnimFloat1).value();
}

uint64_t cameraDigest(const rc::Scene& scene) {
  rc::StateHash h;
  if (const rc::Object* camera = scene.mainCamera()) {
    h.add(camera->transform.position()).add(camera->transform.rotation());
    // A camera without a lens still adds its pose; with no main camera the digest is that of an
    // empty hash.
    if (const auto* lens = camera->get<rc::Camera>()) h.add(lens->fieldOfView);
  }
  return h.value();
}

}  // namespace

void addMainChecksums(rc::Scene& scene, const GameController& gc) {
  rc::Automation& a = scene.automation;
  a.addChecksum("sv", [&gc] { return rc::StateHash().add(saveToText(gc.sv)).value(); });
  a.addChecksum("cars", [&gc] { return carsDigest(gc); });
  a.addChecksum("humans", [&scene] { return humansDigest(scene); });
  a.addChecksum("speed", [&gc] { return speedDigest(gc); });
  a.addChecksum("camera", [&scene] { return cameraDigest(scene); });
}
