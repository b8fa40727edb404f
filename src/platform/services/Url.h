#pragma once
// Addresses built and checked by a real URL parser (the HTTP library's on the desktop, the browser's in the page), so
// values never change an address's shape.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rc {

// An address, or the reason it could not be built.
struct UrlResult {
  std::optional<std::string> url;
  std::string error;
};

// base, then pathSuffix appended to its path, then each key=value appended to the query with the value encoded.
UrlResult buildUrl(const std::string& base, const std::string& pathSuffix,
                   const std::vector<std::pair<std::string, std::string>>& query);

// What is wrong with an address the game may send to, empty when fine: https to any host, plain http only to
// this machine (127.0.0.1, ::1 or localhost), no user name.
std::string checkSendableUrl(const std::string& url);

}  // namespace rc
