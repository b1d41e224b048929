#pragma once

// Where remote configuration documents come from (http, https or file URLs) and how one is read.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace mg {

// Where remote configuration documents come from: "http://host[:port]/path",
// "https://host[:port]/path" or "file:///absolute/path". Schemes are case-insensitive;
// user info in the authority, IPv6 literals, non-local file URLs, control bytes, host
// names that DNS cannot hold (over 253 characters, a part over 63) and URLs over 8192 characters
// are not accepted.
struct SourceUrl {
  enum class Scheme { kNone, kHttp, kHttps, kFile };

  Scheme scheme = Scheme::kNone;
  std::string host;
  int port = 0;
  std::string target;     // path and query sent to the server, at least "/"
  std::string file_path;  // for kFile
  std::string text;       // the URL as given, for log lines
};

// Parses `url`. An empty text gives Scheme::kNone (no source). On failure returns false and
// puts the reason in `error`; `out` is then left alone.
bool ParseSourceUrl(std::string_view url, SourceUrl* out, std::string* error);

// Documents larger than this are refused: the configuration is a few short texts.
inline constexpr std::size_t kMaxDocumentBytes = 256 * 1024;

struct ReadLimits {
  // Bounds the whole request, from connecting to the last byte of the body.
  std::chrono::milliseconds timeout{10000};
  std::size_t max_bytes = kMaxDocumentBytes;
};

struct ReadResult {
  enum class Kind { kOk, kThrottled, kFailed, kAborted };

  Kind kind = Kind::kFailed;
  std::string body;                     // kOk
  std::chrono::seconds retry_after{0};  // kThrottled: how long the server asks us to wait
  std::string error;                    // kFailed: what went wrong, for log lines
};

// Retry-After value used when a throttling answer gives none (or one we cannot read).
inline constexpr std::chrono::seconds kDefaultRetryAfter{60};

// A Retry-After header in seconds; the HTTP-date form and anything unreadable give
// kDefaultRetryAfter.
std::chrono::seconds ParseRetryAfter(const std::string& text);

// Reads one document from a source. Read() runs on one thread at a time; Abort() may be
// called from any other thread to end the transfer under way and refuse later ones. It
// returns once no transfer is under way.
//
// HTTPS verifies the server certificate against the system store in /etc/ssl/certs.
// Redirects are not followed. Over HTTP, 429 is throttling; any other status but 200 fails.
//
// In a browser there is no thread to block: HTTP goes through the browser's fetch, which
// cannot refuse redirects, and ReadAsync is the way to read.
class SourceReader {
 public:
  ReadResult Read(const SourceUrl& url, const ReadLimits& limits);
  // Reads like Read() and hands the result to `done`: at once on the calling thread on a
  // desktop; in a browser, for HTTP, later on the main thread.
  void ReadAsync(const SourceUrl& url, const ReadLimits& limits,
                 std::function<void(ReadResult)> done);
  void Abort();

  // For the HTTP module: until EndTransfer(), Abort() ends the transfer under way by
  // calling `stop`. False when the reader has been aborted already.
  bool BeginTransfer(std::function<void()> stop) {
    std::lock_guard lock(client_mutex_);
    if (aborted_) return false;
    stop_ = std::move(stop);
    return true;
  }
  void EndTransfer() {
    {
      std::lock_guard lock(client_mutex_);
      stop_ = nullptr;
    }
    client_gone_.notify_all();
  }
  bool aborted() const { return aborted_; }

 private:
  ReadResult ReadHttp(const SourceUrl& url, const ReadLimits& limits);

  std::atomic<bool> aborted_{false};
  std::mutex client_mutex_;
  std::condition_variable client_gone_;
  std::function<void()> stop_;  // of the transfer under way, guarded by client_mutex_
};

// What one HTTP(S) GET brought back, as the HTTP module reports it.
struct HttpAnswer {
  int status = 0;  // 0: no answer
  std::string retry_after;
  std::string body;
  bool too_big = false;
  bool too_late = false;
  std::string failure;  // why the request did not complete; empty when it did
};

// The HTTP stack (with OpenSSL) lives in a module of its own, loaded on the first
// http(s) read, so that a run without such a source never maps it.
using HttpGetFunction = void (*)(SourceReader& reader, const SourceUrl& url,
                                 const ReadLimits& limits, HttpAnswer& answer);
inline constexpr const char* kHttpModuleName = "libmindgym_http.so";
inline constexpr const char* kHttpGetSymbol = "mindgym_http_get";

// Reads a regular file of at most `max_bytes`.
ReadResult ReadFileSource(const std::string& path, std::size_t max_bytes);

}  // namespace mg
