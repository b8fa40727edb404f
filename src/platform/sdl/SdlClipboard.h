#pragma once
// The desktop's clipboard, through SDL.
#include "platform/services/Clipboard.h"

namespace rc {

class SdlClipboard : public Clipboard {
public:
  void read(ReadDone done) override;
  std::string write(const std::string& text) override;
};

}  // namespace rc
