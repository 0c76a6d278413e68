#include "platform/desktop/window_output.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "platform/base/handle.h"
#include "platform/render/painter.h"
#include "platform/stage/stage.h"

namespace fm {
namespace {

// The size at which pictures are baked. A larger display has the graphics device enlarge that.
constexpr int kLargestWidth = 1920;
constexpr int kLargestHeight = 1080;

[[noreturn]] void throwSdlError() {
  throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
}

struct Video {
  Video() {
    // Otherwise the click that brings the window back would not reach the pause popup's button.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // SDL would fall back on a display that nobody sees.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland,kmsdrm", SDL_HINT_DEFAULT);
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

struct WindowOutput::Sdl {
  Video video;
  Handle<SDL_Window, SDL_DestroyWindow> window;
  Handle<SDL_Renderer, SDL_DestroyRenderer> renderer;
  Handle<SDL_Texture, SDL_DestroyTexture> texture;
  Handle<SDL_Cursor, SDL_FreeCursor> hand{SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)};
  std::optional<Painter> painter;
};

WindowOutput::WindowOutput(const std::string& title, bool fullScreen, Journal& journal)
    : sdl_(std::make_unique<Sdl>()), journal_(journal) {
  sdl_->window.reset(openWindow(title, fullScreen));
  if (sdl_->window) sdl_->renderer.reset(SDL_CreateRenderer(sdl_->window.get(), -1, 0));
  if (!sdl_->renderer) throwSdlError();
  SDL_SetWindowMinimumSize(sdl_->window.get(), 400, 225);
}

WindowOutput::~WindowOutput() = default;

void WindowOutput::reset() { sdl_->painter.reset(); }

void WindowOutput::fitPainterToWindow() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(sdl_->renderer.get(), &width, &height);
  width = std::clamp(width, 1, kLargestWidth);
  height = std::clamp(height, 1, kLargestHeight);
  const auto& painter = sdl_->painter;
  if (painter && painter->screen().width == width && painter->screen().height == height) return;
  sdl_->painter.emplace(width, height, journal_);
  sdl_->texture.reset(SDL_CreateTexture(sdl_->renderer.get(), SDL_PIXELFORMAT_RGB888,
                                        SDL_TEXTUREACCESS_STREAMING, width, height));
}

void WindowOutput::show(DrawList list) {
  if (exposed_ || !sdl_->painter) fitPainterToWindow();
  const std::vector<Rect> painted = sdl_->painter->paint(std::move(list));
  if (!std::exchange(exposed_, false) && painted.empty()) return;
  const Bitmap& screen = sdl_->painter->screen();
  for (const Rect& rect : painted) {
    const SDL_Rect area{static_cast<int>(rect.x), static_cast<int>(rect.y),
                        static_cast<int>(rect.width), static_cast<int>(rect.height)};
    SDL_UpdateTexture(sdl_->texture.get(), &area, &screen.pixels[area.y * screen.width + area.x],
                      screen.width * 4);
  }
  SDL_RenderCopy(sdl_->renderer.get(), sdl_->texture.get(), nullptr, nullptr);
  SDL_RenderPresent(sdl_->renderer.get());
}

void WindowOutput::setHandCursor(bool hand) {
  if (std::exchange(hand_, hand) == hand) return;
  SDL_SetCursor(hand ? sdl_->hand.get() : SDL_GetDefaultCursor());
}

Point WindowOutput::toStage(int x, int y) const {
  int width = 1;
  int height = 1;
  SDL_GetWindowSize(sdl_->window.get(), &width, &height);
  return {(x + 0.5) * Stage::kWidth / width, (y + 0.5) * Stage::kHeight / height};
}

}  // namespace fm
