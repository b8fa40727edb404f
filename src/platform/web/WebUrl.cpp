// The address rules of platform/services/Url.h on the browser's own URL parser.
#include <emscripten.h>
#include <cctype>
#include <cstdlib>
#include <fmt/format.h>
#include <string>
#include <vector>

#include "platform/services/LogText.h"
#include "platform/services/Url.h"

namespace rc {

namespace {

// The browser's parse of an address as "ok\nscheme\nuser\nhost\npath" or "error\n<reason>"; the caller frees it.
EM_JS(char*, parseAddress, (const char* text), {
  let out;
  try {
    const u = new URL(UTF8ToString(text));
    // The scheme loses its colon so that it compares with plain "https", and user name and
    // password run together because checkSendableUrl only asks whether either is there.
    out = ["ok", u.protocol.replace(/:$/, ""), u.username + u.password, u.hostname, u.pathname].join("\n");
  } catch (e) {
    out = "error\n" + e.message;
  }
  const size = lengthBytesUTF8(out) + 1;
  const buffer = _malloc(size);
  stringToUTF8(out, buffer, size);
  return buffer;
});

// The address with its path and query set, as the browser writes it; "" when it cannot.
EM_JS(char*, joinAddress, (const char* base, const char* path, const char* query), {
  let out = "";
  try {
    const u = new URL(UTF8ToString(base));
    u.pathname = UTF8ToString(path);
    const extra = UTF8ToString(query);
    // A query already in the base stays in front: ?a=1 with b=2 gives ?a=1&b=2.
    if (extra) u.search = (u.search ? u.search.substring(1) + "&" : "") + extra;
    out = u.href;
  } catch (e) {
    out = "";
  }
  const size = lengthBytesUTF8(out) + 1;
  const buffer = _malloc(size);
  stringToUTF8(out, buffer, size);
  return buffer;
});

// Copies the text and frees the buffer the script allocated, so a pointer may pass through here
// only once; null gives an empty string.
std::string take(char* text) {
  std::string value = text ? text : "";
  free(text);
  return value;
}

struct Parsed {
  std::string error;
  std::string scheme, user, host, path;
};

Parsed parse(const std::string& url) {
  std::vector<std::string> parts;
  std::string rest = take(parseAddress(url.c_str()));
  // Empty parts are kept, so an address without a user still gives five parts, with parts[2]
  // empty.
  for (size_t at = 0;;) {
    const size_t next = rest.find('\n', at);
    parts.push_back(rest.substr(at, next == std::string::npos ? std::string::npos : next - at));
    if (next == std::string::npos) break;
    at = next + 1;
  }
  Parsed p;
  if (parts.size() < 5 || parts[0] != "ok") {
    p.error = fmt::format("\"{}\" is not a valid address ({})", maskedUrl(url), parts.size() > 1 ? parts[1] : "unreadable");
    return p;
  }
  p.scheme = parts[1];
  p.user = parts[2];
  p.host = parts[3];
  p.path = parts[4];
  return p;
}

// Percent-encoding of a query key or value, as the desktop writes it: a space is a plus.
std::string encode(const std::string& text) {
  std::string out;
  // Unsigned, since std::isalnum is undefined for the negative values that bytes above 127 have as
  // a signed char. Each byte is escaped by itself, and a literal plus becomes %2B: "a b+c" gives
  // "a+b%2Bc".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
      out += static_cast<char>(c);
    else if (c == ' ')
      out += '+';
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

}  // namespace

UrlResult buildUrl(const std::string& base, const std::string& pathSuffix,
                   const std::vector<std::pair<std::string, std::string>>& query) {
  UrlResult result;
  const Parsed p = parse(base);
  if (!p.error.empty()) {
    result.error = p.error;
    return result;
  }
  std::string path = p.path;
  // A base path of /api/ with the suffix /v1 gives /api/v1, without a doubled slash.
  if (!path.empty() && path.back() == '/') path.pop_back();
  std::string pairs;
  for (const auto& [key, value] : query) pairs += (pairs.empty() ? "" : "&") + encode(key) + "=" + encode(value);
  std::string url = take(joinAddress(base.c_str(), (path + pathSuffix).c_str(), pairs.c_str()));
  if (url.empty()) {
    result.error = "cannot write the address";
    return result;
  }
  result.url = url;
  return result;
}

// Returns why the address is refused, or an empty string when it may be used. The user check comes
// before the scheme, so https does not excuse a user name.
std::string checkSendableUrl(const std::string& url) {
  const Parsed p = parse(url);
  if (!p.error.empty()) return p.error;
  if (!p.user.empty()) return fmt::format("\"{}\" must not hold a user name", maskedUrl(url));
  if (p.scheme == "https") return {};
  // The whole host name must match; it carries no port, so localhost passes on any port while
  // localhost.example does not.
  if (p.scheme == "http" && (p.host == "127.0.0.1" || p.host == "[::1]" || p.host == "localhost")) return {};
  return fmt::format("\"{}\" must use https (plain http only to this machine: 127.0.0.1, [::1] or localhost)",
                     maskedUrl(url));
}

}  // namespace rc
