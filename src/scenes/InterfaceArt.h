#pragma once
// The interface's own sprites: buttons, icons, tabs and multiplier badges, painted by code, and its plain shapes.
#include <string>
#include <vector>

#include "platform/render/Artwork.h"

// The fireworks' confetti sprites, one bright colour each.
const std::vector<std::string>& confettiSprites();

// Registers every interface sprite and shape by the name the scene builders use.
void addInterfaceArt(rc::Artwork& art);
