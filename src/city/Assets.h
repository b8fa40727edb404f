#pragma once
// Where the game's data files live at run time.
#include <string>

// The assets folder: RIDECITY_ASSETS from the environment if set; else the one installed beside the binary
// (the build tree lays it out the same way); else the install prefix's. Never the current folder.
std::string assetsDir();
