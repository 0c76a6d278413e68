#pragma once

#include "platform/render/bitmap.h"

namespace fm {

// A WebP or JPEG file at `scale` times its own size; nothing when it is damaged or absurdly large.
std::optional<Bitmap> decodePicture(std::string_view bytes, Point scale);
bool isJpeg(std::string_view bytes);

}  // namespace fm
