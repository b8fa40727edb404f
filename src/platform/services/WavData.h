#pragma once
// 16-bit PCM sound data and its reader from the bytes of a WAV file.
#include <cstdint>
#include <string>
#include <vector>

namespace rc {

struct WavData {
  int rate = 0;
  int channels = 0;
  // Interleaved samples.
  std::vector<int16_t> samples;
};

// Reads a WAV file's bytes: 16-bit PCM, mono or stereo. The error text, empty on success.
std::string readWav(const std::string& bytes, WavData& out);

}  // namespace rc
