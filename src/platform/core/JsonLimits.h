#pragma once

// The nesting depth past which every JSON text the game reads is refused.

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

namespace mg {

// Arrays and objects nested deeper than this are refused in every JSON text the game reads: the
// texts it expects are two or three levels deep, and code that walks a value (dumping it,
// comparing it) recurses once per level, so an unbounded depth is a stack overflow.
inline constexpr int kMaxJsonDepth = 64;

// Whether no array or object in `text` lies more than `maxDepth` levels deep (the outermost is
// level 1). Only brackets outside strings count; the text need not be valid JSON.
bool JsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

// Parses `text`; a discarded value when it is not JSON or is nested too deep.
nlohmann::json ParseJsonLimited(std::string_view text, int maxDepth = kMaxJsonDepth);

// Parses `text` whose members are read one by one: a member of the top-level object whose value
// is nested too deep is named in `tooDeep` (its value left truncated), so that the caller can
// fail that member alone, as it would a member of the wrong type. A discarded value when the
// text is not JSON.
nlohmann::json ParseJsonMembersLimited(std::string_view text, std::set<std::string>* tooDeep,
                                       int maxDepth = kMaxJsonDepth);

}  // namespace mg
