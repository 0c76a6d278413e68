#include "tools/fuzz/package_readers.h"

#include <zip.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/desktop/stream_mixer.h"
#include "platform/desktop/vorbis_decoder.h"
#include "platform/package/package_file.h"
#include "platform/render/decoder.h"
#include "tools/fuzz/shaped_media.h"

namespace fm::fuzz {
namespace {

void require(bool holds, const char* promise) {
  if (!holds) throw std::logic_error(promise);
}

// The names of the entries, as the zip library itself lists them: the archive cannot list them.
std::vector<std::string> entryNames(const std::string& bytes) {
  constexpr zip_int64_t kMostListed = 64;
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
  const std::unique_ptr<zip_t, void (*)(zip_t*)> zip(
      zip_open_from_source(source, ZIP_RDONLY, nullptr), zip_discard);
  if (!zip) {
    zip_source_free(source);
    return {};
  }
  std::vector<std::string> names;
  for (zip_int64_t index = 0; index < std::min(zip_get_num_entries(zip.get(), 0), kMostListed);
       ++index) {
    if (const char* name = zip_get_name(zip.get(), index, 0)) names.emplace_back(name);
  }
  return names;
}

}  // namespace

void packageZip(const std::string& bytes) {
  const PackagePtr package = openVerifiedZip("FM_2", bytes);
  if (!package) return;
  for (const std::string& name : entryNames(bytes)) {
    require(package->archive().has(name), "a listed entry is there");
    const auto content = package->archive().read(name);
    require(!content || content->size() <= kLargestPackage, "an entry fits in a package");
  }
}

void picture(const std::string& shaping) {
  const std::string bytes = shapedPicture(shaping);
  // At its own size, and shrunk far enough that a JPEG is both decoded smaller and stretched.
  for (const Point scale : {Point{1, 1}, Point{0.3, 0.4}}) {
    const std::optional<Bitmap> bitmap = decodePicture(bytes, scale);
    if (!bitmap) continue;
    require(bitmap->width > 0 && bitmap->height > 0 &&
                bitmap->pixels.size() == 1ULL * bitmap->width * bitmap->height,
            "a bitmap holds its pixels");
    require(bitmap->opaque == isOpaquePicture(bytes), "a picture is opaque as its file says");
    for (const std::uint32_t pixel : bitmap->pixels) {
      const std::uint32_t alpha = pixel >> 24;
      require((pixel >> 16 & 255) <= alpha && (pixel >> 8 & 255) <= alpha && (pixel & 255) <= alpha,
              "colours are multiplied by their alpha");
    }
  }
}

void sound(const std::string& shaping) {
  const std::string bytes = shapedSound(shaping);
  // A minute of sound at the highest rate: a file that runs on is played no further in a run.
  constexpr std::size_t kChunk = 4096;
  constexpr std::size_t kMostFrames = 48000 * 60;
  // At the mixer's rate, so that a file of another rate is resampled too.
  VorbisDecoder decoder(bytes, StreamMixer::kSampleRate);
  if (!decoder.open()) return;
  decoder.length();
  std::vector<float> samples;
  for (std::size_t frames = 0; frames < kMostFrames;) {
    samples.clear();
    const std::size_t decoded = decoder.decode(samples, kChunk);
    require(decoded <= kChunk && samples.size() == 2 * decoded, "a chunk is whole stereo frames");
    if (decoded == 0) break;
    frames += decoded;
  }
  if (decoder.rewind()) decoder.decode(samples, kChunk);
}

}  // namespace fm::fuzz
