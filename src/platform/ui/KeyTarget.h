#pragma once
// Key presses the platform passes on to the scene, by name, so the game binds keys without knowing the keyboard.
#include <string>
#include <vector>

namespace rc {

class Scene;

// The keys the platform passes on: "Back" (Escape, the phone's back button), "Plus", "Minus" and the digits.
const std::vector<std::string>& keyNames();
bool isKeyName(const std::string& name);

// A component that takes key presses.
class KeyTarget {
public:
  virtual ~KeyTarget() = default;
  // True when the key was used; later targets do not see it then.
  virtual bool onKey(const std::string& key) = 0;
};

// Hands a key to the scene's active targets in build order until one uses it; false when none did.
bool pressKey(Scene& scene, const std::string& key);

}  // namespace rc
