#pragma once
// Where the game's data files live at run time.
#include <string>

// The assets folder: RIDECITY_ASSETS from the environment if set, else the folder the build points at.
std::string assetsDir();
