#pragma once

#include <QtTest>
#include <string>

#include "app/main_view.h"
#include "app/qt_dispatcher.h"
#include "app/skin_surface.h"
#include "platform/preview_engine.h"
#include "tests/support/window_fixture.h"

/// The real main window over fakes for everything a person would answer, real child processes
/// handed over through Qt's event loop, and the program folder `folder`; shown on creation.
struct MainViewWindow : BasicWindowFixture<QtDispatcher, RealWorld> {
  Tfm_main core;
  MainView view;

  explicit MainViewWindow(const std::string& folder = stagedProgramFolder(),
                          PreviewEngine* engine = nullptr, Timers* clock = nullptr)
      : BasicWindowFixture<QtDispatcher, RealWorld>(engine, clock),
        core(seams(), programPathsFor(folder, "videoconverter"), folders(), Persistence::None),
        view(core) {
    view.show();
  }

  QWidget* control(const char* name) { return view.control(name); }

  /// Clicks the middle of skin element `name` of the main form.
  void clickSkin(const char* name) {
    const UiElement* element = core.ui.find(name);
    QVERIFY(element != nullptr && element->bounds);
    const Rect& box = *element->bounds;
    const QPoint middle(box.left + box.width / 2, box.top + box.height / 2);
    QTest::mouseClick(view.skinSurface(), Qt::LeftButton, {}, middle);
  }
};
