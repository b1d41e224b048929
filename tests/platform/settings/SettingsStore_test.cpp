#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/settings/TempFolder.h"

namespace mg {
namespace {

using nlohmann::json;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::StartCapture(); }
  void TearDown() override { Log::StopCapture(); }

  // Matches the marker anywhere in the name and does not look at the entry's type, so a directory
  // that was moved aside is found too. The result is sorted because Entries() is.
  std::vector<std::string> BrokenFiles() const {
    std::vector<std::string> found;
    for (const std::string& name : dir_.Entries()) {
      if (name.find(".broken-") != std::string::npos) found.push_back(name);
    }
    return found;
  }

  // Must stay above file_, whose initializer uses it: members are built in the order of
  // declaration. Stores local to a test body are destroyed before the fixture, so the folder
  // outlives them.
  TempFolder dir_;
  std::filesystem::path file_ = dir_ / "settings.json";
};

TEST_F(SettingsStoreTest, ValuesSurviveReopen) {
  {
    // The inner scope destroys this store before the next one opens, so the values checked further
    // down can only come from the file.
    SettingsStore store(file_);
    store.SetInt("number_pop_lv_max", 3);
    // INT_MIN and INT_MAX are the ends of the accepted range. The cases int_too_small and
    // int_too_large of BrokenFileTest go one step beyond each.
    store.SetInt("lowest", INT_MIN);
    store.SetInt("highest", INT_MAX);
    store.SetInt("zero", 0);
    store.SetString("ADS_CONFIG", R"({"networks":["a","b"],"weight":0.5})");
    store.SetString("empty", "");
    store.SetString("tricky", "quote\" backslash\\ newline\n tab\t ünïcødé 😀");
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.dirty());
  }
  SettingsStore store(file_);
  EXPECT_FALSE(store.dirty());
  // ToJson gives one flat object, although the file keeps numbers and strings in separate
  // sections.
  EXPECT_EQ(store.ToJson(), json({{"number_pop_lv_max", 3},
                                  {"lowest", INT_MIN},
                                  {"highest", INT_MAX},
                                  {"zero", 0},
                                  {"ADS_CONFIG", R"({"networks":["a","b"],"weight":0.5})"},
                                  {"empty", ""},
                                  {"tricky", "quote\" backslash\\ newline\n tab\t ünïcødé 😀"}}));
  EXPECT_EQ(store.GetInt("lowest"), INT_MIN);
  EXPECT_EQ(store.GetString("tricky"), "quote\" backslash\\ newline\n tab\t ünïcødé 😀");
  // GetString could not tell this key from an absent one, because both give an empty string.
  // HasKey can.
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(Log::Captured().find("[error]"), std::string::npos) << Log::Captured();
}

TEST_F(SettingsStoreTest, AbsentKeysAndOtherTypeReadAsDefault) {
  SettingsStore store(file_);
  store.SetInt("an_int", 5);
  store.SetString("a_string", "text");

  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_EQ(store.GetInt("absent", 7), 7);
  EXPECT_EQ(store.GetString("absent"), "");
  EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");
  // The four reads above must not have added the key along with its default.
  EXPECT_FALSE(store.HasKey("absent"));
  // A key of the other type is not converted.
  EXPECT_EQ(store.GetInt("a_string", -1), -1);
  EXPECT_EQ(store.GetString("an_int", "none"), "none");
}

TEST_F(SettingsStoreTest, SettingTheOtherTypeReplacesTheKey) {
  {
    SettingsStore store(file_);
    // Changes the type in both directions, int to string and string to int, before a single flush.
    store.SetInt("was_int", 1);
    store.SetString("was_int", "now a string");
    store.SetString("was_string", "x");
    store.SetInt("was_string", 2);
    ASSERT_TRUE(store.Flush());
  }
  SettingsStore store(file_);
  // A key may live in one section only. Had the old entry stayed beside the new one, the file
  // would be refused on reopening, as in the case key_in_both_sections.
  EXPECT_EQ(store.ToJson(), json({{"was_int", "now a string"}, {"was_string", 2}}));
  EXPECT_EQ(store.GetInt("was_int", -1), -1);
  EXPECT_EQ(store.GetString("was_string", "none"), "none");
}

