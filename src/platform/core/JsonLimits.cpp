/*
 * Keeps deeply nested JSON from being built, in two ways. ParseJsonLimited scans the brackets
 * first and refuses the whole text, while ParseJsonMembersLimited parses once with a callback that
 * drops just the values lying too deep. Malformed text makes neither throw; both return a
 * discarded value.
 */
#include "platform/core/JsonLimits.h"

namespace mg {

bool JsonDepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      // A stray closer at level 0 is ignored, so "]][" still reaches depth 1.
      if (depth > 0) --depth;
    }
  }
  return true;
}

nlohmann::json ParseJsonLimited(std::string_view text, int maxDepth) {
  if (!JsonDepthWithin(text, maxDepth)) return nlohmann::json(nlohmann::json::value_t::discarded);
  return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
}

nlohmann::json ParseJsonMembersLimited(std::string_view text, std::set<std::string>* tooDeep,
                                       int maxDepth) {
  using Event = nlohmann::json::parse_event_t;
  std::string member;
  // `depth` counts the containers around the event: 0 for the outermost value.
  auto limit = [&](int depth, Event event, nlohmann::json& parsed) {
    if (event == Event::key && depth == 1 && parsed.is_string()) {
      member = parsed.get<std::string>();
    } else if ((event == Event::object_start || event == Event::array_start) &&
               depth + 1 > maxDepth) {
      // At depth 0 there is no key to blame. With maxDepth 2, {"a":[[1]]} drops the inner array (2
      // + 1 > 2) and records "a".
      if (depth >= 1) tooDeep->insert(member);
      return false;  // the parser skips this value without building it
    }
    return true;
  };
  return nlohmann::json::parse(text, limit, /*allow_exceptions=*/false);
}

}  // namespace mg
