/*
 * Opens an SDL window and draws the stage's draw lists into it. A `Painter` turns each list into
 * pixels on a screen of the size that the `FrameSink` reports, and the sink then shows just the
 * rectangles that were painted. An exposed window makes the next `show` ask for the size again and
 * repaint in full. Pointer positions go the other way, from window to stage coordinates.
 */
#include "platform/desktop/window_output.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/base/handle.h"
#include "platform/desktop/cores.h"
#include "platform/desktop/frame_sink.h"
#include "platform/render/painter.h"
#include "platform/stage/stage.h"

namespace fm {
namespace {

[[noreturn]] void throwSdlError() {
  throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
}

struct Video {
  Video() {
    // Otherwise the click that brings the window back would not reach the pause popup's button.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL would fall back on a display that nobody sees.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland,kmsdrm", SDL_HINT_DEFAULT);
    // A throw here skips the destructor, so a failed start is not matched by a quit.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throwSdlError();
  }
  ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

SDL_Window* openWindow(const std::string& title, bool fullScreen) {
  SDL_DisplayMode display{.w = 1280, .h = 720};
  if (fullScreen) SDL_GetDesktopDisplayMode(0, &display);
  return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, display.w,
                          display.h,
                          SDL_WINDOW_ALLOW_HIGHDPI |
                              (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE));
}

}  // namespace

// The order matters: `video` starts SDL before the cursor is made, and, destroyed last, stops it
// after the cursor, sink and window are gone.
struct WindowOutput::Sdl {
  Video video;
  Handle<SDL_Window, SDL_DestroyWindow> window;
  std::unique_ptr<FrameSink> sink;
  Handle<SDL_Cursor, SDL_FreeCursor> hand{SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)};
  std::optional<Painter> painter;
};

WindowOutput::WindowOutput(const std::string& title, bool fullScreen, Journal& journal)
    : sdl_(std::make_unique<Sdl>()), journal_(journal) {
  sdl_->window.reset(openWindow(title, fullScreen));
  // Without a window the sink stays null, so the one check below catches either failure. `sdl_` is
  // complete by then, and the throw releases what it holds.
  if (sdl_->window) sdl_->sink = makeFrameSink(*sdl_->window);
  if (!sdl_->sink) throwSdlError();
  SDL_SetWindowMinimumSize(sdl_->window.get(), 400, 225);
}

WindowOutput::~WindowOutput() = default;

bool WindowOutput::show(DrawList list) {
  std::optional<Painter>& painter = sdl_->painter;
  if (std::exchange(exposed_, false) || !painter) {
    const FrameSink::Size size = sdl_->sink->prepare();
    // A new size needs a new painter; at the same size the old one is kept and only invalidated.
    if (!painter || size != FrameSink::Size{painter->screen().width, painter->screen().height}) {
      painter.emplace(size.width, size.height, journal_, paintingWorkers());
    }
    painter->invalidate();
  }
  const std::vector<Rect> painted = painter->paint(std::move(list));
  if (!painted.empty()) sdl_->sink->show(painter->screen(), painted);
  return !painted.empty();
}

bool WindowOutput::unfinished() const { return sdl_->painter && sdl_->painter->unfinished(); }

void WindowOutput::setHandCursor(bool hand) {
  if (std::exchange(hand_, hand) == hand) return;
  SDL_SetCursor(hand ? sdl_->hand.get() : SDL_GetDefaultCursor());
}

Point WindowOutput::toStage(int x, int y) const {
  int width = 1;
  int height = 1;
  SDL_GetWindowSize(sdl_->window.get(), &width, &height);
  // Takes the pixel's centre: in a window 1280 wide, x = 639 gives 639.5 / 1280, just left of the
  // stage's middle.
  return {(x + 0.5) * Stage::kWidth / width, (y + 0.5) * Stage::kHeight / height};
}

}  // namespace fm
