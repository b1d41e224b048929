/*
 * Makes outside text fit for messages. ShortenInput cuts first and escapes afterwards, so its
 * limit counts input bytes and the result can be longer.
 */
#include "platform/core/SafeText.h"

namespace mg {

std::string EscapeControls(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Where char is signed, UTF-8 bytes would be negative and fail the 0x20 test.
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c != 0x7F) {
      out += ch;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += "\\x";
      out += kDigits[c >> 4];
      out += kDigits[c & 0xF];
    }
  }
  return out;
}

std::string ShortenInput(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return EscapeControls(text);
  // With maxBytes 2, the three bytes of "aé" are cut back to "a".
  std::size_t cut = maxBytes;
  // Back off to the start of a UTF-8 sequence (continuation bytes are 10xxxxxx).
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return EscapeControls(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace mg
