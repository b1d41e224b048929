/*
 * Turns the text of a configuration document into a map of keys to texts, or into the reason for
 * refusing it, by checking depth, syntax and shape in turn.
 */
#include "platform/remote_config/ConfigDocument.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonLimits.h"
#include "platform/core/SafeText.h"

namespace mg {

bool ParseConfigDocument(std::string_view text, std::map<std::string, std::string>* entries,
                         std::string* error) {
  // The depth is measured on the raw text, so an over-nested document is refused before the parser
  // builds a tree from it.
  if (!JsonDepthWithin(text)) {
    *error = "the document is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) {
    *error = "the document is not JSON";
    return false;
  }
  if (!document.is_object()) {
    *error = "the document is not a JSON object";
    return false;
  }
  auto found = document.find("entries");
  if (found == document.end()) {
    *error = "the document has no \"entries\"";
    return false;
  }
  if (!found->is_object()) {
    *error = "\"entries\" is not an object";
    return false;
  }
  // Entries gather here first: with {"A": "x", "B": 3}, B fails after A was stored, and A must not
  // reach the caller.
  std::map<std::string, std::string> parsed;
  for (const auto& [key, value] : found->items()) {
    if (!value.is_string()) {
      *error = "entry \"" + ShortenInput(key) + "\" is " + value.type_name() + ", not a string";
      return false;
    }
    parsed.emplace(key, value.get<std::string>());
  }
  *entries = std::move(parsed);
  return true;
}

}  // namespace mg
