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

class Log;

// Opens an address in the user's browser: http and https addresses, and the pages shipped with the app
// (file addresses inside pagesDir); anything else is refused with a log line.
class Browser {
public:
  virtual ~Browser() = default;
  // Records the address, then opens it or refuses it.
  void open(const std::string& address);
  // Asks the system to keep the app's stored data when storage runs short (a page's persistent storage), once
  // a run; the answer goes to the log. Nothing to ask where the data lives in a folder of its own.
  virtual void keepStorage() {}
  // True for an address whose scheme is http or https (in any letter case) and that names a host.
  static bool isWebAddress(const std::string& address);
  // True for a file address of an existing page inside pagesDir.
  bool isShippedPage(const std::string& address) const;

  // Where refusals are written; set by the host.
  Log* log = nullptr;
  // The folder of the shipped pages; empty: no local page may be opened.
  std::string pagesDir;
  // Every address asked for, opened or not.
  std::vector<std::string> opened;

protected:
  // Hands an allowed address to the system; the headless browser only records it.
  virtual void launch(const std::string&) {}
};

// Facts about the installed app.
struct AppInfo {
  // The store identity the app is installed under; the game supplies it.
  std::string packageId;
  // The release's version as the player sees it; the game supplies it.
  std::string version;
};

}  // namespace rc
