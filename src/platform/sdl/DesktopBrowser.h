#pragma once
// The browser service of the desktop: hands the addresses the browser allows to the system.
#include <string>
#include "platform/services/Devices.h"

namespace rc {

class Log;

class DesktopBrowser : public Browser {
public:
  explicit DesktopBrowser(Log& log) { this->log = &log; }

protected:
  void launch(const std::string& address) override;
};

}  // namespace rc
