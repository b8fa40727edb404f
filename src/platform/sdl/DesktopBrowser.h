#pragma once
// The browser service of the desktop: records the address and hands web addresses to the system.
#include <string>
#include "platform/services/Devices.h"

namespace rc {

class Log;

class DesktopBrowser : public Browser {
public:
  explicit DesktopBrowser(Log& log) : log_(log) {}
  // Opens only http and https addresses; anything else is logged and refused.
  void open(const std::string& address) override;
  // True for an address whose scheme is http or https (in any letter case) and that names a host.
  static bool isWebAddress(const std::string& address);

private:
  Log& log_;
};

}  // namespace rc
