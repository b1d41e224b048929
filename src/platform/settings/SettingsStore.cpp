#include "platform/settings/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/FileIo.h"
#include "platform/core/JsonLimits.h"
#include "platform/core/Log.h"
#include "platform/core/SafeText.h"

namespace mg {
namespace {

// File layout. Entries whose key or value is not valid UTF-8 cannot be JSON strings, so they go
// to the "_hex" sections with those parts written as hex bytes.
constexpr int kFormat = 1;
constexpr const char* kInts = "ints";
constexpr const char* kStrings = "strings";
constexpr const char* kIntsHex = "ints_hex";        // hex key -> integer
constexpr const char* kStringsHex = "strings_hex";  // hex key -> hex value
constexpr std::string_view kTempMarker = ".tmp-";

// Length of the well-formed UTF-8 sequence starting at s[i], or 0 when there is none
// (overlong forms, surrogates and code points above U+10FFFF are not well formed).
size_t Utf8SequenceLength(std::string_view s, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  auto inRange = [&](size_t k, unsigned lo, unsigned hi) {
    return k < s.size() && byte(k) >= lo && byte(k) <= hi;
  };
  const unsigned c = byte(i);
  if (c <= 0x7F) return 1;
  if (c >= 0xC2 && c <= 0xDF) return inRange(i + 1, 0x80, 0xBF) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    const unsigned lo = c == 0xE0 ? 0xA0 : 0x80;
    const unsigned hi = c == 0xED ? 0x9F : 0xBF;
    return inRange(i + 1, lo, hi) && inRange(i + 2, 0x80, 0xBF) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    const unsigned lo = c == 0xF0 ? 0x90 : 0x80;
    const unsigned hi = c == 0xF4 ? 0x8F : 0xBF;
    return inRange(i + 1, lo, hi) && inRange(i + 2, 0x80, 0xBF) && inRange(i + 3, 0x80, 0xBF) ? 4
                                                                                              : 0;
  }
  return 0;
}

bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = Utf8SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// For display only: every byte that does not start a well-formed sequence becomes U+FFFD.
std::string Utf8Sanitized(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t n = Utf8SequenceLength(s, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out;
}

std::string ToHex(std::string_view s) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size() * 2);
  for (unsigned char c : s) {
    out += kDigits[c >> 4];
    out += kDigits[c & 0xF];
  }
  return out;
}

std::optional<std::string> FromHex(std::string_view s) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (s.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(s.size() / 2);
  for (size_t i = 0; i < s.size(); i += 2) {
    const int hi = digit(s[i]);
    const int lo = digit(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>((hi << 4) | lo);
  }
  return out;
}

std::string ErrnoText(int err) { return std::strerror(err); }

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

std::string UtcTimestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

void CloseQuietly(int fd) {
  if (fd >= 0) ::close(fd);
}

// --- reading -------------------------------------------------------------------------------

// Far above any real store (a few hundred bytes); a bigger file is not ours to load.
constexpr std::size_t kMaxFileBytes = 64u * 1024 * 1024;

using IntMap = std::map<std::string, int, std::less<>>;
using StringMap = std::map<std::string, std::string, std::less<>>;

// What reading the file text gave. `fatal` says why the file as a whole is not ours to read
// (not JSON, not our format); otherwise every entry that could be read is in the maps and
// `setAside` says what could not, one reason per entry or section left out.
struct ParsedDocument {
  std::string fatal;
  std::vector<std::string> setAside;
};

// An integer entry: a JSON integer in range, or a number without a fraction written as a
// float (5.0), which means the same record.
std::optional<int> ReadInt(const nlohmann::json& value, const std::string& shown,
                           std::vector<std::string>& setAside) {
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && d >= INT_MIN && d <= INT_MAX) {
      return static_cast<int>(d);
    }
    setAside.push_back("integer key \"" + shown + "\" is not an integer");
    return std::nullopt;
  }
  if (!value.is_number_integer()) {
    setAside.push_back("integer key \"" + shown + "\" is not an integer");
    return std::nullopt;
  }
  // Unsigned JSON numbers above INT64_MAX would wrap in get<int64_t>; test them first.
  const bool inRange = value.is_number_unsigned()
                           ? value.get<std::uint64_t>() <= std::uint64_t{INT_MAX}
                           : value.get<std::int64_t>() >= INT_MIN &&
                                 value.get<std::int64_t>() <= INT_MAX;
  if (!inRange) {
    setAside.push_back("integer key \"" + shown + "\" is out of range");
    return std::nullopt;
  }
  return static_cast<int>(value.get<std::int64_t>());
}

