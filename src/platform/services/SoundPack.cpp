/*
 * Turns a list of named sounds into one block of bytes and back. Writer and reader keep the same
 * order of fields, so a change to one needs the same change in the other. The reader moves one
 * position forward and checks each field against the bytes left; its list reaches the caller only
 * once the last byte is accounted for.
 */
#include "platform/services/SoundPack.h"

#include <cstdint>

namespace rc {

namespace {

constexpr std::string_view magic = "RCSOUNDS";

// Lowest byte first: 300 goes out as 2c 01 00 00. n must fit in 32 bits, as higher bits are
// dropped.
void putCount(std::string& out, size_t n) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
}

void putText(std::string& out, const std::string& text) {
  putCount(out, text.size());
  out += text;
}

// Reads the bytes of a pack from its start, each call moving on past what it read.
class PackReader {
public:
  explicit PackReader(std::string_view bytes) : bytes_(bytes) {}
  bool count(uint32_t& n) {
    if (bytes_.size() - at_ < 4) return false;
    n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
    at_ += 4;
    return true;
  }
  bool text(std::string& out) {
    uint32_t n = 0;
    // at_ never passes the end, so this subtraction cannot wrap, while at_ + n could where size_t
    // has 32 bits.
    if (!count(n) || bytes_.size() - at_ < n) return false;
    out.assign(bytes_.substr(at_, n));
    at_ += n;
    return true;
  }
  bool skip(std::string_view expected) {
    if (bytes_.substr(at_, expected.size()) != expected) return false;
    at_ += expected.size();
    return true;
  }
  bool atEnd() const { return at_ == bytes_.size(); }

private:
  std::string_view bytes_;
  size_t at_ = 0;
};

}  // namespace

std::string packSounds(const std::vector<PackedSound>& sounds) {
  std::string out(magic);
  putCount(out, sounds.size());
  for (const PackedSound& sound : sounds) {
    putText(out, sound.name);
    putText(out, sound.wav);
  }
  return out;
}

std::string readSoundPack(std::string_view bytes, std::vector<PackedSound>& out) {
  out.clear();
  PackReader reader(bytes);
  uint32_t n = 0;
  if (!reader.skip(magic) || !reader.count(n)) return "not a pack of sounds";
  std::vector<PackedSound> sounds;
  // n reserves no memory: each sound takes at least 8 bytes, so a count too high for the input
  // fails in here.
  for (uint32_t i = 0; i < n; ++i) {
    PackedSound sound;
    if (!reader.text(sound.name) || !reader.text(sound.wav))
      return "the pack ends inside sound " + std::to_string(i + 1) + " of " + std::to_string(n);
    sounds.push_back(std::move(sound));
  }
  if (!reader.atEnd()) return "the pack runs on past its " + std::to_string(n) + " sounds";
  out = std::move(sounds);
  return {};
}

}  // namespace rc
