#pragma once

#include <thread>

namespace fm {

// Turns SIGINT and SIGTERM into SDL's quit event at once, which also wakes a sleeping
// SDL_WaitEventTimeout. (SDL's own handler only raises a flag that its next poll reads.) Only one
// may exist at a time; create it after SDL's video is up.
class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  std::jthread watcher_;
};

}  // namespace fm
