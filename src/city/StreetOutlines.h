#pragma once
// The flat pieces of a level's streets as convex outlines on the ground (x, z): sidewalks cut along the edge of
// every road they meet, and the scraps of ground that roads close in, too small to keep, paved with the junction.
#include <glm/glm.hpp>
#include <vector>

#include "city/LevelFile.h"

// The corners of a convex piece of ground, running so that its area is positive (x right, z up).
using Outline = std::vector<glm::vec2>;

// The four corners of a strip.
Outline stripOutline(const LevelStrip& s);
// The area inside an outline.
float outlineArea(const Outline& o);
// Whether p lies inside an outline or on its edge.
bool insideOutline(const Outline& o, glm::vec2 p);
// The pieces of a sidewalk that no paved outline covers, each cut along the edges of the asphalt it meets; slivers
// too thin to show are dropped.
std::vector<Outline> sidewalkOutlines(const LevelStrip& walk, const std::vector<Outline>& paved);
// The patches of ground that the paved outlines close in on every side and that are smaller than smallest (square
// metres), each as an outline that covers it and reaches a little under the asphalt around it.
std::vector<Outline> closedInScraps(const std::vector<Outline>& paved, float smallest);
