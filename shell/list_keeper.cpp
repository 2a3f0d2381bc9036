/*
 * Keeps the job list of one window in a slot file of the state folder and brings it back at the
 * next start. open locks the first free slot and builds a ListKeeper, whose constructor subscribes
 * to list changes and to job start, job end and batch end. Most of these only arm one delayed
 * timer, while a job start writes at once. running_ maps running rows to their reserved outputs
 * and is written with the rows, so restore can remove a half-written output and put that row back
 * to waiting. The destructor writes a pending change before unsubscribing.
 */
#include "shell/list_keeper.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "conversion/job_record.h"
#include "platform/atomic_file.h"
#include "platform/utf8_path.h"
#include "profiles/quality_lists.h"
#include "shell/kept_list.h"
#include "shell/program_paths.h"

namespace {

/// More windows of one program than anyone opens: past this, no slot is looked for.
constexpr int kMostSlots = 100;

// Reads the whole file as bytes; a failure to open and a failure to read give different reasons,
// and setAside puts that reason in its message.
std::expected<std::string, std::string> readText(const std::string& path) {
  std::ifstream file(pathFromUtf8(path), std::ios::binary);
  if (!file) return std::unexpected("it cannot be opened");
  std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) return std::unexpected("it cannot be read");
  return text;
}

/// Why a kept row's source cannot be converted any more: gone, no longer a file, or what the
/// system says of it; nothing when it is still a file.
std::optional<std::string> unavailable(Files& files, const std::string& source) {
  // Existence is asked first, so a missing source gets its own reason; stat's problem is told only
  // for a source that exists, and anything that is not a plain file, such as a folder, is refused.
  if (!files.exists(source)) return "the file is gone: " + source;
  const std::expected<FileStatus, Problem> status = files.stat(source);
  if (!status) return problemText(status.error());
  if (status->kind != FileKind::File) return source + " is not a file";
  return std::nullopt;
}

}  // namespace

// Example: rows 5 and gone 2 give "5 files from the last session are back in the list; 2 gone.";
// rows 1 takes the singular "1 file … is back in the list."; rows 0 gives the empty hint whatever
// gone holds.
std::string restoredHint(const RestoreReport& report) {
  if (report.rows == 0) return {};
  const bool one = report.rows == 1;
  std::string hint = std::to_string(report.rows) + (one ? " file" : " files") +
                     " from the last session " + (one ? "is" : "are") + " back in the list";
  if (report.gone > 0) {
    hint += "; ";
    hint += std::to_string(report.gone);
    hint += " gone";
  }
  return hint + ".";
}

std::expected<std::unique_ptr<ListKeeper>, Problem> ListKeeper::open(ConversionSession& session,
                                                                     Seams seams,
                                                                     const std::string& folder,
                                                                     std::string_view baseName) {
  // An empty folder is refused before any folder is made or any lock is taken.
  if (folder.empty()) {
    return std::unexpected(
        Problem{"", "there is no home folder, and XDG_STATE_HOME names no absolute folder"});
  }
  // The kept files live on the disk beside the settings, whatever world the sources are in.
  std::error_code error;
  std::filesystem::create_directories(pathFromUtf8(folder), error);
  if (error) return std::unexpected(Problem{folder, error.message()});
  // Slots are tried from 1 up. A null lock means another window holds that slot, so the next one
  // is tried; a lock that fails outright ends the search with its problem. Example: with slot 1
  // held, the second window gets keptListFileName(baseName, 2), and once the first window is gone,
  // the next window takes slot 1 again.
  for (int slot = 1; slot <= kMostSlots; ++slot) {
    const std::string path = folder + keptListFileName(baseName, slot);
    std::expected<std::unique_ptr<FileLock>, Problem> lock = tryLockFile(path + ".lock");
    if (!lock) return std::unexpected(lock.error());
    if (*lock == nullptr) continue;
    return std::unique_ptr<ListKeeper>(new ListKeeper(session, seams, path, std::move(*lock)));
  }
  return std::unexpected(Problem{folder, "every slot of a kept job list is taken by a window"});
}

ListKeeper::ListKeeper(ConversionSession& session, Seams seams, std::string path,
                       std::unique_ptr<FileLock> lock)
    : session_(session), seams_(seams), path_(std::move(path)), lock_(std::move(lock)) {
  // Subscribing here means every change after open is followed.
  follow();
}

ListKeeper::~ListKeeper() {
  // flush runs before the observers are removed, so a change still waiting for its delay is
  // written; when nothing is pending, nothing is written.
  flush();
  SessionEvents& events = session_.events;
  session_.list.observers.remove(listObserver_);
  events.jobStarted.remove(startObserver_);
  events.jobEnded.remove(endObserver_);
  events.batchEnded.remove(batchObserver_);
}

void ListKeeper::follow() {
  SessionEvents& events = session_.events;
  listObserver_ = session_.list.observers.add([this](const JobListChange& change) {
    if (worthWriting(change)) schedule();
  });
  // The row's output is recorded before the immediate write, so it goes into the file as that
  // row's unfinished output.
  startObserver_ = events.jobStarted.add([this](int row, const intputrec& record) {
    running_[row] = record.outfile;
    // Written at once rather than within the second: whatever ends the program while the
    // encoder writes, the next start knows the unfinished output and removes it.
    writeNow();
  });
  endObserver_ = events.jobEnded.add([this](int row, const JobEnd&) {
    // Once the row is out of running_, the next write keeps it without an unfinished output; a
    // batch end clears every row at once.
    running_.erase(row);
    schedule();
  });
  batchObserver_ = events.batchEnded.add([this] {
    running_.clear();
    schedule();
  });
}

