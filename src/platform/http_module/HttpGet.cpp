// The HTTP(S) transport of the remote configuration source, built as a module of its own:
// libcurl pulls in OpenSSL, which costs memory and start-up time in every run that has no
// http(s) source. The reader loads this module on its first http(s) read.
//
// The answer comes from whoever controls the server or the path to it, so every part of it is
// bounded: libcurl limits the length of each header line and the time of the whole request,
// and the callbacks below limit the number and size of the headers and the size of the body.
#include <curl/curl.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/remote_config/RemoteConfigSource.h"

namespace {

constexpr const char* kCaBundle = "/etc/ssl/certs/ca-certificates.crt";
constexpr const char* kCaDir = "/etc/ssl/certs";

// A configuration server answers with a status line and a few headers; anything far beyond
// that is refused before it is looked at.
constexpr std::size_t kMaxHeaderLine = 8 * 1024;
constexpr std::size_t kMaxHeaderLines = 100;
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

struct Transfer {
  CURL* easy = nullptr;
  mg::SourceReader* reader = nullptr;
  const mg::ReadLimits* limits = nullptr;
  mg::HttpAnswer* answer = nullptr;
  std::size_t header_lines = 0;
  std::size_t header_bytes = 0;
  std::string refusal;  // why a callback ended the transfer
};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char a = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
    if (a != prefix[i]) return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' ||
                        s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  const std::string_view line(data, n);
  if (n > kMaxHeaderLine) {
    t.refusal = "a header line longer than " + std::to_string(kMaxHeaderLine) + " bytes";
    return 0;
  }
  t.header_bytes += n;
  if (++t.header_lines > kMaxHeaderLines) {
    t.refusal = "more than " + std::to_string(kMaxHeaderLines) + " header lines";
    return 0;
  }
  if (t.header_bytes > kMaxHeaderBytes) {
    t.refusal = "headers larger than " + std::to_string(kMaxHeaderBytes) + " bytes";
    return 0;
  }
  // A status line starts the headers of each answer (an interim 1xx answer comes first).
  if (StartsWithNoCase(line, "http/")) {
    t.answer->retry_after.clear();
    t.header_lines = 1;
  } else if (StartsWithNoCase(line, "retry-after:")) {
    t.answer->retry_after = std::string(Trimmed(line.substr(12)));
  }
  return t.reader->aborted() ? 0 : n;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) return 0;  // the body of a refusal is of no use
  if (t.reader->aborted()) return 0;
  if (t.answer->body.size() + n > t.limits->max_bytes) {
    t.answer->too_big = true;
    return 0;
  }
  t.answer->body.append(data, n);
  return n;
}

const char* Summary(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return "cannot find the host";
    case CURLE_COULDNT_CONNECT:
      return "cannot connect";
    case CURLE_SEND_ERROR:
      return "cannot send the request";
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      return "the connection broke";
    case CURLE_SSL_CONNECT_ERROR:
      return "TLS handshake failed";
    case CURLE_SSL_CACERT_BADFILE:
      return "cannot load the system certificates";
    case CURLE_PEER_FAILED_VERIFICATION:
      return "server certificate not trusted";
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "not an HTTP answer";
    case CURLE_OUT_OF_MEMORY:
      // libcurl's own bound on the length of a header line ends the transfer this way.
      return "a header line too long, or out of memory";
    default:
      return nullptr;
  }
}

// What went wrong, with libcurl's own detail when it gave one.
std::string Describe(CURLcode code, const char* detail) {
  const char* summary = Summary(code);
  std::string text = summary ? summary : "request failed";
  if (detail && *detail) {
    text.append(" (").append(detail).append(")");
  } else if (!summary) {
    text.append(" (").append(curl_easy_strerror(code)).append(")");
  }
  return text;
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void mindgym_http_get(
    mg::SourceReader& reader, const mg::SourceUrl& url, const mg::ReadLimits& limits,
    mg::HttpAnswer& answer) {
  InitCurlOnce();
  const bool https = url.scheme == mg::SourceUrl::Scheme::kHttps;
  CURL* easy = curl_easy_init();
  CURLM* multi = curl_multi_init();
  struct Cleanup {
    CURL* easy;
    CURLM* multi;
    curl_slist* headers = nullptr;
    ~Cleanup() {
      if (multi && easy) curl_multi_remove_handle(multi, easy);
      if (easy) curl_easy_cleanup(easy);
      if (multi) curl_multi_cleanup(multi);
      curl_slist_free_all(headers);
    }
  } cleanup{easy, multi};
  if (!easy || !multi) {
    answer.failure = "cannot set up a client for " + url.text;
    return;
  }

  Transfer transfer;
  transfer.easy = easy;
  transfer.reader = &reader;
  transfer.limits = &limits;
  transfer.answer = &answer;
  char detail[CURL_ERROR_SIZE] = {};
  const std::string address =
      (https ? "https://" : "http://") + url.host + ":" + std::to_string(url.port) + url.target;
  const long timeout_ms = static_cast<long>(limits.timeout.count());
  cleanup.headers = curl_slist_append(nullptr, "Accept: application/json");

  curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, https ? "https" : "http");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  // The whole request, from resolving the name to the last byte, has one time limit.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout_ms);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout_ms);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Without it, ending a transfer waits for a name lookup still running on libcurl's resolver
  // thread: a stalled resolver would outlast both the time limit and Abort().
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  // The source is reached as named: no proxy from the environment.
  curl_easy_setopt(easy, CURLOPT_PROXY, "");
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, cleanup.headers);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_bytes));
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, detail);
  if (https) {
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CAINFO, kCaBundle);
    curl_easy_setopt(easy, CURLOPT_CAPATH, kCaDir);
  }
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    answer.failure = "cannot set up a client for " + url.text;
    return;
  }

  // Abort() wakes the wait below at once; the transfer then ends where it stands.
  std::atomic<bool> stopped{false};
  if (!reader.BeginTransfer([&] {
        stopped = true;
        curl_multi_wakeup(multi);
      })) {
    return;
  }
  CURLcode code = CURLE_OK;
  bool done = false;
  while (!done && !stopped) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg == CURLMSG_DONE) {
        code = message->data.result;
        done = true;
      }
    }
    if (!done && curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      break;
    }
  }
  reader.EndTransfer();
  if (stopped) return;  // the reader tells the caller that it was aborted

  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  answer.status = static_cast<int>(status);
  if (code == CURLE_OK) return;
  if (!transfer.refusal.empty()) {
    answer.status = 0;  // headers that were refused are not an answer
    answer.failure = "the answer was refused: " + transfer.refusal;
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    answer.too_late = true;
  } else if (code == CURLE_FILESIZE_EXCEEDED) {
    answer.too_big = true;
  } else if (code == CURLE_WRITE_ERROR && (answer.too_big || status != 200)) {
    // Ended by the body callback: the status or the size says why.
  } else {
    answer.failure = Describe(code, detail);
  }
}