ParsedDocument ParseDocument(const std::string& text, IntMap& ints, StringMap& strings) {
  ParsedDocument out;
  auto fatal = [&](std::string reason) {
    out.fatal = std::move(reason);
    return out;
  };
  if (text.empty()) return fatal("empty file");
  if (!JsonDepthWithin(text)) {
    return fatal("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  }
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return fatal("not valid JSON");
  if (!doc.is_object()) return fatal("top level is not an object");
  const auto format = doc.find("format");
  if (format == doc.end() || !format->is_number_integer()) return fatal("no format number");
  if (format->get<std::int64_t>() != kFormat) {
    return fatal("unknown format " + std::to_string(format->get<std::int64_t>()));
  }
  std::vector<std::string>& setAside = out.setAside;
  for (const auto& [name, value] : doc.items()) {
    if (name != "format" && name != kInts && name != kStrings && name != kIntsHex &&
        name != kStringsHex) {
      setAside.push_back("unknown member \"" + ShortenInput(name) + "\"");
    } else if (name != "format" && !value.is_object()) {
      setAside.push_back("\"" + name + "\" is not an object");
    }
  }
  // The sections that can be read; a missing one holds nothing.
  auto section = [&](const char* name) -> const nlohmann::json* {
    const auto it = doc.find(name);
    return it != doc.end() && it->is_object() ? &*it : nullptr;
  };

  // A key read twice keeps its first value, in the order of the sections below.
  auto isTaken = [&](const std::string& key, const std::string& shown) {
    if (ints.find(key) == ints.end() && strings.find(key) == strings.end()) return false;
    setAside.push_back("key \"" + shown + "\" appears twice");
    return true;
  };
  // `shown` names the key in messages: the key itself, or its hex form in the "_hex" sections.
  auto addInt = [&](std::string key, const std::string& shown, const nlohmann::json& value) {
    const std::optional<int> v = ReadInt(value, shown, setAside);
    if (v && !isTaken(key, shown)) ints.emplace(std::move(key), *v);
  };
  auto addString = [&](std::string key, const std::string& shown, std::string value) {
    if (!isTaken(key, shown)) strings.emplace(std::move(key), std::move(value));
  };

  if (const nlohmann::json* s = section(kInts)) {
    for (const auto& [key, value] : s->items()) addInt(key, ShortenInput(key), value);
  }
  if (const nlohmann::json* s = section(kStrings)) {
    for (const auto& [key, value] : s->items()) {
      if (!value.is_string()) {
        setAside.push_back("string key \"" + ShortenInput(key) + "\" is not a string");
        continue;
      }
      addString(key, ShortenInput(key), value.get<std::string>());
    }
  }
  if (const nlohmann::json* s = section(kIntsHex)) {
    for (const auto& [hexKey, value] : s->items()) {
      std::optional<std::string> key = FromHex(hexKey);
      if (!key) {
        setAside.push_back("bad hex key \"" + ShortenInput(hexKey) + "\"");
        continue;
      }
      addInt(std::move(*key), ShortenInput(hexKey), value);
    }
  }
  if (const nlohmann::json* s = section(kStringsHex)) {
    for (const auto& [hexKey, value] : s->items()) {
      const std::string shown = ShortenInput(hexKey);
      std::optional<std::string> key = FromHex(hexKey);
      std::optional<std::string> bytes;
      if (!key) {
        setAside.push_back("bad hex key \"" + shown + "\"");
      } else if (!value.is_string()) {
        setAside.push_back("string key \"" + shown + "\" is not a string");
      } else if (!(bytes = FromHex(value.get<std::string>()))) {
        setAside.push_back("bad hex value for key \"" + shown + "\"");
      } else {
        addString(std::move(*key), shown, std::move(*bytes));
      }
    }
  }
  return out;
}

// --- writing -------------------------------------------------------------------------------

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string TempPrefix(const std::filesystem::path& file) {
  return file.filename().string() + std::string(kTempMarker);
}

// Where a flush must write: the file itself, or the final target when it is a symbolic link, so
// that the link stays and its target receives the settings.
std::filesystem::path WriteTarget(const std::filesystem::path& file) {
  std::filesystem::path target = file;
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec))) return target;
    std::filesystem::path next = std::filesystem::read_symlink(target, ec);
    if (ec) return target;
    target = next.is_absolute() ? next : FolderOf(target) / next;
  }
  return target;  // a loop of links: the rename below replaces the last one we reached
}

