#pragma once
// The interface's fit on the screen it is drawn on, measured with the font as drawn: every shown text fits its
// rectangle across and stays on screen, no two texts overlap, and every shown button lies on screen.
#include <string>
#include <vector>

namespace rc {

class Font;
class Scene;

// What does not fit, one line each; empty when everything does.
std::vector<std::string> interfaceFitProblems(const Scene& scene, Font& font);

}  // namespace rc
