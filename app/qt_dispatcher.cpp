#include "app/qt_dispatcher.h"

#include <QCoreApplication>
#include <QEventLoop>

void QtDispatcher::post(std::function<void()> task) {
  // A queued call on the application object runs the task on its thread, in posting order,
  // from whichever thread posts it.
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
}

void QtDispatcher::processEvents() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtDispatcher::waitAndProcessEvents() {
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}
