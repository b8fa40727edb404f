#include "platform/web/WebBrowser.h"

#include <emscripten.h>
#include <cstdlib>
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

// Asks for persistent storage and hands the answer to ridecityStorageAnswer with the browser service.
EM_JS(void, askPersistentStorage, (void* browser), {
  const answer = text => {
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    _ridecityStorageAnswer(browser, buffer);
  };
  if (!navigator.storage || !navigator.storage.persist) return answer("this browser cannot keep the storage");
  navigator.storage.persist().then(kept => answer(kept ? "granted" : "refused"),
                                   error => answer("failed: " + String(error && error.message || error)));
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

void WebBrowser::keepStorage() {
  if (storageAsked_) return;
  storageAsked_ = true;
  askPersistentStorage(this);
}

void WebBrowser::launch(const std::string& address) {
  const std::string served = servedAddress(address);
  const std::string target = served.empty() ? address : served;
  if (!openTab(target.c_str()) && log) log->line("browser: cannot open " + target);
}

}  // namespace rc

extern "C" EMSCRIPTEN_KEEPALIVE void ridecityStorageAnswer(void* browser, const char* answer) {
  auto* b = static_cast<rc::WebBrowser*>(browser);
  if (b && b->log) b->log->line(std::string("store: asked the browser to keep the storage: ") + answer);
  std::free(const_cast<char*>(answer));
}
