/*
 * Runs a table of documents through ParseConfigDocument, which either turns the "entries" object
 * into a map of strings or refuses the document with a reason. One test body serves both outcomes:
 * DocumentCase says which is expected, and the output map is filled beforehand so that a refused
 * document can be seen to leave it alone. Each row becomes a test of its own, named after the row.
 */
#include "platform/remote_config/ConfigDocument.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace mg {
namespace {

using Entries = std::map<std::string, std::string>;

// For a readable row entries is compared in full; for a refused one error need only occur
// somewhere in the reason.
struct DocumentCase {
  const char* name;
  std::string text;
  bool readable;
  Entries entries;    // when readable
  std::string error;  // part of the reason when not
};

// GoogleTest finds this overload by argument type and prints the row with it; otherwise a failure
// would show the raw bytes of the struct.
void PrintTo(const DocumentCase& c, std::ostream* os) {
  *os << c.name << (c.readable ? ": readable" : ": unreadable, \"" + c.error + "\"");
}

class ConfigDocumentTest : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(ConfigDocumentTest, ReadsOrRefusesTheWholeDocument) {
  const DocumentCase& c = GetParam();
  // Shows both rules for the output: a refused document leaves KEPT in place, while a readable one
  // replaces the map, so that KEPT is gone even when "entries" is empty.
  const Entries before = {{"KEPT", "yes"}};
  Entries entries = before;
  std::string error;
  ASSERT_EQ(ParseConfigDocument(c.text, &entries, &error), c.readable) << error;
  if (c.readable) {
    EXPECT_EQ(entries, c.entries);
  } else {
    EXPECT_EQ(entries, before) << "a refused document must not touch the output";
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// One bad entry refuses the whole document: in number_entry the valid "A" is not delivered because
// "B" is a number. Values must be strings, so a nested configuration such as ADS_CONFIG travels as
// JSON text inside a string. The 5000-byte key shows that a key is shortened before it is quoted
// in the reason. Row names become test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Documents, ConfigDocumentTest,
    ::testing::Values(
        DocumentCase{"two_entries",
                     R"({"entries": {"ADS_CONFIG": "{ \"banner\": \"1\" }", "B": ""}})",
                     true,
                     {{"ADS_CONFIG", R"({ "banner": "1" })"}, {"B", ""}}},
        DocumentCase{"empty_entries", R"({"entries": {}})", true, {}},
        DocumentCase{"other_members_ignored",
                     R"({"version": 3, "entries": {"A": "1"}})",
                     true,
                     {{"A", "1"}}},
        DocumentCase{
            "unicode_kept", R"({"entries": {"A": "caf\u00e9"}})", true, {{"A", "caf\xc3\xa9"}}},
        DocumentCase{"not_json", "entries: A=1", false, {}, "not JSON"},
        DocumentCase{"empty_text", "", false, {}, "not JSON"},
        DocumentCase{"truncated", R"({"entries": {"A": "1")", false, {}, "not JSON"},
        DocumentCase{"array", R"([{"entries": {}}])", false, {}, "not a JSON object"},
        DocumentCase{"no_entries", R"({"values": {"A": "1"}})", false, {}, "no \"entries\""},
        DocumentCase{"entries_array", R"({"entries": ["A"]})", false, {}, "not an object"},
        DocumentCase{"number_entry",
                     R"({"entries": {"A": "1", "B": 2}})",
                     false,
                     {},
                     "entry \"B\" is number"},
        DocumentCase{"null_entry", R"({"entries": {"A": null}})", false, {}, "entry \"A\" is null"},
        DocumentCase{"object_entry",
                     R"({"entries": {"A": {"banner": "0"}}})",
                     false,
                     {},
                     "entry \"A\" is object"},
        DocumentCase{"nested_100000_deep",
                     R"({"entries": {"A": )" + std::string(100000, '[') +
                         std::string(100000, ']') + "}}",
                     false,
                     {},
                     "nested deeper than 64 levels"},
        // Brackets inside strings are text, not nesting: an ADS_CONFIG may hold any of them.
        DocumentCase{"brackets_in_strings_are_text",
                     R"({"entries": {"A": ")" + std::string(100, '[') + R"("}})",
                     true,
                     {{"A", std::string(100, '[')}}},
        DocumentCase{"long_key_quoted_short",
                     R"({"entries": {")" + std::string(5000, 'k') + R"(": 1}})",
                     false,
                     {},
                     "... (5000 bytes)\" is number"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mg
