#pragma once
// The look of the 22 cars: a distinct body per car, by level and price, made of flat-coloured shapes.
#include "platform/core/Scene.h"

// Builds the model of car num under body: body > "Frame" > "Model", the model holding the chassis renderer and its
// children the other parts, one renderer each. The renderers start disabled unless visible is set.
void buildCarBody(rc::Scene& scene, rc::Object& body, int num, bool visible);