struct WriteOutcome {
  bool ok = false;
  std::string reason;  // for the player: short, no path
};

// Writes `text` to a new file beside `file`, syncs it and renames it over `file`, then syncs the
// folder. On failure before the rename the old file is untouched and the temporary is removed.
WriteOutcome WriteAtomically(const std::filesystem::path& file, const std::string& text) {
  static std::atomic<std::uint64_t> counter{0};
  const std::filesystem::path folder = FolderOf(file);
  const std::filesystem::path temp =
      folder / (TempPrefix(file) + std::to_string(::getpid()) + "-" + std::to_string(++counter));

  auto fail = [&](std::string_view step, int err) {
    Log::Error("settings: could not write " + file.string() + " (" + std::string(step) + ": " +
               ErrnoText(err) + "); the previous file is kept");
    return WriteOutcome{false, ErrnoText(err)};
  };

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0 && errno == ENOENT) {
    // The folder went away while running; make it again.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  }
  if (fd < 0) return fail("create " + temp.filename().string(), errno);

  auto abandon = [&](std::string_view step) {
    const int err = errno;
    CloseQuietly(fd);
    ::unlink(temp.c_str());
    return fail(step, err);
  };
  if (!WriteAll(fd, text)) return abandon("write");
  if (::fsync(fd) != 0) return abandon("fsync");
  const int closeResult = ::close(fd);
  fd = -1;
  if (closeResult != 0) return abandon("close");
  if (::rename(temp.c_str(), file.c_str()) != 0) return abandon("rename");

  // The new content is in place. Syncing the folder makes the rename itself durable; a folder
  // that can be written but not opened (no read permission) cannot be synced, and that does not
  // undo the save.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    CloseQuietly(dirFd);
  }
  return {true, {}};
}

// Renames a broken file to "<file>.broken-<timestamp>[-n]" without replacing an earlier one.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& error) {
  const std::string base = file.string() + ".broken-" + UtcTimestamp();
  for (int n = 1; n <= 1000; ++n) {
    const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    std::error_code ec;
    if (std::filesystem::symlink_status(candidate, ec).type() !=
        std::filesystem::file_type::not_found) {
      continue;
    }
    if (::rename(file.c_str(), candidate.c_str()) == 0) return candidate;
    error = ErrnoText(errno);
    return std::nullopt;
  }
  error = "too many broken files with the same timestamp";
  return std::nullopt;
}

// Writes `text` to a new "<file>.broken-<timestamp>[-n]", synced, replacing no file.
std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& file,
                                               const std::string& text, std::string& error) {
  const std::string base = file.string() + ".broken-" + UtcTimestamp();
  for (int n = 1; n <= 1000; ++n) {
    const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    const int fd =
        ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      error = ErrnoText(errno);
      return std::nullopt;
    }
    const bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int err = errno;
    if (::close(fd) != 0 || !ok) {
      error = ErrnoText(ok ? errno : err);
      ::unlink(candidate.c_str());
      return std::nullopt;
    }
    return candidate;
  }
  error = "too many broken files with the same timestamp";
  return std::nullopt;
}

// An interrupted flush leaves its temporary file behind; nobody else writes files with that
// name, so any that exist when the store opens are leftovers.
void RemoveLeftoverTemps(const std::filesystem::path& file) {
  const std::string prefix = TempPrefix(file);
  std::error_code ec;
  std::filesystem::directory_iterator it(FolderOf(file), ec);
  if (ec) return;
  int removed = 0;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code typeEc;
    if (!it->is_regular_file(typeEc)) continue;
    std::error_code removeEc;
    if (std::filesystem::remove(it->path(), removeEc)) ++removed;
  }
  if (removed > 0) {
    Log::Info("settings: removed " + std::to_string(removed) +
              " temporary file(s) left by an interrupted write of " + file.string());
  }
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file)
    : file_(std::move(file)), inMemory_(false) {
  Load();
}

SettingsStore::SettingsStore() : inMemory_(true) {}

