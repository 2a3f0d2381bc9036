#pragma once

#include <expected>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "conversion/conversion_session.h"
#include "model/problem.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "platform/timers.h"

/// How long a change of the list waits before it is written, in milliseconds: every change of
/// that second goes into one write.
inline constexpr int kKeptListDelayMs = 1000;

/// What a restore brought back.
struct RestoreReport {
  int rows = 0;  ///< rows put back in the list
  int gone = 0;  ///< of them, rows whose source is gone
};

/// The hint that tells what came back ("3 files from the last session are back in the list.");
/// empty when nothing did.
std::string restoredHint(const RestoreReport& report);

/// Keeps the window's job list in a file of the state folder, so that the list outlives the
/// program however it ends: a close, a crash, `kill -9` or a power loss. Each change of the
/// list, of a job's start or end, is written within a second, a burst of changes in one atomic
/// write; a running job's percentage is not worth a write, its end is.
///
/// Two windows of one program can run at once, so the file is not one per program but one per
/// window: each window takes the first free slot, `<name>.json`, then `<name>-2.json`, …, and
/// holds the exclusive lock of the slot's companion `<slot>.lock` for its life. A window writes
/// only the slot it holds, so two windows never overwrite each other's list. The lock is the
/// system's: a window that dies lets it go at once, and the next window to start takes that
/// slot and restores its list. A list shared by both windows would have to merge their rows
/// on every write, and a file named after the process would be lost at the next start.
class ListKeeper {
 public:
  struct Seams {
    Files& files;        ///< the sources' and outputs' existence, the unfinished outputs
    Timers& timers;      ///< the delay of a write
    Prompter& prompter;  ///< a kept list that cannot be read or written
  };

  /// Takes the first free slot for program `baseName` in `folder` (ending in '/'; made when
  /// missing) and follows `session` from now on; the problem when the folder cannot be made or
  /// no slot's lock can be taken.
  static std::expected<std::unique_ptr<ListKeeper>, Problem> open(ConversionSession& session,
                                                                  Seams seams,
                                                                  const std::string& folder,
                                                                  std::string_view baseName);
  /// Writes a change still waiting for its delay.
  ~ListKeeper();
  ListKeeper(const ListKeeper&) = delete;
  ListKeeper& operator=(const ListKeeper&) = delete;

  /// Appends the slot's kept rows to the list. A row whose job was running waits again (checked,
  /// status cleared) and its unfinished output is removed; a row whose source is gone (or no
  /// longer a file) comes back unchecked as "Error" with the reason. A kept file that cannot be
  /// read is moved aside as
  /// `<file>.damaged`, said in one message, and nothing comes back.
  RestoreReport restore();
  /// Writes the list now when a change waits for its delay.
  void flush();
  /// The kept file of this window.
  const std::string& path() const { return path_; }

 private:
  ListKeeper(ConversionSession& session, Seams seams, std::string path,
             std::unique_ptr<FileLock> lock);
  void follow();
  /// Whether a change of the list is worth writing: not a selection, not a running row's
  /// percentage, not the announcement before a change.
  bool worthWriting(const JobListChange& change) const;
  void schedule();
  /// Writes the list now; a write that waits is not needed any more.
  void writeNow();
  void write();
  void setAside(const std::string& why);

  ConversionSession& session_;
  Seams seams_;
  std::string path_;
  std::unique_ptr<FileLock> lock_;
  std::map<int, std::string> running_;  ///< running rows and the outputs their jobs reserved
  int timer_ = 0;                       ///< the pending write's timer; 0 when none waits
  bool writeFailed_ = false;            ///< the last write failed and was told
  int listObserver_ = 0;
  int startObserver_ = 0;
  int endObserver_ = 0;
  int batchObserver_ = 0;
};
