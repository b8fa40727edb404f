#include "platform/web/SoundPackFetch.h"

#include <emscripten.h>
#include <cstdlib>
#include <utility>

#include "platform/services/Log.h"

namespace rc {

namespace {

// The pack's bytes wait in the page's script until the game takes them at a frame.
EM_JS(void, startPackFetch, (const char* address), {
  Module.ridecitySoundPack = {state: "fetching"};
  fetch(UTF8ToString(address))
      .then(response => {
        if (!response.ok) throw new Error("status " + response.status);
        return response.arrayBuffer();
      })
      .then(bytes => { Module.ridecitySoundPack = {state: "arrived", bytes: new Uint8Array(bytes)}; })
      .catch(error => { Module.ridecitySoundPack = {state: "failed", why: String(error.message || error)}; });
});

// The pack's size once it has come; -1 while it is on its way, -2 when it failed.
EM_JS(int, packSize, (), {
  const pack = Module.ridecitySoundPack;
  return pack.state === "arrived" ? pack.bytes.length : pack.state === "failed" ? -2 : -1;
});

// Copies the pack into the game's memory and lets the script's copy go.
EM_JS(void, takePack, (char* into), {
  HEAPU8.set(Module.ridecitySoundPack.bytes, into);
  Module.ridecitySoundPack = {state: "taken"};
});

// Why the fetch failed; the caller frees the text.
EM_JS(char*, packFailure, (), {
  const text = Module.ridecitySoundPack.why || "";
  const size = lengthBytesUTF8(text) + 1;
  const buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});

}  // namespace

SoundPackFetch::SoundPackFetch(Log& log, std::string address) : log_(log), address_(std::move(address)) {}

bool SoundPackFetch::arrived() {
  if (done_) return true;
  if (!asked_) {
    asked_ = true;
    startPackFetch(address_.c_str());
    return false;
  }
  const int size = packSize();
  if (size == -1) return false;
  done_ = true;
  if (size == -2) {
    char* why = packFailure();
    log_.line("audio: the sounds could not be fetched from " + address_ + " (" + why + "); the game plays silent");
    free(why);
    return true;
  }
  std::string bytes(static_cast<size_t>(size), '\0');
  takePack(bytes.data());
  if (const std::string why = readSoundPack(bytes, sounds_); !why.empty())
    log_.line("audio: " + address_ + " cannot be read (" + why + "); the game plays silent");
  return true;
}

std::string SoundPackFetch::take(const std::string& name) {
  for (PackedSound& sound : sounds_)
    if (sound.name == name) return std::move(sound.wav);
  return {};
}

}  // namespace rc
