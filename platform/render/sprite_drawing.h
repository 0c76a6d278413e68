#pragma once

#include "platform/render/canvas.h"
#include "platform/render/sprites.h"

namespace fm {

// How one sprite goes onto a canvas, below the painter's work on whole frames.

void transform(const Canvas& canvas, const Matrix& m);
// Clips to what a turned `sprite` can reach within `bounds`. Cairo samples every pixel of the clip,
// and a turned picture's box may hold twice as many pixels as the picture; strips of rows, each as
// wide as the picture is there, leave most of them out.
void clipToPicture(const Canvas& canvas, const Rect& bounds, const Matrix& matrix,
                   const Sprite& sprite);
// What is large, turned and translucent is light or mist, which has no edge to smooth.
bool smoothWhenTurned(double alpha, const Bitmap& bitmap);
bool smoothWhenTurned(const DrawOp& op, const Sprite& sprite);
// Where the pixels of `sprite`'s bitmap go under `matrix`, and whether each pixel of the screen is
// blended from the four nearest of the picture or takes the nearest alone.
struct Mapping {
  Matrix toScreen;  // from the bitmap's pixels to the screen's
  bool smooth = false;
};
// At its own size a picture goes onto whole pixels, as does its mirror image; otherwise it is
// stretched or turned smoothly, unless smoothWhenTurned says otherwise.
Mapping mappingOf(const Sprite& sprite, const Matrix& matrix, double alpha);
void drawSprite(const Canvas& canvas, const Sprite& sprite, const Matrix& matrix, double alpha);

// Cairo's way to the pixels costs more than the pixels for most sprites: what goes onto whole
// pixels unturned is composed straight onto `screen` within `pieces`, by the same rules.
struct Blit {
  Bitmap& screen;
  const std::vector<Rect>& pieces;
  double alpha = 1;
  bool additive = false;
};
// What drawSprite would draw upright, at its own size, stretched or mirrored; false, drawing
// nothing, for a turned sprite, or one shrunk further than pixman's numbers reach.
bool blitSprite(const Blit& blit, const Sprite& sprite, const Matrix& matrix);
// `rect`, in whole pixels, filled with `color`.
void fillRect(const Blit& blit, const Rect& rect, Color color);
// The pixels of `from`, a bitmap of the screen's size, within the pieces.
void copyPieces(const Blit& blit, const Bitmap& from);

}  // namespace fm