void SettingsStore::Load() {
  if (file_.empty() || !file_.has_filename()) {
    Log::Error("settings: no usable file name in \"" + file_.string() +
               "\"; settings will not be saved");
    writable_ = false;
    problem_ = "there is no usable settings file name";
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(FolderOf(file_), ec);
  if (ec) {
    Log::Error("settings: cannot create the folder of " + file_.string() + " (" + ec.message() +
               "); starting with empty settings");
    return;  // Flush will fail and say so; there is nothing on disk to protect.
  }
  RemoveLeftoverTemps(file_);
  if (const auto target = WriteTarget(file_); target != file_) RemoveLeftoverTemps(target);

  FileText read = ReadRegularFile(file_, kMaxFileBytes);
  if (read.status == FileText::Status::kMissing) return;
  std::string reason = read.reason;
  if (read.status == FileText::Status::kOk) {
    IntMap ints;
    StringMap strings;
    const ParsedDocument parsed = ParseDocument(read.text, ints, strings);
    if (parsed.fatal.empty()) {
      ints_ = std::move(ints);
      strings_ = std::move(strings);
      if (!parsed.setAside.empty()) KeepWhatWasRead(read.text, parsed.setAside);
      return;
    }
    reason = parsed.fatal;
  } else if (read.error != 0) {
    // The system refused the read (permissions, I/O): the file may well be good, so it is left
    // exactly as it is and nothing is written over it.
    writable_ = false;
    problem_ = "the settings file cannot be read (" + ErrnoText(read.error) + ")";
    Log::Error("settings: " + file_.string() + " " + reason +
               "; it is left untouched and settings will not be saved");
    return;
  }

  std::string moveError;
  if (const auto aside = MoveAside(file_, moveError)) {
    Log::Error("settings: " + file_.string() + " cannot be used (" + reason + "); moved aside to " +
               aside->string() + ", starting with empty settings");
  } else {
    writable_ = false;
    problem_ = "the broken settings file cannot be moved aside (" + moveError + ")";
    Log::Error("settings: " + file_.string() + " cannot be used (" + reason +
               ") and could not be moved aside (" + moveError +
               "); starting with empty settings and never writing over it");
  }
}

void SettingsStore::KeepWhatWasRead(const std::string& original,
                                    const std::vector<std::string>& setAside) {
  // A file may hold any number of bad entries; the log line names the first few.
  constexpr std::size_t kNamed = 10;
  const std::size_t n = setAside.size();
  std::string reasons;
  for (std::size_t i = 0; i < n && i < kNamed; ++i) {
    reasons.append(i == 0 ? "" : "; ").append(setAside[i]);
  }
  if (n > kNamed) reasons.append("; and " + std::to_string(n - kNamed) + " more");
  const std::string count = std::to_string(n) + (n == 1 ? " entry" : " entries");
  std::string copyError;
  const auto copy = CopyAside(file_, original, copyError);
  if (!copy) {
    writable_ = false;
    problem_ = "the settings file cannot be copied aside (" + copyError + ")";
    Log::Error("settings: " + file_.string() + ": " + count + " could not be read (" + reasons +
               ") and the file could not be copied aside (" + copyError +
               "); using the rest and never writing over it");
    return;
  }
  unreadNotice_ = count + " set aside";
  unreadKeptAs_ = copy->string();
  Log::Error("settings: " + file_.string() + ": " + count + " could not be read (" + reasons +
             "); the rest is kept and the file as it was is copied to " + unreadKeptAs_);
  // The next flush replaces the file with what was kept; until then it stays as it was, so
  // that a run that ends before the flush loses nothing.
  MarkChanged();
}

void SettingsStore::MarkChanged() {
  ++generation_;
  autoFlushWake_.notify_one();
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  const auto it = ints_.find(key);
  return it == ints_.end() ? defaultValue : it->second;
}

void SettingsStore::SetInt(const std::string& key, int value) {
  std::lock_guard lock(mutex_);
  const bool wasString = strings_.erase(key) > 0;
  const auto [it, inserted] = ints_.try_emplace(key, value);
  if (!inserted && it->second == value && !wasString) return;
  it->second = value;
  MarkChanged();
}

std::string SettingsStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
  std::lock_guard lock(mutex_);
  const auto it = strings_.find(key);
  return it == strings_.end() ? defaultValue : it->second;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  const bool wasInt = ints_.erase(key) > 0;
  const auto [it, inserted] = strings_.try_emplace(key, value);
  if (!inserted && it->second == value && !wasInt) return;
  it->second = value;
  MarkChanged();
}

bool SettingsStore::HasKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return ints_.find(key) != ints_.end() || strings_.find(key) != strings_.end();
}

