#include "shell/command_handlers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "conversion/job_record.h"
#include "shell/main_window.h"
#include "tests/support/window_fixture.h"

namespace {

class CommandHandlersTest : public testing::Test, protected WindowFixture {
 protected:
  void SetUp() override {
    window_ = create();
    window_->FormShow();
    window_->viewRequests.add(
        [this](const ViewRequest& request) { requests.push_back(request.kind); });
  }

  Tfm_main& window() { return *window_; }

  /// Two rows put in directly, the first selected.
  void putRows() {
    for (const char* title : {"one", "two"}) {
      JobRow row;
      row.cells[kColumnTitle] = title;
      window().lv.append(row, Toriginalinfo{}, TimeWindow{0, 10, 10});
    }
    window().lv.selectOnly(0);
  }

  std::unique_ptr<Tfm_main> window_;
  std::vector<ViewRequest::Kind> requests;
};

}  // namespace

// Catches a row whose argument is not of the type its handler reads: the handler would throw
// on the first click instead of running.
TEST_F(CommandHandlersTest, EveryRowCarriesTheArgumentItsHandlerReads) {
  for (const CommandBinding& binding : commandTable()) {
    SCOPED_TRACE(binding.name);
    EXPECT_NO_THROW(binding.command.run(window()));
  }
}

// Catches a web entry or button wired to another entry's page.
TEST_F(CommandHandlersTest, EachWebEntryOpensItsOwnPage) {
  // A layout file that gives each page its own address; help comes from the product record.
  TempFolder program;
  for (const char* name : {"profiles.pop", "language.info", "softinfo.dat", "skn.skn"}) {
    std::filesystem::copy_file(stagedProgramFolder() + name, program.file(name));
  }
  std::ofstream(program.file("Skin.ini")) << "[Support]\nweb=https://example.org/s\n"
                                             "[About]\nweb=https://example.org/a\n"
                                             "[website]\nweb=https://example.org/w\n";
  window_ = create("videoconverter", Persistence::None, program.path().string());
  window().FormShow();
  const struct Case {
    std::string_view control;
    WebCommand page;
  } cases[] = {
      {controlFor(ControlKind::MenuEntry, Action::Help), WebCommand::Help},
      {controlFor(ControlKind::MenuEntry, Action::Feedback), WebCommand::FeedbackAndSupport},
      {controlFor(ControlKind::MenuEntry, Action::About), WebCommand::About},
      {controlFor(ControlKind::ImageButton, Action::Web), WebCommand::Website}};
  std::set<std::string> pages;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    const std::string expected =
        webAddressFor(c.page, *window().layoutFile(), window().product, window().paths());
    ASSERT_FALSE(expected.empty());
    pages.insert(expected);
    shell.urlsOpened.clear();
    EXPECT_TRUE(window().click(c.control));
    EXPECT_EQ(shell.urlsOpened, std::vector<std::string>{expected});
  }
  EXPECT_EQ(pages.size(), std::size(cases)) << "two entries share a page: the case proves less";
}

// Catches a control or skin element that asks the view for another window change, or a check
// command that ticks the wrong way.
TEST_F(CommandHandlersTest, ViewRequestsAndChecksFollowTheArgumentOfTheirRow) {
  putRows();
  const struct Case {
    ClickSource source;
    std::string_view name;
    ViewRequest::Kind request;
  } cases[] = {
      {ClickSource::Control, controlFor(ControlKind::MenuEntry, Action::Exit),
       ViewRequest::Kind::Close},
      {ClickSource::Skin, "mainclose", ViewRequest::Kind::Close},
      {ClickSource::Skin, "mainmin", ViewRequest::Kind::Minimise},
      {ClickSource::Control, controlFor(ControlKind::ImageButton, Action::Trim),
       ViewRequest::Kind::OpenTrimWindow},
      {ClickSource::Skin, "cutclose", ViewRequest::Kind::CloseTrimWindow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    requests.clear();
    if (c.source == ClickSource::Control) {
      EXPECT_TRUE(window().click(c.name));
    } else {
      window().Skin1Click(c.name);
    }
    EXPECT_EQ(requests, std::vector<ViewRequest::Kind>{c.request});
  }

  for (const bool checked : {false, true, false}) {
    SCOPED_TRACE(checked);
    EXPECT_TRUE(window().click(
        controlFor(ControlKind::MenuEntry, checked ? Action::SelectAll : Action::UnselectAll)));
    EXPECT_EQ(window().lv.row(0).checked, checked);
    EXPECT_EQ(window().lv.row(1).checked, checked);
  }
}
