/*
 * Builds addresses and checks them through libcurl's URL handle instead of joining or searching
 * text. Both public functions first parse their input into an owned handle, then read or change
 * single parts of it. Error texts that quote an address pass it through maskedUrl first.
 */
#include "platform/services/Url.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <memory>

#include "platform/services/LogText.h"

namespace rc {

namespace {

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// A null handle means failure, with error filled in. The flags of 0 let libcurl guess no scheme,
// so an address without one is refused.
UrlHandle parse(const std::string& url, std::string& error) {
  UrlHandle handle(curl_url(), curl_url_cleanup);
  if (!handle) {
    error = "out of memory";
    return handle;
  }
  if (const CURLUcode code = curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0); code != CURLUE_OK) {
    error = fmt::format("\"{}\" is not a valid address ({})", maskedUrl(url), curl_url_strerror(code));
    handle.reset();
  }
  return handle;
}

// One part of a parsed address, empty when it has none.
std::string part(CURLU* handle, CURLUPart which) {
  char* text = nullptr;
  if (curl_url_get(handle, which, &text, 0) != CURLUE_OK || !text) return {};
  std::string value = text;
  // The text belongs to libcurl's allocator, so it is copied and then given back here.
  curl_free(text);
  return value;
}

}  // namespace

UrlResult buildUrl(const std::string& base, const std::string& pathSuffix,
                   const std::vector<std::pair<std::string, std::string>>& query) {
  UrlResult result;
  UrlHandle handle = parse(base, result.error);
  if (!handle) return result;
  std::string path = part(handle.get(), CURLUPART_PATH);
  // Keeps the join from doubling the slash: path "/v1/" with suffix "/ads" gives "/v1/ads". A bare
  // host has the path "/", which becomes empty here.
  if (!path.empty() && path.back() == '/') path.pop_back();
  if (curl_url_set(handle.get(), CURLUPART_PATH, (path + pathSuffix).c_str(), 0) != CURLUE_OK) {
    result.error = fmt::format("cannot add the path \"{}\" to \"{}\"", pathSuffix, maskedUrl(base));
    return result;
  }
  for (const auto& [key, value] : query) {
    const std::string pair = key + "=" + value;
    // With these two flags libcurl leaves the first "=" of the pair alone and encodes later ones,
    // so a key must not hold "=" itself, while a "&" in a value cannot start another pair.
    if (curl_url_set(handle.get(), CURLUPART_QUERY, pair.c_str(), CURLU_APPENDQUERY | CURLU_URLENCODE) != CURLUE_OK) {
      result.error = fmt::format("cannot add the query value of \"{}\"", key);
      return result;
    }
  }
  result.url = part(handle.get(), CURLUPART_URL);
  if (result.url->empty()) {
    result.url.reset();
    result.error = "cannot write the address";
  }
  return result;
}

std::string checkSendableUrl(const std::string& url) {
  std::string error;
  UrlHandle handle = parse(url, error);
  if (!handle) return error;
  if (!part(handle.get(), CURLUPART_USER).empty()) return fmt::format("\"{}\" must not hold a user name", maskedUrl(url));
  const std::string scheme = part(handle.get(), CURLUPART_SCHEME);
  if (scheme == "https") return {};
  // Compared whole and as parsed, so a longer name that merely starts with "localhost" does not
  // match. An IPv6 host keeps its brackets, hence "[::1]" below.
  const std::string host = part(handle.get(), CURLUPART_HOST);
  if (scheme == "http" && (host == "127.0.0.1" || host == "[::1]" || host == "localhost")) return {};
  return fmt::format("\"{}\" must use https (plain http only to this machine: 127.0.0.1, [::1] or localhost)",
                     maskedUrl(url));
}

}  // namespace rc
