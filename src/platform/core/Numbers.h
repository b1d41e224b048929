#pragma once

// Number parsing that behaves the same on every toolchain.

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace mg {

namespace detail {

// For libraries without the floating-point from_chars (the browser toolchain's
// libc++): strtod, held to from_chars' grammar (no leading blank, '+' or hex).
inline std::optional<double> ParseDoubleWithStrtod(std::string_view s) {
  if (s.empty() || s.find_first_of(" \t\n\v\f\r+xX") != std::string_view::npos) return std::nullopt;
  std::string text(s);
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return v;
}

}  // namespace detail

// All of `s` as a decimal floating-point number, in from_chars' grammar.
inline std::optional<double> ParseDouble(std::string_view s) {
#if defined(__cpp_lib_to_chars)
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
#else
  return detail::ParseDoubleWithStrtod(s);
#endif
}

}  // namespace mg
