/*
 * Folds values into one running number, so two states can be compared by value(). Each add() ends
 * in bytes(), and the order of calls changes the result.
 */
#pragma once
// A 64-bit FNV-1a digest of game state, fed value by value; floats go in by their exact bits.
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

namespace rc {

class StateHash {
public:
  void bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
  }
  // Takes the eight bytes in the machine's own order. int and bool widen to this, so add(1) and
  // add(true) hash alike.
  StateHash& add(int64_t v) {
    bytes(&v, sizeof v);
    return *this;
  }
  StateHash& add(int v) { return add(static_cast<int64_t>(v)); }
  StateHash& add(bool v) { return add(static_cast<int64_t>(v)); }
  StateHash& add(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return add(static_cast<int64_t>(bits));
  }
  StateHash& add(glm::vec3 v) { return add(v.x).add(v.y).add(v.z); }
  StateHash& add(glm::quat q) { return add(q.w).add(q.x).add(q.y).add(q.z); }
  StateHash& add(std::string_view text) {
    // The length goes first, so "ab" then "c" differs from "a" then "bc".
    add(static_cast<int64_t>(text.size()));
    bytes(text.data(), text.size());
    return *this;
  }
  uint64_t value() const { return value_; }

private:
  uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace rc
