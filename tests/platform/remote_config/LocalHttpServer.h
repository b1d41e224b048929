#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace mg::test_support {

// An HTTP server on 127.0.0.1, on a port the system picks, serving in a thread of its own
// until destroyed. Routes are set up before it starts, as the server does not guard them.
// Throws when it cannot start, so that the test fails.
class LocalHttpServer {
 public:
  using Routes = std::function<void(httplib::Server&)>;

  explicit LocalHttpServer(const Routes& routes)
      : LocalHttpServer(routes, std::make_unique<httplib::Server>(), "http") {}

  // The same over TLS with the given certificate and key files.
  static std::unique_ptr<LocalHttpServer> Tls(const Routes& routes, const std::string& cert,
                                              const std::string& key) {
    auto server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    if (!server->is_valid()) throw std::runtime_error("cannot load " + cert + " / " + key);
    return std::unique_ptr<LocalHttpServer>(
        new LocalHttpServer(routes, std::move(server), "https"));
  }

  ~LocalHttpServer() {
    // stop() does nothing until the accept loop runs, so repeat it until the loop ends.
    while (!finished_) {
      server_->stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    thread_.join();
  }

  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
  }
  int Requests() const { return requests_; }

 private:
  LocalHttpServer(const Routes& routes, std::unique_ptr<httplib::Server> server, std::string scheme)
      : server_(std::move(server)), scheme_(std::move(scheme)) {
    routes(*server_);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind a port on 127.0.0.1");
    // Counted before routing, so that every request that reaches the server shows.
    server_->set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
      ++requests_;
      return httplib::Server::HandlerResponse::Unhandled;
    });
    thread_ = std::thread([this] {
      server_->listen_after_bind();
      finished_ = true;
    });
  }

  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

// Holds a server handler until the test releases it, for at most a bounded time.
class Gate {
 public:
  // Called by the handler: notes its arrival, then waits. Returns whether it was released
  // (false: the bound ran out).
  bool Hold(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    entered_ = true;
    cv_.notify_all();
    bool released = cv_.wait_for(lock, bound, [&] { return released_; });
    done_ = true;
    return released;
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    cv_.notify_all();
  }
  // Waits for a handler to arrive; false when none did within `bound`.
  bool WaitEntered(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, bound, [&] { return entered_; });
  }
  // Whether a held handler has stopped waiting.
  bool Done() {
    std::lock_guard lock(mutex_);
    return done_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool entered_ = false;
  bool released_ = false;
  bool done_ = false;
};

}  // namespace mg::test_support
