// Helpers that every reader of outside input shares: quoting for messages, the JSON depth limit
// and file access that neither blocks nor reads without end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/core/FileIo.h"
#include "platform/core/JsonLimits.h"
#include "platform/core/Log.h"
#include "platform/core/SafeText.h"
#include "platform/settings/TempFolder.h"

namespace mg {
namespace {

// Up to 200 bytes pass whole; from 201 on the text is cut and the full input length follows in
// brackets. The escape case passes its length, 6, because a string built from the literal alone
// would end before the NUL byte, which must show as \x00.
TEST(ShortenInputTest, QuotesAtMost200BytesWithControlBytesEscaped) {
  struct Case {
    std::string input;
    std::string shown;
  } cases[] = {
      {"wait", "wait"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {std::string("\x1b[2J\x7f\0", 6), "\\x1b[2J\\x7f\\x00"},
      {std::string(200, 'x'), std::string(200, 'x')},
      {std::string(201, 'x'), std::string(200, 'x') + "... (201 bytes)"},
      // A cut never splits a UTF-8 sequence: "é" is two bytes, at 199 and 200.
      {std::string(199, 'x') + "\xc3\xa9" + "tail", std::string(199, 'x') + "... (205 bytes)"},
  };
  // The length is enough to name a failing case, since no two inputs share one: 4, 7, 6, 200, 201
  // and 205 bytes.
  for (const Case& c : cases) EXPECT_EQ(ShortenInput(c.input), c.shown) << c.input.size();

  const std::string huge(50'000'000, '\n');
  // The limit of 832 allows for the worst case, in which each of the 200 quoted bytes becomes a
  // four-character \xNN, plus 32 for the length note.
  EXPECT_LT(ShortenInput(huge).size(), 200u * 4 + 32);
}

TEST(ShortenInputTest, LogLinesCannotForgeFurtherLines) {
  Log::SetEcho(false);
  Log::StartCapture();
  Log::Error("remote: http://h.test/c\r\n[info] forged");
  // The one real line break is the one that ends the log line. The CR and LF inside the message
  // come out as visible text, so "[info] forged" cannot pass for an entry of its own.
  EXPECT_EQ(Log::Captured(), "[error] remote: http://h.test/c\\r\\n[info] forged\n");
  Log::StopCapture();
}

// 64 levels pass and 65 do not. Brackets in a string add no depth, and an escaped quote does not
// end the string. The run of 100000 open braces is refused though it never closes.
TEST(JsonLimitsTest, DepthCountsBracketsOutsideStringsOnly) {
  const std::pair<std::string, bool> cases[] = {
      {"{}", true},
      {std::string(64, '[') + std::string(64, ']'), true},
      {std::string(65, '[') + std::string(65, ']'), false},
      {"\"" + std::string(1000, '[') + "\"", true},
      {R"(["\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["])", true},
      {std::string(100000, '{'), false},
  };
  for (const auto& [text, within] : cases) EXPECT_EQ(JsonDepthWithin(text), within) << text.size();
  // Going over the limit gives a discarded value, so callers test is_discarded() before use.
  EXPECT_TRUE(ParseJsonLimited(std::string(65, '[') + std::string(65, ']')).is_discarded());
  EXPECT_EQ(ParseJsonLimited("[[1]]"), nlohmann::json::parse("[[1]]"));
}

TEST(JsonLimitsTest, TooDeepMembersAreNamedAndTheOthersKept) {
  std::set<std::string> tooDeep;
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const nlohmann::json doc = ParseJsonMembersLimited(
      R"({"a": )" + deep + R"(, "b": "1", "c": {"d": )" + deep + R"(}, "e": [[2]]})", &tooDeep);
  ASSERT_TRUE(doc.is_object());
  // The excess in "c" lies one level down, in "d", yet it is the top-level member that is named.
  EXPECT_EQ(tooDeep, (std::set<std::string>{"a", "c"}));
  EXPECT_EQ(doc["b"], "1");
  EXPECT_EQ(doc["e"], nlohmann::json::parse("[[2]]"));
  // Broken JSON, unlike excess depth, discards the whole document.
  EXPECT_TRUE(ParseJsonMembersLimited("{\"a\": ", &tooDeep).is_discarded());
}

TEST(FileIoTest, ReadsOnlyRegularFilesUpToTheCap) {
  test::TempFolder dir;
  const auto fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  test::WriteFile(dir / "ten", "0123456789");
  struct Case {
    std::filesystem::path path;
    FileText::Status status;
    std::string reason;
  } cases[] = {
      {dir / "ten", FileText::Status::kOk, ""},
      {dir / "absent", FileText::Status::kMissing, ""},
      {dir / "ten" / "below", FileText::Status::kMissing, ""},
      {fifo, FileText::Status::kFailed, "not a regular file"},  // would block without a writer
      {"/dev/zero", FileText::Status::kFailed, "not a regular file"},  // would never end
      {dir.path(), FileText::Status::kFailed, "not a regular file"},
  };
  for (const Case& c : cases) {
    const FileText read = ReadRegularFile(c.path, 10);
    EXPECT_EQ(read.status, c.status) << c.path;
    EXPECT_NE(read.reason.find(c.reason), std::string::npos) << read.reason;
  }
  EXPECT_EQ(ReadRegularFile(dir / "ten", 10).text, "0123456789");
  // The file holds exactly 10 bytes: a cap of 10 reads it all, a cap of 9 refuses it rather than
  // returning the first 9.
  EXPECT_EQ(ReadRegularFile(dir / "ten", 9).reason, "larger than 9 bytes");
}

TEST(FileIoTest, WritingToAFullDeviceIsAnError) {
  std::string error;
  // On Linux each write to /dev/full fails with "no space left". A few buffered bytes may seem
  // written until they are flushed, so the error has to be caught there too.
  EXPECT_FALSE(WriteWholeFile("/dev/full", "{}\n", &error));
  EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
  test::TempFolder dir;
  ASSERT_TRUE(WriteWholeFile(dir / "out.json", "{}\n", &error)) << error;
  EXPECT_EQ(test::ReadFile(dir / "out.json"), "{}\n");
}

}  // namespace
}  // namespace mg
