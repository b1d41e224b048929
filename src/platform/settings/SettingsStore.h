#pragma once

// The persistent key-value store behind PlayerPrefs: one file, written safely on flush.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace mg {

// Persistent key-value settings: integers and strings kept in memory and written to one file by
// an explicit Flush. A key holds either an integer or a string; setting one type replaces the
// other. Keys and string values are byte strings and round-trip exactly, whatever their bytes.
//
// Every member may be called from any thread. One store per file: a store removes the leftover
// temporary files of an interrupted flush of its file when it opens.
class SettingsStore {
 public:
  // Opens the store kept in `file` (its folder is created when missing). A missing file gives an
  // empty store. A file whose content is unusable (not a regular file, too big, not JSON, not our
  // format) is renamed aside to "<file>.broken-<timestamp>" with an error log line and the store
  // starts empty; if it cannot be moved aside, Flush refuses to write so that it is never
  // silently overwritten. A file of our format with some entries that cannot be read (a
  // fraction for an integer, a key twice) keeps every other entry: a copy of the file is put
  // beside it under the same name, unreadNotice() says so, and the next flush writes what was
  // kept in its place. A file the system refuses to read (permissions, I/O errors) is left in place
  // untouched and Flush refuses to write over it. Either way saveProblem() says why.
  // When `file` is a symbolic link, flushes write through to the link's target.
  explicit SettingsStore(std::filesystem::path file);
  // In memory only; Flush() is a no-op returning true.
  SettingsStore();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Reads give the default when the key is absent or holds the other type.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the store atomically: temporary file in the same folder, fsync, rename over the old
  // file, fsync of the folder. Returns false (and logs an error) when it could not write; the
  // old file then stays intact and the store stays dirty. Skips the write when nothing changed
  // since the last flush (setting a key to the value it already has is no change).
  bool Flush();
  bool dirty() const;

  // Empty while progress can be saved; otherwise why it cannot, in a few words for the player:
  // the last flush failed, or the file must not be written. A later successful flush clears it.
  std::string saveProblem() const;
  // Empty unless some entries of the file could not be read when the store opened; then how
  // many were set aside, for the player ("2 entries set aside"), and unreadKeptAs() names the
  // file as it was.
  std::string unreadNotice() const;
  std::string unreadKeptAs() const;
  // Called on the flushing thread whenever a flush fails for a reason other than the last one.
  void SetProblemListener(std::function<void(const std::string&)> listener);
  // Flushes on a thread of the store's own, `delay` after a change (one write for a burst of
  // changes), so that progress reaches the disk without waiting for an explicit flush.
  void StartAutoFlush(std::chrono::milliseconds delay);

  // Integer keys as numbers, string keys as strings (used by the automation "settings"
  // command). This is a view: bytes that are not valid UTF-8 show as U+FFFD so that the result
  // can always be dumped; the store itself keeps the exact bytes.
  nlohmann::json ToJson() const;
  // Empty for an in-memory store.
  const std::filesystem::path& file() const;

 private:
  void Load();
  // While opening: keeps a copy of the file as it was beside it.
  void KeepWhatWasRead(const std::string& original, const std::vector<std::string>& setAside);
  void MarkChanged();  // mutex_ held
  void AutoFlushLoop();
  std::string SerializeLocked() const;

  const std::filesystem::path file_;
  const bool inMemory_;
  // False when the file on disk must not be replaced (a broken file could not be moved aside)
  // or the path is unusable; Flush then fails.
  bool writable_ = true;

  mutable std::mutex mutex_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, std::string, std::less<>> strings_;
  std::uint64_t generation_ = 0;         // bumped on every change
  std::uint64_t flushedGeneration_ = 0;  // generation that is on disk
  std::string problem_;                  // see saveProblem()
  std::string unreadNotice_;             // see unreadNotice()
  std::string unreadKeptAs_;
  bool refusalLogged_ = false;
  std::function<void(const std::string&)> problemListener_;

  std::condition_variable autoFlushWake_;  // with mutex_
  std::chrono::milliseconds autoFlushDelay_{0};
  bool stopping_ = false;

  // Serialises whole flushes so that writes reach the disk in the order of their snapshots.
  std::mutex flushMutex_;
  // Last member: started after everything it uses, stopped first.
  std::thread autoFlusher_;
};

}  // namespace mg
