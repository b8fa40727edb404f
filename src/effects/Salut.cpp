/*
 * Throws particles from the fixed step until its time is up; each is made as a child of the
 * emitter's transform.
 */
#include "effects/Salut.h"

#include "platform/core/Scene.h"
#include "platform/ui/Widgets.h"

void Salut::onStart() {
  SalutPartPrefabL = "SalutPartL";
  SalutPartPrefabR = "SalutPartR";
}

void Salut::onFixedStep(float dt) {
  if (timer1 >= 0.4f) {
    // Removes the component and not its object, so particles still flying under it are left alone.
    scene().destroy(*this);
    return;
  }
  timer1 += dt;
  timer += 0.02f;
  if (timer > deltaTime) {
    deltaTime = 0.06f;
    emit(SalutPartPrefabL);
    emit(SalutPartPrefabR);
  }
}

void Salut::emit(const std::string& prefab) {
  rc::Object& part = scene().instantiate(prefab, &transform());
  if (auto* image = part.get<rc::Image>()) image->color = {1.0f, 1.0f, 1.0f, 1.0f};
}
