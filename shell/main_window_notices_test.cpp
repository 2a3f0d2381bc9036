#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/control_states.h"
#include "shell/main_window.h"
#include "tests/support/window_fixture.h"

namespace {

/// A shown window whose list holds rows put in directly, titled row0, row1, …
class ControlStateNotices : public testing::Test, protected WindowFixture {
 protected:
  /// A new shown window with `count` rows.
  void showWindowWithRows(int count) {
    window = create();
    window->FormShow();
    for (int i = 0; i < count; ++i) {
      JobRow row;
      row.cells[kColumnTitle] = "row" + std::to_string(i);
      Toriginalinfo info;
      info.filename = "/m/row" + std::to_string(i) + ".avi";
      window->lv.append(row, info, TimeWindow{10, 0, 10});
    }
  }

  /// Whether every control of both windows is enabled as `situation` says, and the seek bars
  /// are shown as it says.
  testing::AssertionResult shows(Situations situation) {
    UiModel expected;
    for (std::string_view name : controlStateNames()) expected.add(std::string(name));
    expected.add("play_bar");
    expected.add("cut_play_bar");
    applySituation(expected, situation);
    int compared = 0;
    for (const auto& [name, element] : expected.all()) {
      const bool seekBar = name.ends_with("play_bar");
      for (const UiModel* shown : {&window->ui, &window->cutterUi}) {
        const UiElement* actual = shown->find(name);
        if (actual == nullptr) continue;
        ++compared;
        if (seekBar ? actual->visible != element.visible : actual->enabled != element.enabled) {
          return testing::AssertionFailure() << name << " does not show the situation";
        }
      }
    }
    if (compared < static_cast<int>(expected.all().size())) {
      return testing::AssertionFailure() << "the windows lack controls: " << compared;
    }
    return testing::AssertionSuccess();
  }

  std::unique_ptr<Tfm_main> window;
};

// Catches a change of the list, its selection, the batch or the preview that the enabled
// commands do not follow when the model is changed directly, without a handler.
TEST_F(ControlStateNotices, TheEnabledCommandsFollowEachModelChange) {
  using Step = std::function<void(Tfm_main&)>;
  struct Case {
    const char* name;
    int rows;
    Step before;  ///< brings the models to where the change starts from
    Situations from;
    Step change;
    Situations to;
  } cases[] = {
      {"a row is added to the empty list", 0, [](Tfm_main&) {}, kInEmptyList,
       [](Tfm_main& w) { w.lv.append(JobRow{{"new"}}, {}, {}); }, kInNoSelection},
      {"the only row is removed", 1, [](Tfm_main& w) { w.lv.selectOnly(0); }, kInSelection,
       [](Tfm_main& w) { w.lv.removeSelected(); }, kInEmptyList},
      {"rows lying apart are removed", 3,
       [](Tfm_main& w) {
         w.lv.setSelected(0, true);
         w.lv.setSelected(2, true);
       },
       kInSelection, [](Tfm_main& w) { w.lv.removeSelected(); }, kInNoSelection},
      {"the list is cleared", 2, [](Tfm_main&) {}, kInNoSelection,
       [](Tfm_main& w) { w.lv.clear(); }, kInEmptyList},
      {"a row is selected", 2, [](Tfm_main&) {}, kInNoSelection,
       [](Tfm_main& w) { w.lv.setSelected(1, true); }, kInSelection},
      {"the selection is cleared", 2, [](Tfm_main& w) { w.lv.selectOnly(1); }, kInSelection,
       [](Tfm_main& w) { w.lv.setSelected(1, false); }, kInNoSelection},
      {"a batch starts", 2, [](Tfm_main& w) { w.lv.selectOnly(0); }, kInSelection,
       [](Tfm_main& w) { w.batch.setConverting(true); }, kInConversion},
      {"a batch ends", 2, [](Tfm_main& w) { w.batch.setConverting(true); }, kInConversion,
       [](Tfm_main& w) { w.batch.setConverting(false); }, kInNoSelection},
      {"a preview starts", 2, [](Tfm_main& w) { w.lv.selectOnly(0); }, kInSelection,
       [](Tfm_main& w) { w.preview.setActive(true); }, kInPreview},
      {"a preview stops", 2,
       [](Tfm_main& w) {
         w.lv.selectOnly(0);
         w.preview.setActive(true);
       },
       kInPreview, [](Tfm_main& w) { w.preview.setActive(false); }, kInSelection},
      {"a batch starts during a preview", 2, [](Tfm_main& w) { w.preview.setActive(true); },
       kInPreview, [](Tfm_main& w) { w.batch.setConverting(true); }, kInConversion},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    showWindowWithRows(c.rows);
    c.before(*window);
    EXPECT_TRUE(shows(c.from));
    c.change(*window);
    EXPECT_TRUE(shows(c.to));
  }
}

// Catches a pause or resume of the preview that leaves the pause caption as it was, and a
// stopped preview still offered as paused.
TEST_F(ControlStateNotices, ThePauseCaptionFollowsThePreviewsPause) {
  struct Case {
    const char* name;
    std::function<void(PreviewState&)> change;
    const char* caption;
  } cases[] = {
      {"paused", [](PreviewState& p) { p.setPaused(true); }, "Continue"},
      {"resumed",
       [](PreviewState& p) {
         p.setPaused(true);
         p.setPaused(false);
       },
       "Pause"},
      {"stopped while paused",
       [](PreviewState& p) {
         p.setPaused(true);
         p.setActive(false);
         p.setPaused(false);
       },
       "Pause"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    showWindowWithRows(1);
    ASSERT_NE(window->ui.find("pause"), nullptr);
    ASSERT_EQ(window->ui.find("pause")->text, "Pause");
    window->preview.setActive(true);
    c.change(window->preview);
    EXPECT_EQ(window->ui.find("pause")->text, c.caption);
  }
}

}  // namespace