bool ListKeeper::worthWriting(const JobListChange& change) const {
  using Kind = JobListChange::Kind;
  // Announcements before an insert, remove or reset are skipped, as are selections; the change
  // that follows is what gets written. A status cell is skipped only while its row is in running_,
  // which drops the percentages of running jobs. Any other cell, and the status cell of an idle
  // row, is written.
  switch (change.kind) {
    case Kind::BeginInsert:
    case Kind::BeginRemove:
    case Kind::BeginReset:
    case Kind::Selection:
      return false;
    case Kind::Cell:
      return change.column != kColumnStatus || !running_.contains(change.first);
    default:
      return true;
  }
}

void ListKeeper::schedule() {
  // A timer is armed only when none waits, so the first change of a burst fixes the write: changes
  // at 0, 300 and 900 ms all go into the one write at 1000 ms.
  if (timer_ == 0) timer_ = seams_.timers.start(kKeptListDelayMs, [this] { flush(); });
}

void ListKeeper::flush() {
  // Writes only while a timer waits; the timer's own callback arrives here with timer_ still set,
  // so it writes.
  if (timer_ != 0) writeNow();
}

void ListKeeper::writeNow() {
  // timer_ is zeroed as the timer is stopped, so the next change arms a fresh timer.
  if (timer_ != 0) seams_.timers.stop(std::exchange(timer_, 0));
  write();
}

void ListKeeper::write() {
  // The rows and running_ become one text handed to replaceFileAtomically; a false result counts
  // as a failed write.
  const bool written =
      replaceFileAtomically(path_, keptListText(keptRowsOf(session_.list, running_)));
  // One message for a run of failed writes (a full disk fails every second).
  if (!written && !writeFailed_) {
    seams_.prompter.error("The job list cannot be kept in " + path_ +
                          ": writing the file failed, so the list will not come back after the "
                          "program ends.");
  }
  // Set on every write, so a success re-arms the message for the next failure.
  writeFailed_ = !written;
}

void ListKeeper::setAside(const std::string& why) {
  const std::string aside = path_ + ".damaged";
  std::error_code error;
  // Renaming keeps the unreadable text under <path>.damaged before the next write replaces the
  // slot file; a failed rename goes into the message and does not stop the start.
  std::filesystem::rename(pathFromUtf8(path_), pathFromUtf8(aside), error);
  std::string text =
      "The job list kept in " + path_ + " cannot be read (" + why + "), so the list starts empty. ";
  if (error) {
    text += "It could not be moved aside (";
    text += error.message();
    text += ") and will be replaced.";
  } else {
    text += "The file was moved to " + aside + ".";
  }
  seams_.prompter.error(text);
}

RestoreReport ListKeeper::restore() {
  RestoreReport report;
  std::error_code error;
  // A name that cannot even be looked at is read below, and its failure told.
  if (!std::filesystem::exists(pathFromUtf8(path_), error) && !error) return report;
  const std::expected<std::string, std::string> text = readText(path_);
  if (!text) {
    setAside(text.error());
    return report;
  }
  const std::expected<std::vector<KeptRow>, Problem> rows = parseKeptList(*text);
  if (!rows) {
    setAside(problemText(rows.error()));
    return report;
  }
  std::string unremoved;
  // Each row is a copy, so its cells and info can be moved into the list.
  for (KeptRow kept : *rows) {
    JobRow& row = kept.row;
    // A row with an unfinished output was running when the list was written. Its leftover output
    // is removed if it exists, removal failures are gathered for one message, and the row waits
    // again, checked and without a reason.
    if (!kept.unfinishedOutput.empty()) {
      if (seams_.files.exists(kept.unfinishedOutput)) {
        if (const std::expected<void, Problem> removed = seams_.files.remove(kept.unfinishedOutput);
            !removed) {
          unremoved += '\n';
          unremoved += problemText(removed.error());
        }
      }
      row.cells[kColumnStatus] = kWaitingStatusText;
      row.checked = true;
      row.reason.clear();
    }
    // Checked after the running fix-up, so a vanished source wins: the row becomes an unchecked
    // Error with the reason from unavailable, and counts as gone.
    if (std::optional<std::string> why = unavailable(seams_.files, kept.info.filename)) {
      row.cells[kColumnStatus] = std::string(jobStatusName(JobStatus::Error));
      row.reason = std::move(*why);
      row.checked = false;
      ++report.gone;
    }
    session_.list.append(std::move(row), std::move(kept.info), kept.window);
    ++report.rows;
  }
  // Output sizes are worked out again from the current profile and quality selection.
  refreshOutputSizes(session_.list, session_.profile, selectionOf(session_.quality));
  if (!unremoved.empty()) {
    seams_.prompter.error("The unfinished output of a job that was running cannot be removed:" +
                          unremoved);
  }
  return report;
}
