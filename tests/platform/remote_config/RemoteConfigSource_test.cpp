#include "platform/remote_config/RemoteConfigSource.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sys/stat.h>
#include <string>

#include "support/DripServer.h"

namespace mg {
namespace {

struct GoodUrlCase {
  const char* name;
  std::string url;
  SourceUrl::Scheme scheme;
  std::string host;
  int port;
  std::string target;
  std::string file_path;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const GoodUrlCase& c, std::ostream* os) { *os << c.name << ": \"" << c.url << "\""; }

class GoodUrlTest : public ::testing::TestWithParam<GoodUrlCase> {};

TEST_P(GoodUrlTest, SplitsTheUrl) {
  const GoodUrlCase& c = GetParam();
  SourceUrl url;
  std::string error;
  ASSERT_TRUE(ParseSourceUrl(c.url, &url, &error)) << error;
  EXPECT_EQ(url.scheme, c.scheme);
  EXPECT_EQ(url.host, c.host);
  EXPECT_EQ(url.port, c.port);
  EXPECT_EQ(url.target, c.target);
  EXPECT_EQ(url.file_path, c.file_path);
  EXPECT_EQ(url.text, c.url);
}

using S = SourceUrl::Scheme;
INSTANTIATE_TEST_SUITE_P(
    Urls, GoodUrlTest,
    ::testing::Values(
        GoodUrlCase{"empty_is_no_source", "", S::kNone, "", 0, "", ""},
        GoodUrlCase{"http_port_path", "http://127.0.0.1:8080/config.json", S::kHttp, "127.0.0.1",
                    8080, "/config.json", ""},
        GoodUrlCase{"http_default_port", "http://example.test", S::kHttp, "example.test", 80, "/",
                    ""},
        GoodUrlCase{"query_kept_fragment_dropped", "http://h.test/c?app=mg#top", S::kHttp, "h.test",
                    80, "/c?app=mg", ""},
        GoodUrlCase{"query_without_path", "http://h.test?x=1", S::kHttp, "h.test", 80, "/?x=1", ""},
        GoodUrlCase{"https_default_port", "https://cfg.example.test/v1/ads", S::kHttps,
                    "cfg.example.test", 443, "/v1/ads", ""},
        GoodUrlCase{"scheme_case_ignored", "HTTP://h.test:81/", S::kHttp, "h.test", 81, "/", ""},
        GoodUrlCase{"file", "file:///var/lib/mg/remote.json", S::kFile, "", 0, "",
                    "/var/lib/mg/remote.json"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadUrlCase {
  const char* name;
  std::string url;
  // A fragment that the parser's message must contain, not the whole message.
  std::string error;
};

void PrintTo(const BadUrlCase& c, std::ostream* os) {
  *os << c.name << ": \"" << c.url << "\" is refused, \"" << c.error << "\"";
}

class BadUrlTest : public ::testing::TestWithParam<BadUrlCase> {};

TEST_P(BadUrlTest, RefusesWithAReasonAndLeavesTheOutputAlone) {
  const BadUrlCase& c = GetParam();
  SourceUrl url;
  // A marker value: if a refused parse wrote its partial result to the output, this text would be
  // lost.
  url.text = "before";
  std::string error;
  EXPECT_FALSE(ParseSourceUrl(c.url, &url, &error));
  EXPECT_NE(error.find(c.error), std::string::npos) << error;
  EXPECT_EQ(url.text, "before");
}

// The length cases sit just past their limits: port 65536, a host of 254 characters, a label of
// 64. Some inputs break several limits, and the expected text fixes which one is reported: the
// 15000-character host fails on the total of 8192, and the 254-character host on 253 although its
// single label also exceeds 63. The NUL case passes its length, 16, because a string built from
// the bare literal would stop at the NUL and become a valid URL.
INSTANTIATE_TEST_SUITE_P(
    Urls, BadUrlTest,
    ::testing::Values(BadUrlCase{"no_scheme", "127.0.0.1:8080/config", "no scheme"},
                      BadUrlCase{"ftp", "ftp://h.test/c", "unsupported scheme \"ftp\""},
                      BadUrlCase{"no_host", "http:///c", "no host"},
                      BadUrlCase{"port_zero", "http://h.test:0/", "bad port"},
                      BadUrlCase{"port_too_big", "http://h.test:65536/", "bad port"},
                      BadUrlCase{"port_not_number", "http://h.test:80x/", "bad port"},
                      BadUrlCase{"port_empty", "http://h.test:/", "bad port"},
                      BadUrlCase{"user_info", "http://user:pw@h.test/", "user info"},
                      BadUrlCase{"ipv6", "http://[::1]:8080/", "IPv6"},
                      BadUrlCase{"bad_host_char", "http://h test/", "bad host"},
                      BadUrlCase{"file_relative", "file://remote.json", "absolute"},
                      BadUrlCase{"file_remote_host", "file://server/remote.json", "absolute"},
                      // Names no DNS can hold never reach the HTTP library.
                      BadUrlCase{"host_15000_chars", "http://" + std::string(15000, 'a') + "/",
                                 "longer than 8192"},
                      BadUrlCase{"host_254_chars", "http://" + std::string(254, 'a') + "/",
                                 "host name longer than 253"},
                      BadUrlCase{"label_64_chars",
                                 "http://" + std::string(64, 'a') + ".test/", "longer than 63"},
                      BadUrlCase{"path_9000_chars", "http://h.test/" + std::string(9000, 'p'),
                                 "longer than 8192"},
                      BadUrlCase{"line_break", "http://h.test/c\r\n[error] forged", "control"},
                      BadUrlCase{"nul_byte", std::string("http://h.test/\0x", 16), "control"}),
    [](const auto& info) { return std::string(info.param.name); });

class FileSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run in parallel processes out of each
    // other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("mg_remote_config_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& content) {
    std::filesystem::path path = dir_ / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller gets the path. Binary mode keeps the byte count equal to the content's length,
    // which the cap test needs.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  std::filesystem::path dir_;
};

// The cap is inclusive: with a limit of 100, a file of 100 bytes is returned whole and one of 101
// is an error, not a shortened body.
TEST_F(FileSourceTest, ReadsUpToTheCapAndRefusesMore) {
  const std::string exact(100, 'x');
  ReadResult at_cap = ReadFileSource(Write("exact", exact), 100);
  ASSERT_EQ(at_cap.kind, ReadResult::Kind::kOk) << at_cap.error;
  EXPECT_EQ(at_cap.body, exact);

  ReadResult over = ReadFileSource(Write("over", std::string(101, 'x')), 100);
  EXPECT_EQ(over.kind, ReadResult::Kind::kFailed);
  EXPECT_NE(over.error.find("larger than 100 bytes"), std::string::npos) << over.error;
}

TEST_F(FileSourceTest, MissingFilesAndNonFilesFail) {
  // The second path is the test folder itself, which exists but cannot be read as a file. Both
  // errors must name the path.
  for (const std::string& path : {(dir_ / "absent.json").string(), dir_.string()}) {
    ReadResult result = ReadFileSource(path, kMaxDocumentBytes);
    EXPECT_EQ(result.kind, ReadResult::Kind::kFailed) << path;
    EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
  }
}

// Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero has no end. A
// reader that did not check the file type could hang on the first and would fill its cap from the
// second.
TEST_F(FileSourceTest, SpecialFilesFailAtOnce) {
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    ReadResult result = ReadFileSource(path, kMaxDocumentBytes);
    EXPECT_EQ(result.kind, ReadResult::Kind::kFailed) << path;
    EXPECT_NE(result.error.find("not a regular file"), std::string::npos) << result.error;
  }
}

// Reads `url` once with the time limit `timeout`.
ReadResult ReadWithin(const std::string& url, std::chrono::milliseconds timeout) {
  SourceUrl source;
  std::string error;
  if (!ParseSourceUrl(url, &source, &error)) {
    ADD_FAILURE() << error;
    return {};
  }
  ReadLimits limits;
  limits.timeout = timeout;
  SourceReader reader;
  return reader.Read(source, limits);
}

TEST(SourceReaderTest, OneDeadlineCoversHeadersAndBody) {
  using namespace std::chrono_literals;
  using test::DripServer;
  struct Case {
    const char* name;
    std::string head;
    std::string drip;
  };
  // Each byte comes well within the time limit of one wait (300 ms of 1000), and the whole
  // answer would take 30 s: only a deadline for the whole request ends it early.
  const Case cases[] = {
      {"header_drip", "HTTP/1.1 200 OK\r\n", "X-Slow: " + std::string(90, 'a') + "\r\n"},
      {"body_drip", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n", "{}" + std::string(98, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DripServer server(c.head, c.drip, 300ms);
    ReadResult result = ReadWithin(server.Url(), 1000ms);
    EXPECT_EQ(result.kind, ReadResult::Kind::kFailed);
    EXPECT_EQ(result.error, "the answer was not complete in time (time limit 1000 ms)");
    EXPECT_TRUE(server.ClientLeftFirst()) << "the reader waited for the whole answer";
  }
}

TEST(SourceReaderTest, HostileAnswersFailWithinTheTimeLimit) {
  using namespace std::chrono_literals;
  using test::FloodServer;
  struct Case {
    const char* name;
    std::string head;
    std::string flood;
    std::size_t copies;  // 0: the flood never ends
    std::string error;   // part of the reason given
  };
  const std::string ok = "HTTP/1.1 200 OK\r\n";
  const std::string chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
  const Case cases[] = {
      // Once made the client recurse per byte of the line until its stack ran out.
      {"status_line_of_30000_bytes", "HTTP/1.1 200 ", std::string(30000, 'x') + "\r\n\r\n{}", 1,
       "refused"},
      {"endless_status_line", "HTTP/1.1 200 ", std::string(4096, 'x'), 0, "header line too long"},
      {"endless_header", ok + "X-Long: ", std::string(4096, 'a'), 0, "header line too long"},
      {"ten_thousand_headers", ok, "X-Many: v\r\n", 10000, "more than 100 header lines"},
      {"endless_unframed_body", ok + "Connection: close\r\n\r\n", std::string(4096, ' '), 0,
       "larger than 262144 bytes"},
      {"endless_chunked_body", chunked, "1000\r\n" + std::string(4096, ' ') + "\r\n", 0,
       "larger than 262144 bytes"},
      {"endless_chunk_size", chunked + "1", std::string(4096, '0'), 0, "chunked-encoding"},
      {"endless_trailer", chunked + "2\r\n{}\r\n0\r\nX-Trailer: ", std::string(4096, 't'), 0,
       "chunked-encoding"},
      {"endless_trailers", chunked + "2\r\n{}\r\n0\r\n", "X-Trailer: t\r\n", 0,
       "more than 100 header lines"},
      {"body_longer_than_its_length", ok + "Content-Length: 99999999999\r\n\r\n",
       std::string(4096, ' '), 0, "larger than 262144 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FloodServer server(c.head, c.flood, c.copies);
    const auto start = std::chrono::steady_clock::now();
    ReadResult result = ReadWithin(server.Url(), 5000ms);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result.kind, ReadResult::Kind::kFailed);
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    EXPECT_LT(took, 6s);
    if (c.copies == 0) {
      EXPECT_TRUE(server.ClientLeftFirst()) << "the reader took the whole flood";
    }
  }
}

// An abort is remembered: it comes before the read here, with nothing in progress to interrupt,
// and still decides the outcome. Expecting the aborted kind, not the failed one, tells this apart
// from a connection error at the loopback address.
TEST(SourceReaderTest, AbortedReaderRefusesLaterReads) {
  SourceReader reader;
  reader.Abort();
  SourceUrl url;
  std::string error;
  ASSERT_TRUE(ParseSourceUrl("http://127.0.0.1:9/", &url, &error));
  EXPECT_EQ(reader.Read(url, ReadLimits{}).kind, ReadResult::Kind::kAborted);
}

}  // namespace
}  // namespace mg
