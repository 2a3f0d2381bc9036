/*
 * Each case drives a fresh Tfm_dir through scripted steps and checks its visibility and result
 * after every step, so one table covers the closing rules, trailing separators and how a result
 * carries over between uses.
 */
#include "shell/folder_chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FolderChooserTest, ResultAndVisibilityAcrossUses) {
  struct Step {
    const char* name;
    // The action picks which chooser method a step calls; TitleBarClose stands for both the title
    // bar and Escape.
    enum { Show, Ok, Cancel, TitleBarClose } action;
    std::string argument;  ///< caption for Show, selected path for Ok
    bool visible;
    std::string result;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"ok with a folder closes",
       {{"show", Step::Show, "Pick", true, ""},
        {"ok", Step::Ok, "/home/u/My Video/", false, "/home/u/My Video"}}},
      {"ok with nothing chosen stays open",
       {{"show", Step::Show, "Pick", true, ""},
        {"ok, no folder", Step::Ok, "", true, ""},
        {"ok again", Step::Ok, "/tmp", false, "/tmp"}}},
      {"cancel empties an earlier result",
       {{"first use", Step::Show, "Pick", true, ""},
        {"ok", Step::Ok, "/srv/out", false, "/srv/out"},
        {"second use", Step::Show, "Pick", true, "/srv/out"},
        {"cancel", Step::Cancel, "", false, ""}}},
      {"title bar close or Escape chooses nothing, not the earlier folder again",
       {{"first use", Step::Show, "Pick", true, ""},
        {"ok", Step::Ok, "/srv/out", false, "/srv/out"},
        {"second use", Step::Show, "File Directory", true, "/srv/out"},
        {"close by title bar", Step::TitleBarClose, "", false, ""}}},
      {"root folder stays a folder",
       {{"show", Step::Show, "Pick", true, ""}, {"ok", Step::Ok, "/", false, "/"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new chooser per case, so a result left by one case cannot reach the next.
    Tfm_dir chooser;
    // Before any show the caption is the designed one.
    EXPECT_EQ(chooser.caption, Tfm_dir::kDesignCaption);
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.name);
      switch (step.action) {
        case Step::Show:
          chooser.show(step.argument);
          EXPECT_EQ(chooser.caption, step.argument);
          break;
        case Step::Ok:
          chooser.btn_okClick(step.argument);
          break;
        case Step::Cancel:
          chooser.btn_cancelClick();
          break;
        case Step::TitleBarClose:
          chooser.closeByTitleBar();
          break;
      }
      // Checked after Show too: the second-use steps expect the earlier result to survive show,
      // which is why Cancel and the title-bar close must empty it.
      EXPECT_EQ(chooser.visible, step.visible);
      EXPECT_EQ(chooser.result, step.result);
    }
  }
}

}  // namespace
