#pragma once
// The interface's own sprites: buttons, icons, tabs and multiplier badges, painted by code, and its plain shapes.
#include "platform/render/Artwork.h"

// Registers every interface sprite and shape by the name the scene builders use.
void addInterfaceArt(rc::Artwork& art);
