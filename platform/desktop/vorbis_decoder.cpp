#include "platform/desktop/vorbis_decoder.h"

#include <algorithm>
#include <climits>

namespace fm {
namespace {

// Frames of the file read at a time while resampling.
constexpr std::size_t kStoredFrames = 4096;
// What a sound of the game may be: stereo or mono, at a rate between a telephone's and a studio's.
// Each channel is decoded in full, and a rate far from the mixer's would be resampled at great
// cost or to nothing.
constexpr int kMostChannels = 2;
constexpr long kLowestRate = 8000;
constexpr long kHighestRate = 96000;

// The logical streams that begin in `ogg`, each with a page marked as its first. The decoder reads
// the headers of every stream of a chained file as it opens it, which for thousands of tiny
// streams takes a good part of a second.
std::size_t streamsIn(std::string_view ogg) {
  constexpr std::size_t kHeader = 27;  // up to the count of segments
  constexpr unsigned char kFirstPage = 2;
  const auto byte = [ogg](std::size_t at) { return static_cast<unsigned char>(ogg[at]); };
  std::size_t streams = 0;
  for (std::size_t page = ogg.find("OggS");
       page != std::string_view::npos && page + kHeader <= ogg.size();) {
    const std::size_t segments = byte(page + kHeader - 1);
    if (page + kHeader + segments > ogg.size()) break;
    std::size_t length = kHeader + segments;
    for (std::size_t segment = 0; segment < segments; ++segment) {
      length += byte(page + kHeader + segment);
    }
    if ((byte(page + 5) & kFirstPage) != 0) ++streams;
    // The next page, or where the file picks up again after a damaged one.
    page = ogg.find("OggS", page + length);
  }
  return streams;
}

bool playable(const vorbis_info& info) {
  return info.channels >= 1 && info.channels <= kMostChannels && info.rate >= kLowestRate &&
         info.rate <= kHighestRate;
}

}  // namespace

VorbisDecoder::VorbisDecoder(std::string_view ogg, int rate) : ogg_(ogg) {
  if (streamsIn(ogg) != 1) return;
  open_ = ov_open_callbacks(this, &file_, nullptr, 0, {read, seek, nullptr, tell}) == 0;
  if (open_ && !playable(*ov_info(&file_, -1))) {
    ov_clear(&file_);
    open_ = false;
  }
  if (open_) step_ = static_cast<double>(ov_info(&file_, -1)->rate) / rate;
}

VorbisDecoder::~VorbisDecoder() {
  if (open_) ov_clear(&file_);
}

long long VorbisDecoder::length() {
  const long long stored = open_ ? ov_pcm_total(&file_, -1) : -1;
  return stored < 0 ? stored : static_cast<long long>(static_cast<double>(stored) / step_);
}

std::size_t VorbisDecoder::decode(std::vector<float>& samples, std::size_t frames) {
  return step_ == 1 ? decodeAsStored(samples, frames) : resample(samples, frames);
}

std::size_t VorbisDecoder::decodeAsStored(std::vector<float>& samples, std::size_t frames) {
  std::size_t decoded = 0;
  while (open_ && !spent_ && decoded < frames) {
    float** channels = nullptr;
    const auto wanted = static_cast<int>(std::min<std::size_t>(frames - decoded, INT_MAX));
    const long count = ov_read_float(&file_, &channels, wanted, nullptr);
    // The decoder is left in a state that it may divide by zero in if it is asked to go on after
    // damage, whether reading or seeking.
    if (count < 0) spent_ = true;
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

// Each frame is drawn straight between the two frames of the file on either side of it: for a file
// at half the rate, the little that this leaves above its highest notes is far too quiet to hear.
std::size_t VorbisDecoder::resample(std::vector<float>& samples, std::size_t frames) {
  const std::size_t start = samples.size();
  samples.resize(start + 2 * frames);
  float* out = samples.data() + start;
  std::size_t made = 0;
  while (made < frames) {
    const std::size_t storedFrames = stored_.size() / 2;
    auto at = static_cast<std::size_t>(position_);
    for (; made < frames && at + 1 < storedFrames; at = static_cast<std::size_t>(position_)) {
      const float* before = &stored_[2 * at];
      const auto part = static_cast<float>(position_ - static_cast<double>(at));
      *out++ = before[0] + (before[2] - before[0]) * part;
      *out++ = before[1] + (before[3] - before[1]) * part;
      position_ += step_;
      ++made;
    }
    if (made == frames) break;
    // Keeps the frame before the next one to make, and reads on from there.
    const std::size_t passed = std::min(at, storedFrames);
    stored_.erase(stored_.begin(), stored_.begin() + static_cast<std::ptrdiff_t>(2 * passed));
    position_ -= static_cast<double>(passed);
    if (decodeAsStored(stored_, kStoredFrames) == 0) break;
  }
  samples.resize(start + 2 * made);
  return made;
}

bool VorbisDecoder::rewind() {
  stored_.clear();
  position_ = 0;
  return open_ && !spent_ && ov_pcm_seek(&file_, 0) == 0;
}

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
