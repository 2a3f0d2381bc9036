#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>

#include "conversion/batch_driver.h"
#include "conversion/job_record.h"
#include "platform/queue_dispatcher.h"
#include "platform/system_files.h"
#include "platform/system_processes.h"
#include "profiles/catalogue.h"
#include "tests/support/fake_seams.h"
#include "tests/support/media_summary.h"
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

/// A batch of three rows, a good clip, a corrupt file and another good clip, converted by the
/// real encoder through the driver with the real job record fill.
TEST(BatchEndToEnd, AFailedMiddleJobIsMarkedErrorAndTheBatchFinishes) {
  TempFolder temp;
  const std::string sources = temp.file("src");
  std::filesystem::create_directory(sources);
  const std::vector<std::string> titles = {"clip one.mp4", "broken.avi", "-clip'two$.mkv"};
  makeClip(sources + "/" + titles[0], {"-c:v", "mpeg4", "-c:a", "aac"}, 1.0);
  writeRandomBytes(sources + "/" + titles[1], 64 * 1024);
  makeClip(sources + "/" + titles[2], {"-c:v", "mpeg4", "-c:a", "aac"}, 1.0);

  ShippedProfile shipped = loadShippedProfile(kMp4Profile);
  ASSERT_TRUE(shipped.loaded) << problemText(shipped.loaded.error());
  ASSERT_TRUE(shipped.boxes.pick(QualityList::size, shipped.boxes.cb_size.indexOf("320x240(4:3)")));

  QueueDispatcher ui;
  SystemProcesses processes(ui);
  FakePrompter prompter;
  FakeShell shell;
  FakeTextLookup texts;
  SystemFiles files;
  JobList list;
  for (const std::string& title : titles) {
    JobRow row;
    row.cells[kColumnTitle] = title;
    row.checked = true;
    Toriginalinfo info;
    info.filename = sources + "/" + title;
    info.resolution = "160x120";
    info.duration = "00:00:01";
    info.videobit = "200";
    info.audiobit = "64";
    list.append(row, info, TimeWindow{1, 0, 1});
  }
  BatchState batch;
  batch.finishAction = kFinishOpenFolder;
  intputrec record;
  record.exefile = stagedProgramFolder() + "register.dat";
  record.workdir = stagedProgramFolder();
  BatchDriver driver(BatchContext{list, shipped.profile, shipped.boxes, record, processes, batch,
                                  prompter, shell, texts, files});
  std::vector<JobStatus> statuses(titles.size(), JobStatus::Waiting);
  driver.events.rowStatus = [&](int row, JobStatus status, int32_t) { statuses[row] = status; };

  driver.bt_startClick(temp.file("out"));
  const auto deadline = std::chrono::steady_clock::now() + 120s;
  while (batch.converting && std::chrono::steady_clock::now() < deadline) {
    ui.waitAndProcessEventsFor(100ms);
  }
  ASSERT_FALSE(batch.converting) << "the batch did not end";

  // The failure waits for no one: the batch ends with one box that names the failed file.
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].kind, "information");
  EXPECT_NE(prompter.shown[0].text.find("broken.avi: "), std::string::npos);
  EXPECT_EQ(prompter.shown[0].text.find("clip"), std::string::npos);
  EXPECT_EQ(statuses,
            (std::vector<JobStatus>{JobStatus::Finish, JobStatus::Error, JobStatus::Finish}));
  ASSERT_EQ(shell.foldersOpened.size(), 1u);
  EXPECT_EQ(shell.foldersOpened[0].first, temp.file("out") + "/");

  for (const char* output : {"clip one.mp4", "-clip'two$.mp4"}) {
    SCOPED_TRACE(output);
    const std::string path = temp.file("out") + "/" + output;
    EXPECT_EQ(mediaValue(path, "stream=codec_name", "v:0"), "mpeg4");
    EXPECT_NEAR(std::stod("0" + mediaValue(path, "format=duration")), 1.0, 0.2);
  }
  EXPECT_FALSE(std::filesystem::exists(temp.file("out") + "/broken.mp4"));
}

}  // namespace