TEST_F(SettingsStoreTest, DeletionsSurviveReopen) {
  {
    SettingsStore store(file_);
    store.SetInt("keep", 1);
    store.SetInt("drop_int", 2);
    store.SetString("drop_string", "x");
    ASSERT_TRUE(store.Flush());
    // The first flush has already put these keys in the file, so the second one has to write a
    // file without them.
    store.DeleteKey("drop_int");
    store.DeleteKey("drop_string");
    EXPECT_FALSE(store.HasKey("drop_int"));
    EXPECT_FALSE(store.HasKey("drop_string"));
    ASSERT_TRUE(store.Flush());
  }
  {
    SettingsStore store(file_);
    EXPECT_EQ(store.ToJson(), json({{"keep", 1}}));
    store.DeleteAll();
    EXPECT_EQ(store.ToJson(), json::object());
    ASSERT_TRUE(store.Flush());
  }
  SettingsStore store(file_);
  EXPECT_EQ(store.ToJson(), json::object());
  EXPECT_TRUE(std::filesystem::exists(file_));  // an empty store is written, not removed
}

TEST_F(SettingsStoreTest, MissingFileAndFolderStartEmptyWithoutError) {
  // Three folder levels are missing, so creating just the last one would not be enough.
  const auto file = dir_ / "not" / "yet" / "there" / "settings.json";
  SettingsStore store(file);
  EXPECT_EQ(store.file(), file);
  EXPECT_EQ(store.ToJson(), json::object());
  // The folder is made on opening, before anything is saved.
  EXPECT_TRUE(std::filesystem::is_directory(file.parent_path()));
  EXPECT_EQ(Log::Captured().find("[error]"), std::string::npos) << Log::Captured();

  // Nothing changed: no file is made.
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(std::filesystem::exists(file));
  store.SetInt("k", 1);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(SettingsStore(file).GetInt("k"), 1);
}

