#include "platform/remote_config/RemoteConfigSource.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/core/FileIo.h"
#include "platform/core/SafeText.h"

namespace mg {
namespace {


// Limits no real URL reaches; longer texts are refused before the HTTP library, whose parsing
// of very long names is not bounded.
constexpr std::size_t kMaxUrlBytes = 8192;
constexpr std::size_t kMaxHostBytes = 253;
constexpr std::size_t kMaxLabelBytes = 63;

std::string Lower(std::string_view s) {
  std::string out(s);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 0x7F can be.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Splits "host[:port]" and writes to `url` only after every check has passed. Without a port,
// `default_port` is used.
bool ParseAuthority(std::string_view authority, int default_port, SourceUrl* url,
                    std::string* error) {
  if (authority.find('@') != std::string_view::npos) {
    *error = "user info in the URL is not accepted";
    return false;
  }
  // Also ahead of the split, because an IPv6 literal holds colons of its own.
  if (authority.find_first_of("[]") != std::string_view::npos) {
    *error = "IPv6 literals are not supported";
    return false;
  }
  std::string_view host = authority;
  int port = default_port;
  if (auto colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    std::string_view digits = authority.substr(colon + 1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // The number must use up all the digits: "8080" passes, while "80a" stops at the "a" and is
    // refused. A trailing colon with nothing after it, "0" and "65536" are refused too.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || port < 1 ||
        port > 65535) {
      *error = "bad port \"" + ShortenInput(digits) + "\"";
      return false;
    }
  }
  if (host.empty()) {
    *error = "no host";
    return false;
  }
  for (unsigned char c : host) {
    if (!std::isalnum(c) && c != '-' && c != '.' && c != '_') {
      *error = "bad host \"" + ShortenInput(host) + "\"";
      return false;
    }
  }
  if (host.size() > kMaxHostBytes) {
    *error = "host name longer than " + std::to_string(kMaxHostBytes) + " characters";
    return false;
  }
  // Walks the parts between dots: "a.example.org" gives 0 to 1, 2 to 9 and 10 to 13, lengths 1, 7
  // and 3. After the last part `begin` passes the end and the loop stops.
  for (std::size_t begin = 0; begin < host.size();) {
    std::size_t end = host.find('.', begin);
    if (end == std::string_view::npos) end = host.size();
    if (end - begin > kMaxLabelBytes) {
      *error = "a part of the host name is longer than " + std::to_string(kMaxLabelBytes) +
               " characters";
      return false;
    }
    begin = end + 1;
  }
  url->host = std::string(host);
  url->port = port;
  return true;
}

#ifndef __EMSCRIPTEN__
std::string TimeLimitText(std::chrono::milliseconds limit) {
  return std::to_string(limit.count()) + " ms";
}

#endif

ReadResult Failed(std::string error) {
  ReadResult result;
  result.kind = ReadResult::Kind::kFailed;
  result.error = std::move(error);
  return result;
}

}  // namespace

std::chrono::seconds ParseRetryAfter(const std::string& text) {
  auto begin = text.find_first_not_of(" \t");
  auto end = text.find_last_not_of(" \t");
  // Covers a missing header as well as a blank one; `end` is not usable in either case.
  if (begin == std::string::npos) return kDefaultRetryAfter;
  // Being unsigned, it makes from_chars reject "-5". " 120 " gives 120, while 4294967296 overflows
  // 32 bits and falls back to the default.
  std::uint32_t seconds = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + end + 1;
  auto [stop, ec] = std::from_chars(first, last, seconds);
  // The HTTP-date form and anything else unreadable fall back to the default.
  if (ec != std::errc() || stop != last) return kDefaultRetryAfter;
  return std::chrono::seconds(seconds);
}

// Builds the result in a local and moves it to `out` on success, which keeps a previous value
// intact when a later check fails.
bool ParseSourceUrl(std::string_view url, SourceUrl* out, std::string* error) {
  SourceUrl parsed;
  if (url.empty()) {
    *out = std::move(parsed);
    return true;
  }
  if (url.size() > kMaxUrlBytes) {
    *error = "longer than " + std::to_string(kMaxUrlBytes) + " characters";
    return false;
  }
  for (unsigned char c : url) {
    // A line break would forge log lines, and no URL holds a raw control byte.
    if (c < 0x20 || c == 0x7F) {
      *error = "control characters in \"" + ShortenInput(url) + "\"";
      return false;
    }
  }
  parsed.text = std::string(url);
  auto sep = url.find("://");
  if (sep == std::string_view::npos) {
    *error = "not a URL (no scheme)";
    return false;
  }
  std::string scheme = Lower(url.substr(0, sep));
  std::string_view rest = url.substr(sep + 3);

  if (scheme == "file") {
    if (rest.empty() || rest.front() != '/') {
      *error = "a file URL needs an absolute local path (file:///path)";
      return false;
    }
    parsed.scheme = SourceUrl::Scheme::kFile;
    // Taken literally: percent escapes are not decoded, and "?" or "#" count as part of the file
    // name.
    parsed.file_path = std::string(rest);
    *out = std::move(parsed);
    return true;
  }

  int default_port = 0;
  if (scheme == "http") {
    parsed.scheme = SourceUrl::Scheme::kHttp;
    default_port = 80;
  } else if (scheme == "https") {
    parsed.scheme = SourceUrl::Scheme::kHttps;
    default_port = 443;
  } else {
    // Appended piecewise: GCC 12 at -O3 warns falsely on the chained operator+.
    error->assign("unsupported scheme \"").append(ShortenInput(scheme)).append(
        "\" (http, https and file are supported)");
    return false;
  }
  rest = rest.substr(0, rest.find('#'));
  // A query may follow the host directly: "example.org?x=1" has the authority "example.org", and
  // the target becomes "/?x=1".
  auto path_start = rest.find_first_of("/?");
  std::string_view authority = rest.substr(0, path_start);
  if (!ParseAuthority(authority, default_port, &parsed, error)) return false;
  std::string_view tail =
      path_start == std::string_view::npos ? std::string_view() : rest.substr(path_start);
  // Built by appending: GCC 12 at -O3 warns falsely on insert(0, ...).
  std::string target;
  if (tail.empty() || tail.front() != '/') target = "/";
  target.append(tail);
  parsed.target = std::move(target);
  *out = std::move(parsed);
  return true;
}

ReadResult ReadFileSource(const std::string& path, std::size_t max_bytes) {
  FileText file = ReadRegularFile(path, max_bytes);
  if (file.status == FileText::Status::kMissing) return Failed("cannot read " + path + ": no such file");
  if (file.status == FileText::Status::kFailed) return Failed("cannot read " + path + ": " + file.reason);
  ReadResult result;
  result.kind = ReadResult::Kind::kOk;
  result.body = std::move(file.text);
  return result;
}

ReadResult SourceReader::Read(const SourceUrl& url, const ReadLimits& limits) {
  // Tested ahead of the dispatch so that file reads, too, are refused after an abort.
  if (aborted_) return ReadResult{ReadResult::Kind::kAborted};
  switch (url.scheme) {
    case SourceUrl::Scheme::kNone:
      return Failed("no source configured");
    case SourceUrl::Scheme::kFile:
      return ReadFileSource(url.file_path, limits.max_bytes);
    case SourceUrl::Scheme::kHttp:
    case SourceUrl::Scheme::kHttps:
      return ReadHttp(url, limits);
  }
  return Failed("unknown source kind");
}

#ifndef __EMSCRIPTEN__
void SourceReader::ReadAsync(const SourceUrl& url, const ReadLimits& limits,
                             std::function<void(ReadResult)> done) {
  // Blocks the caller for the whole read, and `done` has run by the time this returns. The
  // service's worker therefore takes its next job after the fetch has ended.
  done(Read(url, limits));
}

void SourceReader::Abort() {
  // Set before the lock is taken. BeginTransfer() tests it under that lock, so it either sees the
  // flag and refuses, or has already stored a stop_ for the loop below to find.
  aborted_ = true;
  std::unique_lock lock(client_mutex_);
  // stop() flags the transfer and wakes the reading thread's wait at once, at any stage of
  // the request. A transfer that has not begun yet has no stop() to call, hence the repeats
  // until it is over.
  while (stop_) {
    // Called with client_mutex_ held, so EndTransfer() cannot clear the function during the call.
    // For the same reason the function itself must not call BeginTransfer() or EndTransfer().
    stop_();
    // Waiting releases the mutex, which is what lets EndTransfer() clear stop_ and end the loop.
    client_gone_.wait_for(lock, std::chrono::milliseconds(10));
  }
}

namespace {

// Where the HTTP module may be: beside the binary (a build folder), in the library
// folder of an installation, or where this build put it (for the tests' binary).
std::vector<std::string> HttpModuleCandidates() {
  std::vector<std::string> out;
  std::error_code ec;
  // The link names the running binary whatever the working directory is. If it cannot be read, the
  // candidates relative to the binary are left out.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    out.push_back((exe.parent_path() / kHttpModuleName).string());
#ifdef MG_HTTP_MODULE_INSTALLED
    out.push_back((exe.parent_path() / MG_HTTP_MODULE_INSTALLED).lexically_normal().string());
#endif
  }
#ifdef MG_HTTP_MODULE_BUILT
  out.push_back(MG_HTTP_MODULE_BUILT);
#endif
  return out;
}

// Remembers its outcome for the whole process, under a lock because several readers may share it.
// A failure is remembered as well, so a module installed later is found after a restart.
HttpGetFunction LoadHttpModule(std::string* error) {
  static std::mutex mutex;
  static HttpGetFunction get = nullptr;
  static std::string failure;
  std::lock_guard lock(mutex);
  if (get || !failure.empty()) {
    *error = failure;
    return get;
  }
  for (const std::string& path : HttpModuleCandidates()) {
    // A path that cannot be read is skipped without a message, so a reported failure concerns a
    // module that was there but did not work.
    if (access(path.c_str(), R_OK) != 0) continue;
    // Kept for the rest of the run: a transfer may still be ending on another thread.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      failure = std::string("cannot load the HTTP module: ") + dlerror();
      continue;
    }
    // Neither the compiler nor the loader checks this cast: the module's function must have
    // exactly the signature of HttpGetFunction.
    get = reinterpret_cast<HttpGetFunction>(dlsym(module, kHttpGetSymbol));
    if (get) {
      // An earlier candidate may have failed; its message must not be handed out by later calls
      // that return a working function.
      failure.clear();
      return get;
    }
    failure = path + " has no " + kHttpGetSymbol;
  }
  if (failure.empty()) failure = std::string("the HTTP module ") + kHttpModuleName + " is not installed";
  *error = failure;
  return nullptr;
}

}  // namespace

