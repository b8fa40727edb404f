#include "platform/web/WebBrowser.h"

#include <emscripten.h>
#include <filesystem>

#include "platform/services/Log.h"

namespace rc {

namespace {

// True when the browser let the tab open; a pop-up blocker may refuse it.
EM_JS(int, openTab, (const char* address), {
  const tab = window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
  // With noopener the browser hands back no window even when it opened one.
  return 1;
});

}  // namespace

WebBrowser::WebBrowser(Log& log, std::string pagesDir, std::string pagesUrl) : pagesUrl_(std::move(pagesUrl)) {
  this->log = &log;
  this->pagesDir = std::move(pagesDir);
}

std::string WebBrowser::servedAddress(const std::string& address) const {
  namespace fs = std::filesystem;
  if (!isShippedPage(address)) return {};
  const fs::path page = fs::weakly_canonical(fs::path(address.substr(std::string("file://").size())));
  const fs::path folder = fs::weakly_canonical(fs::path(pagesDir));
  return pagesUrl_ + page.lexically_relative(folder).generic_string();
}

void WebBrowser::launch(const std::string& address) {
  const std::string served = servedAddress(address);
  const std::string target = served.empty() ? address : served;
  if (!openTab(target.c_str()) && log) log->line("browser: cannot open " + target);
}

}  // namespace rc
