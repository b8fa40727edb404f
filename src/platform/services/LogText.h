#pragma once
// Outside text made safe for a log line: short, on one line, with no control codes for the terminal.
#include <cstddef>
#include <string>
#include <string_view>

namespace rc {

// The start of text in at most limit characters, with control characters, backslashes and bytes outside ASCII
// written as escapes (\n, \x1b, ...); a text cut short ends in "..." and says how long it was.
std::string logExcerpt(std::string_view text, size_t limit = 120);

// An address as a message may show it: a user name and password before the host become "(secret)".
std::string maskedUrl(std::string_view url);

}  // namespace rc
