#pragma once

#include "platform/render/bitmap.h"

namespace fm {

// A WebP or JPEG file at `scale` times its own size; nothing when it is damaged or absurdly large.
// A second, grey JPEG that follows the first is its alpha, which the colours have multiplied in.
std::optional<Bitmap> decodePicture(std::string_view bytes, Point scale);
bool isOpaquePicture(std::string_view bytes);

}  // namespace fm
