#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/services/Devices.h"
#include "platform/services/Log.h"

namespace rc {

namespace {

const std::string fileScheme = "file://";

// Control characters and spaces have no place in an address handed to another program.
bool clean(const std::string& address) {
  return std::none_of(address.begin(), address.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

}  // namespace

bool Browser::isWebAddress(const std::string& address) {
  const auto colon = address.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = address.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https") return false;
  const std::string rest = address.substr(colon + 3);
  const bool hasHost = !rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#';
  return hasHost && clean(address);
}

bool Browser::isShippedPage(const std::string& address) const {
  namespace fs = std::filesystem;
  if (pagesDir.empty() || address.rfind(fileScheme, 0) != 0 || !clean(address)) return false;
  // The browser decodes escapes that the check below would not ("%2e%2e%2f" is "../"), and a query or fragment
  // is no part of a shipped page: a page address holds neither.
  if (address.find_first_of("%?#") != std::string::npos) return false;
  std::error_code ec;
  const fs::path page = fs::weakly_canonical(fs::path(address.substr(fileScheme.size())), ec);
  if (ec) return false;
  const fs::path folder = fs::weakly_canonical(fs::path(pagesDir), ec);
  if (ec) return false;
  // The page must lie inside the folder: "..", links and the like that lead out of it are refused.
  const auto [folderEnd, pageAt] = std::mismatch(folder.begin(), folder.end(), page.begin(), page.end());
  if (folderEnd != folder.end() || pageAt == page.end()) return false;
  return page.extension() == ".html" && fs::is_regular_file(page, ec);
}

void Browser::open(const std::string& address) {
  opened.push_back(address);
  if (!isWebAddress(address) && !isShippedPage(address)) {
    if (log) log->line("browser: refused to open \"" + address + "\": not an http or https address or a shipped page");
    return;
  }
  launch(address);
}

}  // namespace rc