void SettingsStore::DeleteKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  if (ints_.erase(key) + strings_.erase(key) > 0) MarkChanged();
}

void SettingsStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  if (ints_.empty() && strings_.empty()) return;
  ints_.clear();
  strings_.clear();
  MarkChanged();
}

std::string SettingsStore::SerializeLocked() const {
  nlohmann::json doc = {
      {"format", kFormat}, {kInts, nlohmann::json::object()}, {kStrings, nlohmann::json::object()}};
  for (const auto& [key, value] : ints_) {
    if (IsUtf8(key)) {
      doc[kInts][key] = value;
    } else {
      doc[kIntsHex][ToHex(key)] = value;
    }
  }
  for (const auto& [key, value] : strings_) {
    if (IsUtf8(key) && IsUtf8(value)) {
      doc[kStrings][key] = value;
    } else {
      doc[kStringsHex][ToHex(key)] = ToHex(value);
    }
  }
  return doc.dump(2) + "\n";
}

bool SettingsStore::Flush() {
  std::lock_guard flushLock(flushMutex_);
  std::uint64_t generation = 0;
  std::string text;
  {
    std::lock_guard lock(mutex_);
    if (generation_ == flushedGeneration_) return true;
    if (inMemory_) {
      flushedGeneration_ = generation_;
      return true;
    }
    if (!writable_) {
      if (!refusalLogged_) {
        Log::Error("settings: not writing " + file_.string() + " (" + problem_ + ")");
        refusalLogged_ = true;
      }
      return false;
    }
    try {
      text = SerializeLocked();
    } catch (const std::exception& e) {
      Log::Error("settings: could not encode the settings for " + file_.string() + ": " + e.what());
      return false;
    }
    generation = generation_;
  }
  // The disk work runs without the data lock so that other threads can keep reading and writing.
  const WriteOutcome outcome = WriteAtomically(WriteTarget(file_), text);
  std::function<void(const std::string&)> listener;
  std::string news;
  {
    std::lock_guard lock(mutex_);
    if (outcome.ok) {
      flushedGeneration_ = generation;
      problem_.clear();
    } else if (problem_ != outcome.reason) {
      problem_ = outcome.reason;
      news = problem_;
      listener = problemListener_;
    }
  }
  if (listener) listener(news);
  return outcome.ok;
}

std::string SettingsStore::unreadNotice() const {
  std::lock_guard lock(mutex_);
  return unreadNotice_;
}

std::string SettingsStore::unreadKeptAs() const {
  std::lock_guard lock(mutex_);
  return unreadKeptAs_;
}

std::string SettingsStore::saveProblem() const {
  std::lock_guard lock(mutex_);
  return problem_;
}

void SettingsStore::SetProblemListener(std::function<void(const std::string&)> listener) {
  std::lock_guard lock(mutex_);
  problemListener_ = std::move(listener);
}

void SettingsStore::StartAutoFlush(std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  if (autoFlusher_.joinable() || inMemory_) return;
  autoFlushDelay_ = delay;
  autoFlusher_ = std::thread([this] { AutoFlushLoop(); });
}

void SettingsStore::AutoFlushLoop() {
  std::unique_lock lock(mutex_);
  std::uint64_t attempted = flushedGeneration_;
  while (!stopping_) {
    autoFlushWake_.wait(lock, [&] {
      return stopping_ || (generation_ != attempted && generation_ != flushedGeneration_);
    });
    if (stopping_) break;
    // Changes come in bursts (a win writes its record, home writes twenty keys): one write
    // for the burst.
    autoFlushWake_.wait_for(lock, autoFlushDelay_, [&] { return stopping_; });
    if (stopping_) break;
    attempted = generation_;
    lock.unlock();
    Flush();  // a failure is reported by Flush; the next change or flush tries again
    lock.lock();
  }
}

SettingsStore::~SettingsStore() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  autoFlushWake_.notify_all();
  if (autoFlusher_.joinable()) autoFlusher_.join();
}

bool SettingsStore::dirty() const {
  std::lock_guard lock(mutex_);
  return generation_ != flushedGeneration_;
}

nlohmann::json SettingsStore::ToJson() const {
  std::lock_guard lock(mutex_);
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : ints_) out[Utf8Sanitized(key)] = value;
  for (const auto& [key, value] : strings_) out[Utf8Sanitized(key)] = Utf8Sanitized(value);
  return out;
}

const std::filesystem::path& SettingsStore::file() const { return file_; }

}  // namespace mg
