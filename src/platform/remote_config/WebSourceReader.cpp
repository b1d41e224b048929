// The browser's side of SourceReader: HTTP through the browser's fetch,
// asynchronous, its callbacks run on the main thread. Built only for the web.
#ifdef __EMSCRIPTEN__

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>

#include "platform/remote_config/RemoteConfigSource.h"

namespace mg {
namespace {

// What one request needs when it ends. ReadAsync hands it to the fetch as userData and Finished
// deletes it. `aborted` points into the reader, which must therefore stay alive until Finished has
// run.
struct Pending {
  std::function<void(ReadResult)> done;
  std::size_t max_bytes = 0;
  long timeout_ms = 0;
  const std::atomic<bool>* aborted = nullptr;
};

ReadResult Failed(std::string error) {
  ReadResult result;
  result.kind = ReadResult::Kind::kFailed;
  result.error = std::move(error);
  return result;
}

// The value of a response header, its name compared without regard to case; empty when it is
// missing. When a name is repeated, the last value wins.
std::string Header(emscripten_fetch_t* fetch, const char* name) {
  size_t size = emscripten_fetch_get_response_headers_length(fetch);
  if (size == 0) return {};
  std::string raw(size + 1, '\0');
  emscripten_fetch_get_response_headers(fetch, raw.data(), raw.size());
  char** lines = emscripten_fetch_unpack_response_headers(raw.c_str());
  std::string value;
  for (char** l = lines; l && l[0] && l[1]; l += 2) {
    if (strcasecmp(l[0], name) == 0) value = l[1];
  }
  // `value` already holds its own copy of the text, so the unpacked array can go.
  if (lines) emscripten_fetch_free_unpacked_response_headers(lines);
  return value;
}

// The abort flag is tested first, so even a complete answer counts as aborted once Abort() has
// been called.
ReadResult Outcome(emscripten_fetch_t* fetch, const Pending& p) {
  if (p.aborted->load()) return ReadResult{ReadResult::Kind::kAborted};
  const int status = fetch->status;
  if (status == 429) {
    // Readable only when the server exposes it to scripts (CORS).
    ReadResult throttled;
    throttled.kind = ReadResult::Kind::kThrottled;
    throttled.retry_after = ParseRetryAfter(Header(fetch, "Retry-After"));
    return throttled;
  }
  if (status == 0) {
    // The browser hides why: no network, refused by CORS, or out of time.
    return Failed("request failed (no answer within " + std::to_string(p.timeout_ms) +
                  " ms, or refused by the browser)");
  }
  if (status != 200) return Failed("HTTP status " + std::to_string(status));
  // Tested only once the whole body is in memory; a body of exactly max_bytes still passes.
  if (fetch->numBytes > p.max_bytes) {
    return Failed("response larger than " + std::to_string(p.max_bytes) + " bytes");
  }
  ReadResult ok;
  ok.kind = ReadResult::Kind::kOk;
  ok.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  return ok;
}

void Finished(emscripten_fetch_t* fetch) {
  std::unique_ptr<Pending> p(static_cast<Pending*>(fetch->userData));
  ReadResult result = Outcome(fetch, *p);
  // Closing releases the response data, so Outcome has to copy the body out before it. The
  // callback comes last and needs nothing of the fetch.
  emscripten_fetch_close(fetch);
  p->done(std::move(result));
}

}  // namespace

ReadResult SourceReader::ReadHttp(const SourceUrl&, const ReadLimits&) {
  return Failed("in a browser HTTP is read asynchronously only");
}

void SourceReader::ReadAsync(const SourceUrl& url, const ReadLimits& limits,
                             std::function<void(ReadResult)> done) {
  // Here, and for the other schemes below, `done` runs before ReadAsync returns; callers must be
  // ready for that.
  if (aborted_) {
    done(ReadResult{ReadResult::Kind::kAborted});
    return;
  }
  if (url.scheme != SourceUrl::Scheme::kHttp && url.scheme != SourceUrl::Scheme::kHttps) {
    done(Read(url, limits));
    return;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(limits.timeout.count());
  // Name and value pairs closed by a null; static, so that the array outlives this call.
  static const char* const kHeaders[] = {"Accept", "application/json", nullptr};
  attr.requestHeaders = kHeaders;
  auto pending = std::make_unique<Pending>();
  pending->done = std::move(done);
  pending->max_bytes = limits.max_bytes;
  pending->timeout_ms = static_cast<long>(limits.timeout.count());
  pending->aborted = &aborted_;
  // From here the fetch carries the only pointer to the Pending, until Finished takes it back.
  attr.userData = pending.release();
  attr.onsuccess = Finished;
  attr.onerror = Finished;
  const std::string address = std::string(url.scheme == SourceUrl::Scheme::kHttps ? "https://"
                                                                                   : "http://") +
                              url.host + ":" + std::to_string(url.port) + url.target;
  emscripten_fetch(&attr, address.c_str());
}

// Nothing blocks here: a transfer under way ends on its own, reported as aborted.
void SourceReader::Abort() { aborted_ = true; }

}  // namespace mg

#endif  // __EMSCRIPTEN__
