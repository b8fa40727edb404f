// Makes every sound of the game from its recipe and writes each as NAME.wav into the folder it is given; with a
// second argument, also all of them in one pack file, which the page fetches once its first frame is up.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Recipes.h"
#include "platform/services/SoundPack.h"

namespace {

std::string readBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int fail(const std::string& why) {
  std::fprintf(stderr, "ridecity_sounds: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: ridecity_sounds FOLDER [PACK]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::vector<rc::PackedSound> packed;
  for (const sounds::Recipe& recipe : sounds::recipes()) {
    const std::string file = (folder / (std::string(recipe.name) + ".wav")).string();
    if (const std::string why = sounds::writeWav(recipe.make(), file); !why.empty()) return fail(why);
    packed.push_back({recipe.name, readBytes(file)});
  }
  if (argc == 3) {
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << rc::packSounds(packed);
    if (!out.flush()) return fail(std::string("cannot write ") + argv[2]);
  }
  return 0;
}
