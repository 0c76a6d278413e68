#pragma once

#include "platform/render/bitmap.h"

namespace fm {

// Lays `source`, mapped by `toScreen` from its pixels to those of `screen`, over `screen` within
// `pieces`, at `alpha`. `smooth`: each pixel blended from the four nearest of the picture, as
// Cairo's bilinear filter blends them; else the nearest alone. Cairo takes several times as long
// for a picture that is turned. False, drawing nothing, where the processor lacks the instructions
// that this needs.
bool blendMapped(Bitmap& screen, const std::vector<Rect>& pieces, const Bitmap& source,
                 const Matrix& toScreen, double alpha, bool smooth);

}  // namespace fm
