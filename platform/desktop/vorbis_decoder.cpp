#include "platform/desktop/vorbis_decoder.h"

#include <algorithm>
#include <climits>

namespace fm {

VorbisDecoder::VorbisDecoder(std::string_view ogg) : ogg_(ogg) {
  open_ = ov_open_callbacks(this, &file_, nullptr, 0, {read, seek, nullptr, tell}) == 0;
}

VorbisDecoder::~VorbisDecoder() {
  if (open_) ov_clear(&file_);
}

long long VorbisDecoder::length() { return open_ ? ov_pcm_total(&file_, -1) : -1; }

std::size_t VorbisDecoder::decode(std::vector<float>& samples, std::size_t frames) {
  std::size_t decoded = 0;
  while (open_ && decoded < frames) {
    float** channels = nullptr;
    const auto wanted = static_cast<int>(std::min<std::size_t>(frames - decoded, INT_MAX));
    const long count = ov_read_float(&file_, &channels, wanted, nullptr);
    if (count <= 0) break;
    const float* right = channels[ov_info(&file_, -1)->channels > 1 ? 1 : 0];
    for (long i = 0; i < count; ++i) {
      samples.push_back(channels[0][i]);
      samples.push_back(right[i]);
    }
    decoded += static_cast<std::size_t>(count);
  }
  return decoded;
}

bool VorbisDecoder::rewind() { return open_ && ov_pcm_seek(&file_, 0) == 0; }

std::size_t VorbisDecoder::read(void* to, std::size_t size, std::size_t count, void* source) {
  VorbisDecoder& decoder = *static_cast<VorbisDecoder*>(source);
  const std::size_t copied =
      decoder.ogg_.copy(static_cast<char*>(to), size * count, decoder.offset_);
  decoder.offset_ += copied;
  return copied / size;
}

int VorbisDecoder::seek(void* source, ogg_int64_t offset, int whence) {
  VorbisDecoder& decoder = *static_cast<VorbisDecoder*>(source);
  const auto size = static_cast<ogg_int64_t>(decoder.ogg_.size());
  offset += whence == SEEK_END ? size : whence == SEEK_CUR ? tell(source) : 0;
  if (offset < 0 || offset > size) return -1;
  decoder.offset_ = static_cast<std::size_t>(offset);
  return 0;
}

long VorbisDecoder::tell(void* source) {
  return static_cast<long>(static_cast<VorbisDecoder*>(source)->offset_);
}

}  // namespace fm
