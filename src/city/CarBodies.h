#pragma once
// The 3D bodies of the cars, in the body kind, measures and paint of the car table, made of flat-coloured shapes.
#include "platform/core/Scene.h"

// Builds the model of car num under body: body > "Frame" > "Model", the model holding the chassis renderer and its
// children the other parts, one renderer each. The renderers start disabled unless visible is set.
void buildCarBody(rc::Scene& scene, rc::Object& body, int num, bool visible);
