#pragma once

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace fm {

// Decodes an Ogg Vorbis file held in memory, which must outlive it, into stereo frames at `rate`.
// A file of another rate is resampled, which lets a quiet tune be kept at a rate that is cheaper to
// decode.
class VorbisDecoder {
 public:
  VorbisDecoder(std::string_view ogg, int rate);
  ~VorbisDecoder();
  VorbisDecoder(const VorbisDecoder&) = delete;
  VorbisDecoder& operator=(const VorbisDecoder&) = delete;

  bool open() const { return open_; }
  // In frames at `rate`; negative when the file does not say.
  long long length();
  // Appends at most `frames` frames, left and right by turns; a mono file gives both sides. Returns
  // the frames appended, 0 at the end or from the first damage on.
  std::size_t decode(std::vector<float>& samples, std::size_t frames);
  // Back to the first frame; false when the file cannot go there or was found damaged.
  bool rewind();

 private:
  // Appends at most `frames` frames of the file as it is.
  std::size_t decodeAsStored(std::vector<float>& samples, std::size_t frames);
  std::size_t resample(std::vector<float>& samples, std::size_t frames);

  static std::size_t read(void* to, std::size_t size, std::size_t count, void* source);
  static int seek(void* source, ogg_int64_t offset, int whence);
  static long tell(void* source);

  std::string_view ogg_;
  std::size_t offset_ = 0;
  OggVorbis_File file_{};
  bool open_ = false;
  bool spent_ = false;         // by damage, which ends the sound for good
  double step_ = 1;            // frames of the file a frame at `rate`
  std::vector<float> stored_;  // frames of the file, from the one before `position_` on
  double position_ = 0;        // of the next frame to make, in frames of `stored_`
};

}  // namespace fm
