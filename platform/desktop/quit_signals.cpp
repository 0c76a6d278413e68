/*
 * Carries a signal from its handler to SDL in two steps: the handler posts a semaphore, and a
 * watcher thread waiting on it pushes the quit event.
 */
#include "platform/desktop/quit_signals.h"

#include <SDL.h>
#include <semaphore.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace fm {
namespace {

constexpr std::array kQuitSignals{SIGINT, SIGTERM};

// A signal handler may post a semaphore but not push an SDL event, which takes locks.
sem_t signalled;
std::array<struct sigaction, kQuitSignals.size()> previous{};

void onSignal(int /*signal*/) {
  // The handler can interrupt code that is about to read errno, so it leaves the value as it found
  // it.
  const int saved = errno;
  sem_post(&signalled);
  errno = saved;
}

void watch(const std::stop_token& stop) {
  while (true) {
    while (sem_wait(&signalled) != 0 && errno == EINTR) {
    }
    // The destructor's post wakes the thread too, and must not become a quit event.
    if (stop.stop_requested()) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}

}  // namespace

QuitSignals::QuitSignals() {
  sem_init(&signalled, 0, 0);
  watcher_ = std::jthread(watch);
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t index = 0; index < kQuitSignals.size(); ++index) {
    sigaction(kQuitSignals[index], &action, &previous[index]);
  }
}

QuitSignals::~QuitSignals() {
  // The old handlers return first, and the semaphore goes only after the thread that waits on it
  // has ended.
  for (std::size_t index = 0; index < kQuitSignals.size(); ++index) {
    sigaction(kQuitSignals[index], &previous[index], nullptr);
  }
  watcher_.request_stop();
  sem_post(&signalled);
  watcher_.join();
  sem_destroy(&signalled);
}

}  // namespace fm
