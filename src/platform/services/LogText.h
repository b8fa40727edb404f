#pragma once
// Outside text made safe for a log line: short, on one line, with no control codes for the terminal.
#include <cstddef>
#include <string>
#include <string_view>

namespace rc {

// At most limit bytes of text with control characters, backslashes and bytes outside ASCII written as escapes
// (\n, \x1b, ...); a longer text ends in "..." and says how long it was.
std::string logExcerpt(std::string_view text, size_t limit = 120);

}  // namespace rc
