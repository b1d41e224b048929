#pragma once

// Loopback HTTP servers for one slow or endless answer, shared by the tests of the fetch's limits.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace mg::test {

// A loopback server that answers one request slowly: `head` at once, then one byte of `drip`
// every `interval`, until the client goes away or the drip is done. It notes which came first,
// so that a test can tell a client that gave up from one that waited for the whole answer.
// A socket listening on 127.0.0.1, on a port the system picks; throws when it cannot.
inline int ListenOnLoopback(int* port) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
      ::listen(listener, 1) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    if (listener >= 0) ::close(listener);
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  *port = ntohs(addr.sin_port);
  return listener;
}

// Accepts one client within a minute and reads its request; -1 when none came.
inline int AcceptOneRequest(int listener) {
  pollfd p{listener, POLLIN, 0};
  if (::poll(&p, 1, 60000) != 1) return -1;
  const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return -1;
  char request[4096];
  (void)::recv(fd, request, sizeof request, 0);
  return fd;
}

class DripServer {
 public:
  DripServer(std::string head, std::string drip, std::chrono::milliseconds interval) {
    listener_ = ListenOnLoopback(&port_);
    thread_ = std::thread([this, head, drip, interval] {
      const int fd = AcceptOneRequest(listener_);
      if (fd < 0) return;
      bool open = ::send(fd, head.data(), head.size(), MSG_NOSIGNAL) >= 0;
      for (size_t i = 0; open && !stop_ && i < drip.size(); ++i) {
        const auto due = std::chrono::steady_clock::now() + interval;
        while (open && !stop_ && std::chrono::steady_clock::now() < due) {
          pollfd c{fd, POLLIN | POLLRDHUP, 0};
          // The request was read whole: anything readable now is the client closing.
          if (::poll(&c, 1, 10) == 1) open = false;
        }
        open = open && !stop_ && ::send(fd, &drip[i], 1, MSG_NOSIGNAL) == 1;
      }
      clientLeftFirst_ = !open;
      ::close(fd);
    });
  }
  ~DripServer() { Stop(); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }
  // Waits for the server to finish; true when the client hung up before the drip was done.
  bool ClientLeftFirst() {
    if (thread_.joinable()) thread_.join();
    return clientLeftFirst_;
  }

 private:
  void Stop() {
    stop_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
  }
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  bool clientLeftFirst_ = false;
  std::thread thread_;
};

// A loopback server that answers one request with `head` and then `flood` again and again, as
// fast as the client takes it, until the client goes away, `copies` were sent (0: no end) or a
// minute has passed. After a finished answer it waits for the client to hang up.
class FloodServer {
 public:
  FloodServer(std::string head, std::string flood, std::size_t copies) {
    listener_ = ListenOnLoopback(&port_);
    thread_ = std::thread([this, head, flood, copies] {
      const int fd = AcceptOneRequest(listener_);
      if (fd < 0) return;
      const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
      bool open = SendAll(fd, head, end);
      for (std::size_t i = 0; open && (copies == 0 || i < copies); ++i) {
        open = SendAll(fd, flood, end);
      }
      clientLeftFirst_ = !open;
      while (open && !stop_ && std::chrono::steady_clock::now() < end) {
        pollfd c{fd, POLLIN | POLLRDHUP, 0};
        char sink[4096];
        if (::poll(&c, 1, 10) == 1 && ::recv(fd, sink, sizeof sink, MSG_DONTWAIT) <= 0) {
          open = false;
        }
      }
      ::close(fd);
    });
  }
  ~FloodServer() {
    stop_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }
  // Waits for the server to finish; true when the client hung up before the flood was sent.
  bool ClientLeftFirst() {
    if (thread_.joinable()) thread_.join();
    return clientLeftFirst_;
  }

 private:
  // False once the client has gone (or the server is stopping, or time is up).
  bool SendAll(int fd, const std::string& data, std::chrono::steady_clock::time_point end) {
    for (std::size_t sent = 0; sent < data.size();) {
      if (stop_ || std::chrono::steady_clock::now() > end) return false;
      pollfd c{fd, POLLOUT, 0};
      if (::poll(&c, 1, 10) != 1) continue;
      if (c.revents & (POLLERR | POLLHUP)) return false;
      const ssize_t n =
          ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  bool clientLeftFirst_ = false;
  std::thread thread_;
};

}  // namespace mg::test