TEST_F(SettingsStoreTest, OnlyRealChangesMakeTheStoreDirty) {
  SettingsStore store(file_);
  EXPECT_FALSE(store.dirty());
  store.SetInt("i", 1);
  store.SetString("s", "a");
  ASSERT_TRUE(store.Flush());

  struct Step {
    const char* what;
    std::function<void(SettingsStore&)> apply;
    // The value dirty() must have right after the step. A step starts from a clean store because
    // the loop flushes after the one before it.
    bool dirties;
  };
  // The steps share one store and depend on their order. The change of "i" to the string "2" needs
  // the int 2 set three steps earlier, "delete present key" needs the key "new", and the last step
  // needs the store that "delete all" has emptied. The key "new" gets 0, which is also GetInt's
  // default, to show that adding a key counts as a change even then.
  const std::vector<Step> steps = {
      {"same int", [](SettingsStore& s) { s.SetInt("i", 1); }, false},
      {"same string", [](SettingsStore& s) { s.SetString("s", "a"); }, false},
      {"delete absent key", [](SettingsStore& s) { s.DeleteKey("absent"); }, false},
      {"other int", [](SettingsStore& s) { s.SetInt("i", 2); }, true},
      {"other string", [](SettingsStore& s) { s.SetString("s", "b"); }, true},
      {"new key", [](SettingsStore& s) { s.SetInt("new", 0); }, true},
      {"int becomes string of same text", [](SettingsStore& s) { s.SetString("i", "2"); }, true},
      {"delete present key", [](SettingsStore& s) { s.DeleteKey("new"); }, true},
      {"delete all", [](SettingsStore& s) { s.DeleteAll(); }, true},
      {"delete all when empty", [](SettingsStore& s) { s.DeleteAll(); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.apply(store);
    EXPECT_EQ(store.dirty(), step.dirties);
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.dirty());
  }
}

TEST_F(SettingsStoreTest, FlushSkipsTheWriteWhenNothingChanged) {
  SettingsStore store(file_);
  store.SetInt("k", 1);
  ASSERT_TRUE(store.Flush());
  // With the file removed behind the store's back, a write would show by bringing it back. Flush
  // compares nothing with the disk: it returns true and the file stays missing until a value
  // changes.
  std::filesystem::remove(file_);
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(std::filesystem::exists(file_));
  store.SetInt("k", 2);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(SettingsStore(file_).GetInt("k"), 2);
}

// Keys and values are bytes: whatever they hold must come back unchanged, and the file must stay
// valid JSON that nlohmann can dump and parse.
TEST_F(SettingsStoreTest, ArbitraryBytesRoundTrip) {
  // The first sample needs its explicit length, 3 + 1 + 6 = 10 bytes, since a plain literal would
  // end at the NUL. The last one is valid UTF-8 and checks that well-formed text passes unharmed
  // among the malformed samples.
  const std::vector<std::string> samples = {
      std::string("nul\0inside", 10),
      "\xff\xfe",
      "overlong \xc0\xaf",
      "surrogate \xed\xa0\x80",
      "cut short \xe2\x82",
      "beyond U+10FFFF \xf4\x90\x80\x80",
      "lone continuation \x80",
      "valid \xf0\x9f\x98\x80 and \xe2\x82\xac",
  };
  {
    SettingsStore store(file_);
    for (size_t i = 0; i < samples.size(); ++i) {
      // Each sample is used as a value, as the key of a string and as the key of an int. The
      // prefixes keep these three uses from colliding.
      store.SetString("value" + std::to_string(i), samples[i]);
      store.SetString("key " + samples[i], "string under odd key");
      store.SetInt("int " + samples[i], int(i));
    }
    ASSERT_TRUE(store.Flush()) << Log::Captured();
    // dump() throws on invalid UTF-8 by default, so this holds only if ToJson has replaced the bad
    // bytes already.
    EXPECT_NO_THROW(store.ToJson().dump());
  }
  // The parser refuses malformed UTF-8 as well, so the file itself must hold the odd bytes in an
  // encoded form.
  EXPECT_NO_THROW(json::parse(ReadFile(file_)));
  SettingsStore store(file_);
  for (size_t i = 0; i < samples.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(store.GetString("value" + std::to_string(i)), samples[i]);
    EXPECT_EQ(store.GetString("key " + samples[i]), "string under odd key");
    // The default is -1 because the first sample stores 0, which a missing key would otherwise
    // also give.
    EXPECT_EQ(store.GetInt("int " + samples[i], -1), int(i));
  }
  EXPECT_EQ(Log::Captured().find("[error]"), std::string::npos) << Log::Captured();
}

TEST_F(SettingsStoreTest, ToJsonShowsInvalidBytesAsReplacementCharacters) {
  SettingsStore store;
  store.SetString("k\xff", "a\xc0z");
  // EF BF BD is U+FFFD in UTF-8. One bad byte becomes one such character, so the two-byte key
  // grows to four bytes, and the "z" after the bad byte is kept. Since different bytes can end up
  // looking the same, this output is for viewing and not for restoring values.
  EXPECT_EQ(store.ToJson(), json({{"k\xEF\xBF\xBD", "a\xEF\xBF\xBDz"}}));
  EXPECT_EQ(store.GetString("k\xff"), "a\xc0z");  // the store keeps the bytes
}

TEST_F(SettingsStoreTest, InMemoryStoreNeverTouchesDisk) {
  SettingsStore store;
  EXPECT_TRUE(store.file().empty());
  store.SetInt("k", 4);
  EXPECT_TRUE(store.dirty());
  // Without a file, Flush still succeeds and clears the dirty flag, so callers need no special
  // case for a store in memory.
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(store.GetInt("k"), 4);
  EXPECT_TRUE(dir_.Entries().empty());
}

struct BrokenCase {
  // Also becomes the last part of the test's name, where GoogleTest accepts only letters, digits
  // and underscores, and it must be unique in the list.
  const char* name;
  std::string content;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. The size stands
// in for the content, which is over 200,000 bytes in the nested case and unprintable in others.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name << " (" << c.content.size() << " bytes)";
}

// Takes the folder and the log capture from the plain fixture and adds the parameter, so a case
// runs in a folder of its own.
class BrokenFileTest : public SettingsStoreTest,
                       public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFileTest, IsMovedAsideAndTheStoreStartsFresh) {
  const std::string content = GetParam().content;
  WriteFile(file_, content);

  SettingsStore store(file_);
  EXPECT_EQ(store.ToJson(), json::object());
  // Moving the bad file aside is not a change to save. A player who changes nothing gets no new
  // file.
  EXPECT_FALSE(store.dirty());
  const std::string log = Log::Captured();
  EXPECT_NE(log.find("[error] settings: " + file_.string() + " cannot be used"), std::string::npos)
      << log;
  EXPECT_NE(log.find("moved aside"), std::string::npos) << log;

  const std::vector<std::string> broken = BrokenFiles();
  // Stops the test here on any other count, because broken[0] is read below.
  ASSERT_EQ(broken.size(), 1u);
  // rfind with position 0 matches only at the start, so this tests for a prefix.
  EXPECT_EQ(broken[0].rfind("settings.json.broken-", 0), 0u) << broken[0];
  EXPECT_NE(log.find(broken[0]), std::string::npos) << log;
  EXPECT_FALSE(std::filesystem::exists(file_));

  // The fresh store saves normally and the broken file stays for inspection.
  store.SetInt("fresh", 1);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(SettingsStore(file_).ToJson(), json({{"fresh", 1}}));
  EXPECT_EQ(ReadFile(dir_ / broken[0]), content);
}

