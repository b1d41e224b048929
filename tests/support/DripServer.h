#pragma once

// A loopback HTTP server for one slow answer, shared by the tests of the fetch deadline.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace mg::test {

// A loopback server that answers one request slowly: `head` at once, then one byte of `drip`
// every `interval`, until the client goes away or the drip is done. It notes which came first,
// so that a test can tell a client that gave up from one that waited for the whole answer.
class DripServer {
 public:
  DripServer(std::string head, std::string drip, std::chrono::milliseconds interval) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        ::listen(listener_, 1) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this, head, drip, interval] {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 60000) != 1) return;
      const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) return;
      char request[4096];
      (void)::recv(fd, request, sizeof request, 0);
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

}  // namespace mg::test
