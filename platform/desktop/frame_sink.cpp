#include "platform/desktop/frame_sink.h"

#include <SDL.h>

#include <algorithm>

#include "platform/base/handle.h"

namespace fm {
namespace {

// The size at which pictures are baked; painting larger would add cost and no detail.
constexpr FrameSink::Size kBakedSize{1920, 1080};
constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGB888;

SDL_Rect rectOf(const Rect& area) {
  return {static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
          static_cast<int>(area.height)};
}

const std::uint32_t* cornerOf(const Bitmap& frame, const SDL_Rect& rect) {
  return &frame.pixels[rect.y * frame.width + rect.x];
}

// Copies what has changed straight to the window; no graphics driver is even loaded.
class SurfaceSink : public FrameSink {
 public:
  explicit SurfaceSink(SDL_Window& window) : window_(window) {}

  Size prepare() override {
    const SDL_Surface* surface = SDL_GetWindowSurface(&window_);
    return surface ? Size{surface->w, surface->h} : Size{1, 1};
  }

  void show(const Bitmap& frame, const std::vector<Rect>& areas) override {
    const SDL_Surface* surface = SDL_GetWindowSurface(&window_);
    // After a change of size, the event that brings a new frame is still on its way.
    if (!surface || surface->w != frame.width || surface->h != frame.height) return;
    std::vector<SDL_Rect> rects;
    for (const Rect& area : areas) {
      const SDL_Rect& rect = rects.emplace_back(rectOf(area));
      char* corner = static_cast<char*>(surface->pixels) + rect.y * surface->pitch +
                     rect.x * surface->format->BytesPerPixel;
      SDL_ConvertPixels(rect.w, rect.h, kFormat, cornerOf(frame, rect), frame.width * 4,
                        surface->format->format, corner, surface->pitch);
    }
    SDL_UpdateWindowSurfaceRects(&window_, rects.data(), static_cast<int>(rects.size()));
  }

 private:
  SDL_Window& window_;
};

// Has the graphics device enlarge the frame.
class TextureSink : public FrameSink {
 public:
  explicit TextureSink(SDL_Renderer* renderer) : renderer_(renderer) {}

  Size prepare() override {
    Size size;
    SDL_GetRendererOutputSize(renderer_.get(), &size.width, &size.height);
    size = {std::clamp(size.width, 1, kBakedSize.width),
            std::clamp(size.height, 1, kBakedSize.height)};
    texture_.reset(SDL_CreateTexture(renderer_.get(), kFormat, SDL_TEXTUREACCESS_STREAMING,
                                     size.width, size.height));
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear);
    return size;
  }

  void show(const Bitmap& frame, const std::vector<Rect>& areas) override {
    for (const Rect& area : areas) {
      const SDL_Rect rect = rectOf(area);
      SDL_UpdateTexture(texture_.get(), &rect, cornerOf(frame, rect), frame.width * 4);
    }
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
  }

 private:
  Handle<SDL_Renderer, SDL_DestroyRenderer> renderer_;
  Handle<SDL_Texture, SDL_DestroyTexture> texture_;
};

}  // namespace

std::unique_ptr<FrameSink> makeFrameSink(SDL_Window& window) {
  SDL_DisplayMode display{};
  SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(&window), &display);
  // Of the desktop's window systems only X11 takes pixels without a graphics driver.
  if (display.w * display.h <= kBakedSize.width * kBakedSize.height &&
      SDL_GetCurrentVideoDriver() == std::string_view("x11")) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return std::make_unique<SurfaceSink>(window);
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(&window, -1, 0);
  return renderer ? std::make_unique<TextureSink>(renderer) : nullptr;
}

}  // namespace fm
