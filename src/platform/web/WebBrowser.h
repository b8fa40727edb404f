#pragma once
// The browser service of the page: an allowed address opens in a new tab that cannot reach back into the game.
#include <string>
#include "platform/services/Devices.h"

namespace rc {

class WebBrowser : public Browser {
public:
  // pagesDir: where the packed pages are; pagesUrl: where the same pages are served beside the page.
  WebBrowser(Log& log, std::string pagesDir, std::string pagesUrl);

  // The served address of a shipped page's file address; empty for any other address.
  std::string servedAddress(const std::string& address) const;
  // navigator.storage.persist(), once a page; the answer is logged, nothing is shown.
  void keepStorage() override;

protected:
  void launch(const std::string& address) override;

private:
  std::string pagesUrl_;
  bool storageAsked_ = false;
};

}  // namespace rc
