#include "platform/services/LogText.h"

#include <fmt/format.h>

namespace rc {

std::string logExcerpt(std::string_view text, size_t limit) {
  std::string out;
  size_t shown = 0;
  for (; shown < text.size(); ++shown) {
    const auto c = static_cast<unsigned char>(text[shown]);
    std::string piece;
    if (c == '\\')
      piece = "\\\\";
    else if (c == '\n')
      piece = "\\n";
    else if (c == '\r')
      piece = "\\r";
    else if (c == '\t')
      piece = "\\t";
    else if (c < 0x20 || c >= 0x7f)
      piece = fmt::format("\\x{:02x}", c);
    else
      piece = std::string(1, static_cast<char>(c));
    // The limit counts what is written, escapes included.
    if (out.size() + piece.size() > limit) break;
    out += piece;
  }
  // The ending comes on top of the limit: "abcdef" with limit 4 gives "abcd... (6 bytes)".
  if (shown < text.size()) out += fmt::format("... ({} bytes)", text.size());
  return out;
}

std::string maskedUrl(std::string_view url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return std::string(url);
  const size_t start = scheme + 3;
  // The last '@' before any query: a password may hold '/' or ':', so everything up to it is covered.
  const size_t at = url.substr(0, url.find_first_of("?#", start)).rfind('@');
  if (at == std::string_view::npos || at < start) return std::string(url);
  return std::string(url.substr(0, start)) + "(secret)" + std::string(url.substr(at));
}

}  // namespace rc
