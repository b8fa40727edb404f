#pragma once
// The city's look as the renderer draws it by name: the shop pictures of the cars, and the passengers' gaits.
#include <string>
#include "platform/render/Artwork.h"

// The passengers' animation states.
inline constexpr const char* idleState = "An_Ch_Idle";
inline constexpr const char* walkState = "An_Ch_Walk";
inline constexpr const char* runState = "An_Ch_Run";

// The sprite name of a car's shop picture.
std::string carPictureName(int carNum);
// Registers a picture per car, drawn from its body and paint, and the walking and running gaits.
void addCityArt(rc::Artwork& art);
