#pragma once
// Every sound of the game by name, each with the recipe that makes it: one family of soft struck notes in C
// major, a dull thump for a refusal, a coin's clink, the city's hum and a calm music loop.
#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace sounds {

struct Recipe {
  const char* name;
  std::function<Clip()> make;
};

// The recipes in the order they are made.
const std::vector<Recipe>& recipes();

}  // namespace sounds
