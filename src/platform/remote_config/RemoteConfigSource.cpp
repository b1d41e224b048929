#include "platform/remote_config/RemoteConfigSource.h"

#ifndef __EMSCRIPTEN__
#include <httplib.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

// The shared cpp-httplib library is built with OpenSSL; its header must see the same
// configuration or the class layouts disagree.
#if !defined(__EMSCRIPTEN__) && !defined(CPPHTTPLIB_OPENSSL_SUPPORT)
#error "cpp-httplib must be compiled with the flags from its pkg-config file"
#endif

namespace mg {
namespace {

#ifndef __EMSCRIPTEN__
constexpr const char* kCaBundle = "/etc/ssl/certs/ca-certificates.crt";
constexpr const char* kCaDir = "/etc/ssl/certs";
#endif

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool ParseAuthority(std::string_view authority, int default_port, SourceUrl* url,
                    std::string* error) {
  if (authority.find('@') != std::string_view::npos) {
    *error = "user info in the URL is not accepted";
    return false;
  }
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
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || port < 1 ||
        port > 65535) {
      *error = "bad port \"" + std::string(digits) + "\"";
      return false;
    }
  }
  if (host.empty()) {
    *error = "no host";
    return false;
  }
  for (unsigned char c : host) {
    if (!std::isalnum(c) && c != '-' && c != '.' && c != '_') {
      *error = "bad host \"" + std::string(host) + "\"";
      return false;
    }
  }
  url->host = std::string(host);
  url->port = port;
  return true;
}

#ifndef __EMSCRIPTEN__
std::string TimeLimitText(std::chrono::milliseconds limit) {
  return std::to_string(limit.count()) + " ms";
}

std::string Describe(httplib::Error error) {
  switch (error) {
    case httplib::Error::Connection:
      return "cannot connect";
    case httplib::Error::ConnectionTimeout:
      return "connecting took too long";
    case httplib::Error::Read:
      return "no answer in time, or the connection broke";
    case httplib::Error::Write:
      return "cannot send the request";
    case httplib::Error::SSLConnection:
      return "TLS handshake failed";
    case httplib::Error::SSLLoadingCerts:
      return "cannot load the system certificates";
    case httplib::Error::SSLServerVerification:
      return "server certificate not trusted";
    default:
      return "request failed (" + httplib::to_string(error) + ")";
  }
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
  if (begin == std::string::npos) return kDefaultRetryAfter;
  std::uint32_t seconds = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + end + 1;
  auto [stop, ec] = std::from_chars(first, last, seconds);
  // The HTTP-date form and anything else unreadable fall back to the default.
  if (ec != std::errc() || stop != last) return kDefaultRetryAfter;
  return std::chrono::seconds(seconds);
}

bool ParseSourceUrl(std::string_view url, SourceUrl* out, std::string* error) {
  SourceUrl parsed;
  parsed.text = std::string(url);
  if (url.empty()) {
    *out = std::move(parsed);
    return true;
  }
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
    error->assign("unsupported scheme \"").append(scheme).append(
        "\" (http, https and file are supported)");
    return false;
  }
  rest = rest.substr(0, rest.find('#'));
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
  std::error_code ec;
  // Only regular files: a FIFO or a device could block or never end.
  if (!std::filesystem::is_regular_file(path, ec)) {
    return Failed("cannot read " + path + ": " +
                  (ec ? ec.message() : std::string("not a regular file")));
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return Failed("cannot open " + path + ": " + std::strerror(errno));
  // One byte past the cap tells an oversized file from one of exactly the cap.
  std::string body(max_bytes + 1, '\0');
  in.read(body.data(), static_cast<std::streamsize>(body.size()));
  if (in.bad()) return Failed("cannot read " + path);
  body.resize(static_cast<std::size_t>(in.gcount()));
  if (body.size() > max_bytes) {
    return Failed(path + " is larger than " + std::to_string(max_bytes) + " bytes");
  }
  ReadResult result;
  result.kind = ReadResult::Kind::kOk;
  result.body = std::move(body);
  return result;
}

ReadResult SourceReader::Read(const SourceUrl& url, const ReadLimits& limits) {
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
  done(Read(url, limits));
}

void SourceReader::Abort() {
  aborted_ = true;
  std::unique_lock lock(client_mutex_);
  // Shutting the socket down wakes the reading thread at once. A client that has not
  // opened its socket yet ignores stop(), hence the repeats until the transfer is over;
  // while it connects, stop() waits for the connection time limit at most.
  while (client_ != nullptr) {
    client_->stop();
    client_gone_.wait_for(lock, std::chrono::milliseconds(10));
  }
}

ReadResult SourceReader::ReadHttp(const SourceUrl& url, const ReadLimits& limits) {
  const bool https = url.scheme == SourceUrl::Scheme::kHttps;
  httplib::Client client((https ? "https://" : "http://") + url.host + ":" +
                         std::to_string(url.port));
  if (!client.is_valid()) return Failed("cannot set up a client for " + url.text);
  client.set_connection_timeout(limits.timeout);
  client.set_read_timeout(limits.timeout);
  client.set_write_timeout(limits.timeout);
  client.set_follow_location(false);
  client.set_keep_alive(false);
  if (https) {
    client.enable_server_certificate_verification(true);
    client.set_ca_cert_path(kCaBundle, kCaDir);
  }

  const auto deadline = std::chrono::steady_clock::now() + limits.timeout;
  int status = 0;
  std::string retry_after;
  std::string body;
  bool too_big = false;
  bool too_late = false;

  auto on_response = [&](const httplib::Response& response) {
    status = response.status;
    retry_after = response.get_header_value("Retry-After");
    if (status != 200) return false;  // the body of a refusal is of no use
    if (response.has_header("Content-Length")) {
      std::uint64_t length = 0;
      const std::string text = response.get_header_value("Content-Length");
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
      if (ec == std::errc() && length > limits.max_bytes) {
        too_big = true;
        return false;
      }
    }
    return !aborted_;
  };
  auto on_data = [&](const char* data, std::size_t size) {
    if (aborted_) return false;
    if (body.size() + size > limits.max_bytes) {
      too_big = true;
      return false;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      too_late = true;
      return false;
    }
    body.append(data, size);
    return true;
  };

  {
    std::lock_guard lock(client_mutex_);
    if (aborted_) return ReadResult{ReadResult::Kind::kAborted};
    client_ = &client;
  }
  httplib::Headers headers = {{"Accept", "application/json"}};
  httplib::Result result = client.Get(url.target, headers, on_response, on_data);
  {
    std::lock_guard lock(client_mutex_);
    client_ = nullptr;
  }
  client_gone_.notify_all();

  if (aborted_) return ReadResult{ReadResult::Kind::kAborted};
  if (status == 429) {
    ReadResult throttled;
    throttled.kind = ReadResult::Kind::kThrottled;
    throttled.retry_after = ParseRetryAfter(retry_after);
    return throttled;
  }
  if (status != 0 && status != 200) return Failed("HTTP status " + std::to_string(status));
  if (too_big) {
    return Failed("response larger than " + std::to_string(limits.max_bytes) + " bytes");
  }
  if (too_late) return Failed("transfer not done within " + TimeLimitText(limits.timeout));
  if (!result) {
    return Failed(Describe(result.error()) + " (time limit " + TimeLimitText(limits.timeout) + ")");
  }
  ReadResult ok;
  ok.kind = ReadResult::Kind::kOk;
  ok.body = std::move(body);
  return ok;
}

#endif  // !__EMSCRIPTEN__

}  // namespace mg
