#pragma once
// The page's clipboard through the browser's (where the page may use it), a code saved as a download, and a file
// picked through the browser's file picker.
#include <map>
#include <optional>

#include "platform/core/AppContext.h"
#include "platform/services/Clipboard.h"

namespace rc {

class WebClipboard : public Clipboard {
public:
  WebClipboard();
  ~WebClipboard() override;

  void read(ReadDone done) override;
  std::string write(const std::string& text) override;
  std::string saveAsFile(const std::string& name, const std::string& text) override;
  std::string pickFile() override;

  // Where a picked file's text goes; the host points it at the app of the moment.
  std::optional<HandedText>* handed = nullptr;

  // Called by the page's script when a read ends or a file is picked.
  void readDone(int id, const std::string& text, const std::string& error);
  void filePicked(const std::string& name, const std::string& text, const std::string& error);

private:
  std::map<int, ReadDone> reads_;
  int nextRead_ = 1;
};

}  // namespace rc
