#include "platform/core/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace mg {
namespace {

FileText Failed(std::string reason, int error = 0) {
  FileText out;
  out.status = FileText::Status::kFailed;
  out.reason = std::move(reason);
  out.error = error;
  return out;
}

}  // namespace

FileText ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // Copied at once, because later library calls may change errno.
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) {
      FileText missing;
      missing.status = FileText::Status::kMissing;
      return missing;
    }
    return Failed(std::string("cannot open: ") + std::strerror(err), err);
  }
  // Closes the descriptor on every return below; err is copied before this runs.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    return Failed(std::string("cannot stat: ") + std::strerror(err), err);
  }
  if (!S_ISREG(st.st_mode)) return Failed("not a regular file");
  // Rejects early, before any memory is reserved; exactly maxBytes still passes.
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    return Failed("larger than " + std::to_string(maxBytes) + " bytes");
  }

  FileText out;
  out.status = FileText::Status::kOk;
  out.text.reserve(static_cast<std::size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      // The file may grow while it is read: the cap holds whatever its size said.
      if (out.text.size() + static_cast<std::size_t>(n) > maxBytes) {
        return Failed("larger than " + std::to_string(maxBytes) + " bytes");
      }
      out.text.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      // EINTR never gets here: an interrupted read simply goes round the loop again.
      const int err = errno;
      return Failed(std::string("cannot read: ") + std::strerror(err), err);
    }
  }
  return out;
}

bool WriteWholeFile(const std::filesystem::path& file, std::string_view data, std::string* error) {
  auto fail = [&](int err) {
    if (error) *error = "cannot write " + file.string() + ": " + std::strerror(err);
    return false;
  };
  // Opened without blocking: a FIFO that nobody reads would otherwise hold the open for ever.
  // It then fails with ENXIO; with a reader, the writes below block as usual.
  const int fd =
      ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    const int err = errno;
    struct stat st {};
    if (err == ENXIO && ::stat(file.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
      if (error) *error = "cannot write " + file.string() + ": it is a pipe that nobody reads";
      return false;
    }
    return fail(err);
  }
  if (const int flags = ::fcntl(fd, F_GETFL);
      flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int err = errno;
    ::close(fd);
    return fail(err);
  }
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return fail(err);
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  if (::close(fd) != 0) return fail(errno);
  return true;
}

}  // namespace mg
