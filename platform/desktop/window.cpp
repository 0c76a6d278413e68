#include "platform/desktop/window.h"

#include <SDL.h>

#include <cmath>
#include <limits>

namespace fm {

Window::Window(Runtime& runtime, const std::string& title, bool fullScreen)
    : runtime_(runtime), output_(title, fullScreen, runtime.journal) {}

void Window::waitForEvent(double milliseconds) {
  if (milliseconds <= 0) return;
  constexpr double kLongest = std::numeric_limits<int>::max();
  // A timeout of -1 waits until an event comes. SIGINT and SIGTERM still end it: SDL's handler
  // breaks off the wait for the display's events and turns the signal into SDL_QUIT.
  SDL_WaitEventTimeout(nullptr,
                       milliseconds < kLongest ? static_cast<int>(std::ceil(milliseconds)) : -1);
}

void Window::handleEvents() {
  for (SDL_Event event; SDL_PollEvent(&event);) {
    handle(event);
    runtime_.stage.settle();
    eventsSincePresent_ = true;
  }
}

// SDL reports the first finger on a touch screen as the mouse's left button.
void Window::handle(const SDL_Event& event) {
  Pointer& pointer = runtime_.stage.pointer();
  switch (event.type) {
    case SDL_MOUSEMOTION:
      return pointer.move(output_.toStage(event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT) return;
      const Point point = output_.toStage(event.button.x, event.button.y);
      return event.type == SDL_MOUSEBUTTONDOWN ? pointer.press(point) : pointer.release(point);
    }
    case SDL_TEXTINPUT:
      return runtime_.stage.typeText(event.text.text);
    case SDL_KEYDOWN:
      return handleKey(event);
    case SDL_WINDOWEVENT:
      return handleWindowEvent(event);
    case SDL_RENDER_DEVICE_RESET:
      return output_.expose();
    case SDL_QUIT:  // also SIGTERM and SIGINT
      closed_ = true;
      return;
    default:
      return;
  }
}

void Window::handleKey(const SDL_Event& event) {
  switch (event.key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      if (event.key.repeat == 0 && !runtime_.pressBack()) closed_ = true;
      return;
    case SDLK_BACKSPACE:
      return runtime_.stage.eraseCharacter();
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return runtime_.stage.clearFocus();
    default:
      return;
  }
}

void Window::handleWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      runtime_.stage.pointer().leave();
      return setBackground(true);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return setBackground(false);
    case SDL_WINDOWEVENT_LEAVE:
      return runtime_.stage.pointer().leave();
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return output_.expose();
    default:
      return;
  }
}

void Window::setBackground(bool background) {
  if (std::exchange(inBackground_, background) == background) return;
  (background ? runtime_.background : runtime_.foreground).emit();
}

bool Window::present(bool changed) {
  const bool events = std::exchange(eventsSincePresent_, false);
  if (!events && (inBackground_ || !(changed || unfinished()))) return false;
  Stage& stage = runtime_.stage;
  output_.setHandCursor(stage.pointer().wantsHandCursor());
  // This also raises and lowers the soft keyboard, where there is one.
  if (stage.wantsKeyboard() != (SDL_IsTextInputActive() == SDL_TRUE)) {
    stage.wantsKeyboard() ? SDL_StartTextInput() : SDL_StopTextInput();
  }
  return output_.show(stage.drawList());
}

void Window::copyToClipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

void Window::tell(const std::string& title, const std::string& text) {
  // Without a display this fails at once, and the caller has said it elsewhere too.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace fm
