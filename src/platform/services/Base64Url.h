#pragma once
// The URL-safe base64 alphabet (RFC 4648, section 5) without padding: texts that survive a copy, a chat and a file.
#include <optional>
#include <string>

namespace rc {

std::string base64UrlEncode(const std::string& bytes);
// Empty when the text holds anything outside the alphabet or has a length no encoding gives; a trailing '='
// padding is refused too, so every text has one form.
std::optional<std::string> base64UrlDecode(const std::string& text);

}  // namespace rc
