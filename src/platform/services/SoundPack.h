#pragma once
// The game's sounds in one file, for a page that fetches them once its first frame is up: "RCSOUNDS", the
// number of sounds, then each sound's name and WAV bytes, every length a 32-bit little-endian count.
#include <string>
#include <string_view>
#include <vector>

namespace rc {

struct PackedSound {
  std::string name;
  std::string wav;
};

// The pack's bytes.
std::string packSounds(const std::vector<PackedSound>& sounds);

// Reads a pack's bytes. The error text, empty on success; a damaged pack keeps nothing.
std::string readSoundPack(std::string_view bytes, std::vector<PackedSound>& out);

}  // namespace rc
