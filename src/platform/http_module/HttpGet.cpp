// The HTTP(S) transport of the remote configuration source, built as a module of its own:
// cpp-httplib pulls in OpenSSL, which costs memory and start-up time in every run that has
// no http(s) source. The reader loads this module on its first http(s) read.
#include <httplib.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/remote_config/RemoteConfigSource.h"

// The shared cpp-httplib library is built with OpenSSL; its header must see the same
// configuration or the class layouts disagree.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "cpp-httplib must be compiled with the flags from its pkg-config file"
#endif

namespace {

constexpr const char* kCaBundle = "/etc/ssl/certs/ca-certificates.crt";
constexpr const char* kCaDir = "/etc/ssl/certs";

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

}  // namespace

extern "C" __attribute__((visibility("default"))) void mindgym_http_get(
    mg::SourceReader& reader, const mg::SourceUrl& url, const mg::ReadLimits& limits,
    mg::HttpAnswer& answer) {
  const bool https = url.scheme == mg::SourceUrl::Scheme::kHttps;
  httplib::Client client((https ? "https://" : "http://") + url.host + ":" +
                         std::to_string(url.port));
  if (!client.is_valid()) {
    answer.failure = "cannot set up a client for " + url.text;
    return;
  }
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
  std::atomic<bool> late{false};
  auto on_response = [&](const httplib::Response& response) {
    answer.status = response.status;
    answer.retry_after = response.get_header_value("Retry-After");
    if (answer.status != 200) return false;  // the body of a refusal is of no use
    if (response.has_header("Content-Length")) {
      std::uint64_t length = 0;
      const std::string text = response.get_header_value("Content-Length");
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
      if (ec == std::errc() && length > limits.max_bytes) {
        answer.too_big = true;
        return false;
      }
    }
    return !reader.aborted();
  };
  auto on_data = [&](const char* data, std::size_t size) {
    if (reader.aborted()) return false;
    if (answer.body.size() + size > limits.max_bytes) {
      answer.too_big = true;
      return false;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      late = true;
      return false;
    }
    answer.body.append(data, size);
    return true;
  };

  // Shutting the socket down wakes the reading thread at once.
  if (!reader.BeginTransfer([&client] { client.stop(); })) return;
  // The library's time limits apply to each wait for data, so a server that sends a byte now
  // and then (in the headers as well as in the body) would hold the request for ever. This
  // watchdog ends the transfer at the deadline, whatever stage it is in.
  std::mutex watchMutex;
  std::condition_variable watchWake;
  bool finished = false;
  std::thread watchdog([&] {
    std::unique_lock lock(watchMutex);
    if (watchWake.wait_until(lock, deadline, [&] { return finished; })) return;
    late = true;
    // stop() only reaches a socket that is open, hence the repeats until the request returns.
    while (!finished) {
      client.stop();
      watchWake.wait_for(lock, std::chrono::milliseconds(10));
    }
  });
  httplib::Headers headers = {{"Accept", "application/json"}};
  httplib::Result result = client.Get(url.target, headers, on_response, on_data);
  {
    std::lock_guard lock(watchMutex);
    finished = true;
  }
  watchWake.notify_all();
  watchdog.join();
  reader.EndTransfer();
  answer.too_late = late;
  if (!result) answer.failure = Describe(result.error());
}
