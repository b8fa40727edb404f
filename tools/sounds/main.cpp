// Makes every sound of the game from its recipe and writes each as NAME.wav into the folder it is given.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Recipes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ridecity_sounds FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (const sounds::Recipe& recipe : sounds::recipes()) {
    const std::string file = (folder / (std::string(recipe.name) + ".wav")).string();
    if (const std::string why = sounds::writeWav(recipe.make(), file); !why.empty()) {
      std::fprintf(stderr, "ridecity_sounds: %s\n", why.c_str());
      return 1;
    }
  }
  return 0;
}
