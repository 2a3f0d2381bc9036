#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>

#include "conversion/batch_driver.h"
#include "conversion/job_record.h"
#include "model/time_text.h"
#include "platform/queue_dispatcher.h"
#include "platform/system_files.h"
#include "platform/system_processes.h"
#include "profiles/catalogue.h"
#include "tests/support/fake_seams.h"
#include "tests/support/media_summary.h"
#include "tests/support/process_state.h"
#include "tests/support/shipped_profile.h"
#include "tests/support/test_env.h"

namespace {

using namespace std::chrono_literals;

constexpr int kMp4Profile = 4;  // MPEG-4 Part 2 video, AAC audio

/// Writes `size` random bytes: a file no demuxer can read.
void writeRandomBytes(const std::string& path, size_t size) {
  std::mt19937 random(20240501);
  std::ofstream file(path, std::ios::binary);
  for (size_t i = 0; i < size; ++i) file.put(static_cast<char>(random() & 0xff));
}

/// Rows converted to MP4 at 320x240 by the staged encoder through the driver, with the real job
/// record fill, into the folder "out".
struct StagedBatch {
  TempFolder temp;
  ShippedProfile shipped = loadShippedProfile(kMp4Profile);
  QueueDispatcher ui;
  SystemProcesses processes{ui};
  FakePrompter prompter;
  FakeShell shell;
  FakeTextLookup texts;
  SystemFiles files;
  JobList list;
  BatchState batch;
  intputrec record;
  BatchDriver driver{BatchContext{list, shipped.profile, shipped.boxes, record, processes, batch,
                                  prompter, shell, texts, files}};
  std::vector<JobStatus> statuses;  ///< each row's status as the driver told it last

  StagedBatch() {
    EXPECT_TRUE(shipped.loaded) << problemText(shipped.loaded.error());
    EXPECT_TRUE(
        shipped.boxes.pick(QualityList::size, shipped.boxes.cb_size.indexOf("320x240(4:3)")));
    batch.finishAction = kFinishOpenFolder;
    record.exefile = stagedProgramFolder() + "register.dat";
    record.workdir = stagedProgramFolder();
    driver.events.rowStatus = [this](int row, JobStatus status, int32_t) {
      statuses[row] = status;
    };
  }

  /// A checked row for `path`, a source `seconds` long.
  void addRow(const std::string& path, int seconds) {
    JobRow row;
    row.cells[kColumnTitle] = std::filesystem::path(path).filename().string();
    row.checked = true;
    Toriginalinfo info;
    info.filename = path;
    info.resolution = "160x120";
    info.duration = hhmmssFromSeconds(seconds);
    info.videobit = "200";
    info.audiobit = "64";
    list.append(row, info, TimeWindow{seconds, 0, seconds});
    statuses.push_back(JobStatus::Waiting);
  }

  std::string output(const std::string& name) const { return temp.file("out") + "/" + name; }

  /// Handles the children's events until `condition` holds; false when the deadline passes
  /// first.
  template <typename Condition>
  bool await(Condition condition, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      ui.waitAndProcessEventsFor(50ms);
    }
    return true;
  }
};

/// A batch of three rows, a good clip, a corrupt file and another good clip.
TEST(BatchEndToEnd, AFailedMiddleJobIsMarkedErrorAndTheBatchFinishes) {
  StagedBatch b;
  const std::string sources = b.temp.file("src");
  std::filesystem::create_directory(sources);
  const std::vector<std::string> titles = {"clip one.mp4", "broken.avi", "-clip'two$.mkv"};
  makeClip(sources + "/" + titles[0], {"-c:v", "mpeg4", "-c:a", "aac"}, 1.0);
  writeRandomBytes(sources + "/" + titles[1], 64 * 1024);
  makeClip(sources + "/" + titles[2], {"-c:v", "mpeg4", "-c:a", "aac"}, 1.0);
  for (const std::string& title : titles) b.addRow(sources + "/" + title, 1);

  b.driver.bt_startClick(b.temp.file("out"));
  ASSERT_TRUE(b.await([&] { return !b.batch.converting; }, 120s)) << "the batch did not end";

  // The failure waits for no one: the batch ends with one box that names the failed file.
  ASSERT_EQ(b.prompter.shown.size(), 1u);
  EXPECT_EQ(b.prompter.shown[0].kind, "information");
  EXPECT_NE(b.prompter.shown[0].text.find("broken.avi: "), std::string::npos);
  EXPECT_EQ(b.prompter.shown[0].text.find("clip"), std::string::npos);
  EXPECT_EQ(b.statuses,
            (std::vector<JobStatus>{JobStatus::Finish, JobStatus::Error, JobStatus::Finish}));
  ASSERT_EQ(b.shell.foldersOpened.size(), 1u);
  EXPECT_EQ(b.shell.foldersOpened[0].first, b.temp.file("out") + "/");

  for (const char* output : {"clip one.mp4", "-clip'two$.mp4"}) {
    SCOPED_TRACE(output);
    const std::string path = b.output(output);
    EXPECT_EQ(mediaValue(path, "stream=codec_name", "v:0"), "mpeg4");
    EXPECT_NEAR(std::stod("0" + mediaValue(path, "format=duration")), 1.0, 0.2);
  }
  EXPECT_FALSE(std::filesystem::exists(b.output("broken.mp4")));
}

// Catches an encoder that outlives its stop, or its partial output left behind: on Windows an
// encoder still holding the file open keeps it from being deleted.
TEST(BatchEndToEnd, AStopEndsTheRunningEncoderAndDeletesItsPartialOutput) {
  StagedBatch b;
  const std::string source = b.temp.file("long clip.mp4");
  makeClip(source, {"-c:v", "mpeg4", "-q:v", "5", "-c:a", "aac"}, 60.0, true, true, "640x480");
  b.addRow(source, 60);

  b.driver.bt_startClick(b.temp.file("out"));
  ASSERT_TRUE(b.await(
      [&] {
        std::error_code error;
        return std::filesystem::file_size(b.output("long clip.mp4"), error) > 0 && !error;
      },
      60s))
      << "the encoder wrote nothing";
  ASSERT_TRUE(b.batch.converting) << "the conversion ended before the stop";
  ASSERT_FALSE(runningChildrenOf(thisProcessId()).empty()) << "no encoder running";

  b.driver.stop();
  EXPECT_EQ(b.statuses[0], JobStatus::Stop);
  EXPECT_FALSE(b.batch.converting);
  EXPECT_FALSE(std::filesystem::exists(b.output("long clip.mp4"))) << "the partial file stayed";
  EXPECT_TRUE(b.await([&] { return runningChildrenOf(thisProcessId()).empty(); }, 10s))
      << "the encoder outlived its stop";
  EXPECT_TRUE(b.await([&] { return !b.driver.encoderActive(); }, 10s)) << "no end arrived";
  EXPECT_TRUE(b.shell.foldersOpened.empty());
  EXPECT_TRUE(b.prompter.shown.empty()) << b.prompter.shown[0].text;
}

}  // namespace
