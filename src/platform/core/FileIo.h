#pragma once

// Reading and writing whole files, with the errors told as text.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace mg {

struct FileText {
  enum class Status { kOk, kMissing, kFailed };
  Status status = Status::kFailed;
  std::string text;    // kOk
  std::string reason;  // kFailed: what went wrong, for messages
  int error = 0;       // errno of the failure, 0 when it was not a system error
};

// Reads a regular file of at most `maxBytes` bytes. The file is opened without blocking and its
// type is checked before anything is read, so a FIFO, a device or a folder fails at once instead
// of stalling or never ending. A missing file (or a missing folder on its path) gives kMissing.
FileText ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

// Replaces the content of `file` with `data`. Every step is checked, closing included, so that a
// full disk or a device such as /dev/full is an error and never a silent loss. A FIFO without a
// reader fails at once instead of waiting for one. On failure returns false with
// "cannot write FILE: reason" in `error`.
bool WriteWholeFile(const std::filesystem::path& file, std::string_view data, std::string* error);

}  // namespace mg
