#pragma once

// How much of a bad input a message may quote.

#include <cstddef>
#include <string>
#include <string_view>

namespace mg {

// How much of a bad input a message repeats: enough to recognise it, never a whole file.
inline constexpr std::size_t kQuotedInputBytes = 200;

// Control bytes (below 0x20 and 0x7F) written as \n, \r, \t or \xNN, so that text from outside
// can never start a new line or move the cursor in a log or on a terminal.
std::string EscapeControls(std::string_view text);

// `text` for a message: its first `maxBytes` bytes (not cutting a UTF-8 sequence) with control
// bytes escaped, followed by "... (N bytes)" when it was longer.
std::string ShortenInput(std::string_view text, std::size_t maxBytes = kQuotedInputBytes);

}  // namespace mg
