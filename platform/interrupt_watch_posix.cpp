/*
 * Blocks the three signals on the constructing thread, which later threads inherit, so that only
 * the watcher thread takes them with sigtimedwait; it keeps the first in signal_ and posts each
 * one to the user-interface thread.
 */
#include "platform/interrupt_watch.h"

#include <signal.h>

#include <ctime>

namespace {

sigset_t interruptSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  return signals;
}

}  // namespace

InterruptWatch::InterruptWatch(Dispatcher& ui, std::function<void(int signal)> onSignal) {
  const sigset_t signals = interruptSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  watcher_ = std::thread([this, &ui, onSignal = std::move(onSignal), signals] {
    // Wakes now and then to see whether the watch has ended.
    const timespec pause{0, 100'000'000};
    while (!done_.load()) {
      // The timeout lets the loop see done_ within about 100 ms, so the destructor's join returns
      // without a signal arriving.
      const int caught = sigtimedwait(&signals, nullptr, &pause);
      if (caught <= 0) continue;
      int none = 0;
      signal_.compare_exchange_strong(none, caught);
      ui.post([onSignal, caught] { onSignal(caught); });
    }
  });
}

InterruptWatch::~InterruptWatch() {
  done_.store(true);
  watcher_.join();
}
