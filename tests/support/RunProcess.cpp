/*
 * Runs a program to its end with its three standard streams on pipes, and provides temporary
 * folders for tests. RunProcess feeds the input and drains both outputs in one poll loop, because
 * finishing one stream before the next could leave parent and child each waiting on a full pipe.
 * The loop ends when both outputs close or the time is up, and then the child is collected for its
 * exit code.
 */
#include "support/RunProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace mg::test {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input, double timeoutSeconds) {
  int inPipe[2], outPipe[2], errPipe[2];
  if (pipe(inPipe) || pipe(outPipe) || pipe(errPipe)) throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(inPipe[0], 0);
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    // A child that kept the write end of its own input would never see that input end.
    for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails, so a program that cannot be started reports exit code 127.
    _exit(127);
  }
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  // A child may exit without reading its input. The write then fails with an error instead of a
  // signal that would end the tests.
  signal(SIGPIPE, SIG_IGN);
  size_t written = 0;
  if (input.empty()) {
    close(inPipe[1]);
    inPipe[1] = -1;
  } else {
    // A blocking write of a large input could stall here while the child stalls on an output pipe
    // nobody reads.
    fcntl(inPipe[1], F_SETFL, O_NONBLOCK);
  }

  ProcessResult result;
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::milliseconds(long(timeoutSeconds * 1000));
  bool outOpen = true, errOpen = true;
  while (outOpen || errOpen) {
    pollfd fds[3];
    int n = 0;
    if (outOpen) fds[n++] = {outPipe[0], POLLIN, 0};
    if (errOpen) fds[n++] = {errPipe[0], POLLIN, 0};
    if (inPipe[1] >= 0) fds[n++] = {inPipe[1], POLLOUT, 0};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // What was read so far stays in the result, and the killed child gives exit code -1.
    if (left.count() <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    if (poll(fds, nfds_t(n), int(left.count())) < 0) break;
    for (int i = 0; i < n; ++i) {
      if (!fds[i].revents) continue;
      if (fds[i].fd == inPipe[1]) {
        ssize_t w = write(inPipe[1], input.data() + written, input.size() - written);
        if (w > 0) written += size_t(w);
        // A failed write drops the rest of the input. The outputs are still read to their end.
        if (w < 0 || written == input.size()) {
          close(inPipe[1]);
          inPipe[1] = -1;
        }
        continue;
      }
      char buf[65536];
      ssize_t r = read(fds[i].fd, buf, sizeof buf);
      bool isOut = fds[i].fd == outPipe[0];
      // A hang-up also wakes poll, and read then returns 0 once the remaining data is out.
      if (r <= 0) {
        (isOut ? outOpen : errOpen) = false;
        continue;
      }
      (isOut ? result.out : result.err).append(buf, size_t(r));
    }
  }
  if (inPipe[1] >= 0) close(inPipe[1]);
  close(outPipe[0]);
  close(errPipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

ProcessResult RunGame(const std::vector<std::string>& args, const std::string& input,
                      double timeoutSeconds) {
  return RunProcess(MG_BINARY, args, input, timeoutSeconds);
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mindgym-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the real name is in `pattern` only after the call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure without throwing a filesystem error out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace mg::test
