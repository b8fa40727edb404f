#pragma once
// Small phone-style services: haptics, the browser and the app's identity.
#include <string>
#include <vector>

namespace rc {

// Plays a light vibration tap.
class Haptics {
public:
  virtual ~Haptics() = default;
  virtual void lightTap() { ++taps; }
  int taps = 0;
};

// Opens an address in the user's browser.
class Browser {
public:
  virtual ~Browser() = default;
  // Records the address; the desktop build also hands it to the system.
  virtual void open(const std::string& address) { opened.push_back(address); }
  std::vector<std::string> opened;
};

// Facts about the installed app.
struct AppInfo {
  std::string packageId = "com.ridecity.game";
};

}  // namespace rc
