/*
 * Walks the chunks of a RIFF file until it meets the sound data, and copies that out as 16-bit
 * samples. The format chunk has to come first, since the data is checked against it; other chunks
 * are skipped. After an error, out may already hold the new channels and rate beside its earlier
 * samples.
 */
#include "platform/services/WavData.h"

#include <cstring>

namespace rc {

namespace {

// The caller makes sure that four bytes exist at this position.
uint32_t le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

std::string readWav(const std::string& bytes, WavData& out) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    return "not a WAV file";
  bool haveFormat = false;
  int bits = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const size_t size = le32(bytes, at + 4);
    const size_t body = at + 8;
    // The loop condition keeps body within the file, so the subtraction cannot wrap, whatever size
    // the chunk claims.
    if (size > bytes.size() - body) return "a chunk runs past the end of the file";
    if (id == "fmt ") {
      if (size < 16) return "the format chunk is short";
      if (le16(bytes, body) != 1) return "not PCM";
      out.channels = le16(bytes, body + 2);
      out.rate = static_cast<int>(le32(bytes, body + 4));
      bits = le16(bytes, body + 14);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return "the data comes before the format";
      if (bits != 16) return "not 16-bit samples";
      if (out.channels < 1 || out.channels > 2) return "neither mono nor stereo";
      if (out.rate < 1000 || out.rate > 192000) return "an odd sample rate";
      // An odd last byte is dropped: 7 bytes give 3 samples. The copy below takes the machine to
      // be little-endian like the file.
      out.samples.resize(size / 2);
      if (!out.samples.empty()) std::memcpy(out.samples.data(), bytes.data() + body, out.samples.size() * 2);
      return {};
    }
    // Chunks start on even offsets: one of 5 bytes is followed by a pad byte, so the step is 6.
    at = body + size + (size & 1);
  }
  return "no sound data";
}

}  // namespace rc
