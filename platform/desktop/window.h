#pragma once

#include <string>

#include "platform/desktop/window_output.h"
#include "platform/runtime.h"

union SDL_Event;

namespace fm {

// The app's window: it shows the stage, stretched, and passes on what the player does.
class Window {
 public:
  // Throws std::runtime_error when there is no display to open it on.
  Window(Runtime& runtime, const std::string& title, bool fullScreen);

  // Sleeps until something happens or the time is up; an infinite time waits for an event.
  static void waitForEvent(double milliseconds);
  void handleEvents();
  // Shows what has changed on the stage. Where no event has come since the last call, the stage is
  // looked at only if `changed` says that the app has done something, or pictures wait to be shown,
  // and not in the background. Tells whether there was anything.
  bool present(bool changed);
  // Whether pictures that are on the stage wait to be shown by the next `present`.
  bool unfinished() const { return output_.unfinished(); }

  bool closed() const { return closed_; }
  bool inBackground() const { return inBackground_; }
  static void copyToClipboard(const std::string& text);
  // Shows `text` in a box of the system's own until the player closes it, where there is a display
  // and no game window is open.
  static void tell(const std::string& title, const std::string& text);

 private:
  void handle(const SDL_Event& event);
  void handleKey(const SDL_Event& event);
  void handleWindowEvent(const SDL_Event& event);
  void setBackground(bool background);

  Runtime& runtime_;
  WindowOutput output_;
  bool closed_ = false;
  bool inBackground_ = false;
  bool eventsSincePresent_ = false;
};

}  // namespace fm