// The valid text that some cases damage. It is 57 bytes long, so "truncated" keeps the first 28
// and ends inside the key "b".
std::string GoodFile() { return R"({"format":1,"ints":{"a":1,"b":2},"strings":{"c":"three"}})"; }

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFileTest,
    ::testing::Values(
        BrokenCase{"garbage", std::string("\x00\x9f\xffgarbage\x01", 12)}, BrokenCase{"empty", ""},
        BrokenCase{"truncated", GoodFile().substr(0, GoodFile().size() / 2)},
        BrokenCase{"trailing_junk", GoodFile() + "}"},
        BrokenCase{"invalid_utf8_in_json",
                   "{\"format\":1,\"ints\":{},\"strings\":{\"k\":\"\xff\"}}"},
        BrokenCase{"top_level_array", "[1,2,3]"},
        BrokenCase{"nested_100000_deep",
                   R"({"format":1,"ints":{"a":)" + std::string(100000, '[') +
                       std::string(100000, ']') + R"(},"strings":{}})"},
        BrokenCase{"no_format", R"({"ints":{},"strings":{}})"},
        BrokenCase{"newer_format", R"({"format":2,"ints":{},"strings":{}})"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// A file of our format in which some entries cannot be read: everything else is kept.
struct PartlyBrokenCase {
  const char* name;
  std::string content;  // beside the good entries "a": 1 and "c": "three"
  json kept;            // what the store holds besides them
  std::size_t setAside;
};

void PrintTo(const PartlyBrokenCase& c, std::ostream* os) { *os << c.name << ": " << c.content; }

class PartlyBrokenFileTest : public SettingsStoreTest,
                             public ::testing::WithParamInterface<PartlyBrokenCase> {};

TEST_P(PartlyBrokenFileTest, KeepsEveryReadableEntryAndACopyOfTheFile) {
  const PartlyBrokenCase& c = GetParam();
  WriteFile(file_, c.content);

  SettingsStore store(file_);
  json expected = c.kept;
  expected["a"] = 1;
  expected["c"] = "three";
  EXPECT_EQ(store.ToJson(), expected);
  EXPECT_EQ(store.unreadNotice(), std::to_string(c.setAside) +
                                      (c.setAside == 1 ? " entry" : " entries") + " set aside");
  EXPECT_EQ(store.saveProblem(), "");
  const std::vector<std::string> broken = BrokenFiles();
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(store.unreadKeptAs(), (dir_ / broken[0]).string());
  EXPECT_EQ(ReadFile(dir_ / broken[0]), c.content);
  EXPECT_NE(Log::Captured().find("could not be read"), std::string::npos) << Log::Captured();
  // Until the flush the file stays as it was: a run that ends sooner loses nothing.
  EXPECT_EQ(ReadFile(file_), c.content);
  EXPECT_TRUE(store.dirty());

  ASSERT_TRUE(store.Flush());
  SettingsStore reopened(file_);
  EXPECT_EQ(reopened.ToJson(), expected);
  EXPECT_EQ(reopened.unreadNotice(), "");
  EXPECT_EQ(BrokenFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PartlyBrokenFileTest,
    ::testing::Values(
        PartlyBrokenCase{"int_is_fraction",
                         R"({"format":1,"ints":{"a":1,"b":1.5},"strings":{"c":"three"}})",
                         json::object(), 1},
        PartlyBrokenCase{"int_is_string",
                         R"({"format":1,"ints":{"a":1,"b":"1"},"strings":{"c":"three"}})",
                         json::object(), 1},
        PartlyBrokenCase{
            "ints_out_of_range",
            R"({"format":1,"ints":{"a":1,"b":2147483648,"d":-2147483649,)"
            R"("e":18446744073709551615},"strings":{"c":"three"}})",
            json::object(), 3},
        PartlyBrokenCase{"string_is_number",
                         R"({"format":1,"ints":{"a":1},"strings":{"b":1,"c":"three"}})",
                         json::object(), 1},
        PartlyBrokenCase{"key_in_both_sections_keeps_the_integer",
                         R"({"format":1,"ints":{"a":1},"strings":{"a":"x","c":"three"}})",
                         json::object(), 1},
        PartlyBrokenCase{"hex_key_duplicates_plain",
                         R"({"format":1,"ints":{"a":1},"strings":{"c":"three"},)"
                         R"("ints_hex":{"61":2}})",
                         json::object(), 1},
        PartlyBrokenCase{
            "bad_hex_entries",
            R"({"format":1,"ints":{"a":1},"strings":{"c":"three"},)"
            R"("strings_hex":{"zz":"61","62":"6","64":"65"}})",
            json({{"d", "e"}}), 2},
        PartlyBrokenCase{"unknown_member",
                         R"({"format":1,"ints":{"a":1},"strings":{"c":"three"},"more":{"x":1}})",
                         json::object(), 1},
        PartlyBrokenCase{"section_not_object",
                         R"({"format":1,"ints":{"a":1},"strings":{"c":"three"},"ints_hex":[1]})",
                         json::object(), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, EntriesWrittenAnotherWayButMeaningTheSameAreReadAsTheyStand) {
  const std::pair<const char*, json> cases[] = {
      // A record written as a float without a fraction is the same record.
      {R"({"format":1,"ints":{"a":5.0,"b":-3.0},"strings":{}})", json({{"a", 5}, {"b", -3}})},
      // A section left out holds nothing.
      {R"({"format":1,"ints":{"a":1}})", json({{"a", 1}})},
      {R"({"format":1,"strings":{"c":"three"}})", json({{"c", "three"}})},
  };
  for (const auto& [content, expected] : cases) {
    WriteFile(file_, content);
    SettingsStore store(file_);
    EXPECT_EQ(store.ToJson(), expected) << content;
    EXPECT_EQ(store.unreadNotice(), "") << content;
    EXPECT_TRUE(BrokenFiles().empty()) << content;
  }
}

TEST_F(SettingsStoreTest, DirectoryInPlaceOfTheFileIsMovedAside) {
  // Makes a folder that is itself named settings.json. It must be moved whole, so the file inside
  // it is checked afterwards.
  std::filesystem::create_directories(file_);
  WriteFile(file_ / "inside.txt", "kept");

  SettingsStore store(file_);
  EXPECT_EQ(store.ToJson(), json::object());
  EXPECT_NE(Log::Captured().find("not a regular file"), std::string::npos) << Log::Captured();
  const std::vector<std::string> broken = BrokenFiles();
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(ReadFile(dir_ / broken[0] / "inside.txt"), "kept");
  store.SetInt("k", 1);
  EXPECT_TRUE(store.Flush());
}

TEST_F(SettingsStoreTest, RepeatedBreakagesKeepEveryBrokenFile) {
  // Within one second the timestamps collide; no earlier broken file may be replaced.
  for (int i = 0; i < 3; ++i) {
    // The store below moves this file aside and dies at the end of the round without writing,
    // since nothing was set. The path is therefore free for the next round.
    WriteFile(file_, "broken " + std::to_string(i));
    SettingsStore store(file_);
  }
  std::vector<std::string> contents;
  for (const std::string& name : BrokenFiles()) contents.push_back(ReadFile(dir_ / name));
  // The names need not sort in the order of the breakages, so the contents are compared as a
  // sorted list.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"broken 0", "broken 1", "broken 2"}));
}

TEST_F(SettingsStoreTest, LeftoverTemporaryFilesAreRemovedOnOpen) {
  {
    SettingsStore store(file_);
    store.SetInt("k", 1);
    ASSERT_TRUE(store.Flush());
  }
  // Only this name is the store's own file name followed by ".tmp-". The backup and the other
  // store's temporary file must survive, which is why the log counts one removal. A second store
  // opened on a path would remove the temporary file of a first one that is still writing.
  WriteFile(dir_ / "settings.json.tmp-4242-7", "half a wri");
  WriteFile(dir_ / "settings.json.bak", "someone else's");
  WriteFile(dir_ / "other.json.tmp-4242-7", "another store's");

  SettingsStore store(file_);
  EXPECT_EQ(store.GetInt("k"), 1);
  EXPECT_EQ(dir_.Entries(), (std::vector<std::string>{"other.json.tmp-4242-7", "settings.json",
                                                      "settings.json.bak"}));
  EXPECT_NE(Log::Captured().find("[info] settings: removed 1 temporary file"), std::string::npos)
      << Log::Captured();
}

// Tests run as root, so permissions cannot block a write; a regular file where the folder should
// be does.
TEST_F(SettingsStoreTest, FlushThatCannotWriteFailsAndRecoversLater) {
  const auto blocker = dir_ / "data";
  WriteFile(blocker, "not a folder");
  const auto file = blocker / "settings.json";

  // The constructor reports the missing folder but leaves a usable store, which accepts values and
  // tries the folder again in Flush.
  SettingsStore store(file);
  EXPECT_NE(Log::Captured().find("[error] settings: cannot create the folder"), std::string::npos)
      << Log::Captured();
  store.SetInt("k", 9);
  Log::StartCapture();
  EXPECT_FALSE(store.Flush());
  EXPECT_NE(Log::Captured().find("[error] settings: could not write " + file.string()),
            std::string::npos)
      << Log::Captured();
  // The change stays pending after the failure, so the later Flush writes it without another
  // SetInt.
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(ReadFile(blocker), "not a folder");
  EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"data"});

  // Once the obstacle is gone the pending change is written (the folder is made again).
  std::filesystem::remove(blocker);
  ASSERT_TRUE(store.Flush());
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(SettingsStore(file).GetInt("k"), 9);
}

// A write that fails half-way (here: the file size limit) must leave the previous file exactly as
// it was, and no temporary behind. Runs in a child so the limit does not leak into other tests.
TEST_F(SettingsStoreTest, FailedWriteKeepsThePreviousFile) {
  {
    SettingsStore store(file_);
    store.SetInt("level", 3);
    store.SetString("name", "before");
    ASSERT_TRUE(store.Flush());
  }
  const std::string before = ReadFile(file_);
  // The old file has to fit well under the child's 4096-byte limit, while the new content of more
  // than 65,536 bytes cannot.
  ASSERT_LT(before.size(), 1024u);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit on each path. A normal return would run the fixture's
  // destructor and delete the folder the parent still checks.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // With the signal ignored, a write past 4096 bytes returns an error instead of killing the
    // child. Exit codes: 10 the limit could not be set, 11 the old value was not loaded, 12 the
    // flush succeeded, 13 the change was no longer pending.
    const rlimit limit{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
    SettingsStore store(file_);
    if (store.GetInt("level") != 3) ::_exit(11);
    store.SetInt("level", 4);
    store.SetString("name", std::string(64 * 1024, 'x'));
    const bool flushed = store.Flush();
    ::_exit(flushed ? 12 : (store.dirty() ? 0 : 13));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  // 0: Flush returned false and the store stayed dirty.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFile(file_), before);
  EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsStoreTest, UsableFromTwoThreadsAtOnce) {
  SettingsStore store(file_);
  constexpr int kRounds = 300;
  // The two threads write different keys, so the final values do not depend on how they
  // interleave. Both also flush every tenth round, which makes their writes to the one file
  // overlap.
  std::thread remote([&] {
    for (int i = 0; i < kRounds; ++i) {
      store.SetString("ADS_CONFIG", "{\"round\":" + std::to_string(i) + "}");
      if (i % 10 == 0) store.Flush();
    }
  });
  for (int i = 0; i < kRounds; ++i) {
    store.SetInt("main_" + std::to_string(i % 20), i);
    EXPECT_GE(store.GetInt("main_0"), 0);
    (void)store.ToJson();
    if (i % 10 == 0) store.Flush();
  }
  remote.join();
  // The last flush inside either loop comes at round 290, so later changes may still be pending
  // here.
  ASSERT_TRUE(store.Flush());

  SettingsStore reopened(file_);
  EXPECT_EQ(reopened.GetString("ADS_CONFIG"), "{\"round\":" + std::to_string(kRounds - 1) + "}");
  for (int k = 0; k < 20; ++k) {
    // Key k was last set in round 280 + k, as 280 is the last multiple of 20 below 300: main_0
    // holds 280 and main_19 holds 299.
    EXPECT_EQ(reopened.GetInt("main_" + std::to_string(k)), kRounds - 20 + k);
  }
  EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"settings.json"});
}

}  // namespace
}  // namespace mg
