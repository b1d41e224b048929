#pragma once

// The remote configuration document's format and its parser.

#include <map>
#include <string>
#include <string_view>

namespace mg {

// The remote configuration document: {"entries": {"KEY": "text", ...}}.
//
// "entries" must be an object and every entry a string; anything else makes the whole
// document unreadable, so that a half-understood document never replaces good values.
// An empty "entries" object is a valid document with no values. Members other than
// "entries" are ignored.
//
// On success fills `entries` and returns true; otherwise returns false with the reason in
// `error` and leaves `entries` alone.
bool ParseConfigDocument(std::string_view text, std::map<std::string, std::string>* entries,
                         std::string* error);

}  // namespace mg