// The order of the tests decides which outcome is reported when an answer meets several of them.
ReadResult SourceReader::ReadHttp(const SourceUrl& url, const ReadLimits& limits) {
  std::string error;
  HttpGetFunction get = LoadHttpModule(&error);
  if (!get) return Failed(error);
  HttpAnswer answer;
  get(*this, url, limits, answer);
  // Comes first because a transfer that was stopped may leave a partial answer, which must not
  // pass for a failure or a document.
  if (aborted_) return ReadResult{ReadResult::Kind::kAborted};
  // Ahead of the status, since a server can send 200 in time and the body too late.
  if (answer.too_late) {
    return Failed("the answer was not complete in time (time limit " + TimeLimitText(limits.timeout) +
                  ")");
  }
  // Ahead of the size test, so that a 429 with an oversized body still throttles.
  if (answer.status == 429) {
    ReadResult throttled;
    throttled.kind = ReadResult::Kind::kThrottled;
    throttled.retry_after = ParseRetryAfter(answer.retry_after);
    return throttled;
  }
  if (answer.status != 0 && answer.status != 200)
    return Failed("HTTP status " + std::to_string(answer.status));
  // Status 0 gets this far too: with no answer there is no code to report, and the failure text
  // below explains what happened.
  if (answer.too_big) {
    return Failed("response larger than " + std::to_string(limits.max_bytes) + " bytes");
  }
  if (!answer.failure.empty()) {
    return Failed(answer.failure + " (time limit " + TimeLimitText(limits.timeout) + ")");
  }
  ReadResult ok;
  ok.kind = ReadResult::Kind::kOk;
  ok.body = std::move(answer.body);
  return ok;
}

#endif  // !__EMSCRIPTEN__

}  // namespace mg
