#include "platform/desktop/vorbis_decoder.h"

#include <gtest/gtest.h>

#include "core/core.h"
#include "platform/desktop/file_storage.h"
#include "platform/desktop/folders.h"

namespace fm {
namespace {

// The whole file at `rate`, asked for in pieces that do not line up with its own blocks.
std::vector<float> decodeAll(VorbisDecoder& decoder) {
  std::vector<float> samples;
  while (decoder.decode(samples, 1000) > 0) {
  }
  return samples;
}

TEST(VorbisDecoder, ResamplesATuneKeptAtHalfTheRateFrameByFrameAndFromTheStartAgain) {
  const PackagePtr app = bundledPackage(FileStorage(bundleFolder()), BuildSettings(), "app");
  const std::string ogg = app->archive().read("sounds/bgSnd.ogg").value();
  VorbisDecoder stored(ogg, 22050);
  VorbisDecoder played(ogg, 44100);
  ASSERT_EQ(stored.length(), played.length() / 2) << "the menu tune is kept at half the rate";
  const std::vector<float> frames = decodeAll(stored);
  std::vector<float> twice = decodeAll(played);
  ASSERT_EQ(frames.size(), 2 * static_cast<std::size_t>(stored.length()));
  // Each frame of the file, and a frame halfway to the next, up to the last, which has no next.
  ASSERT_EQ(twice.size(), 2 * frames.size() - 4);
  for (std::size_t at = 0; at + 2 < frames.size(); at += 2) {
    for (const std::size_t side : {0, 1}) {
      ASSERT_EQ(twice[2 * at + side], frames[at + side]) << at;
      ASSERT_NEAR(twice[2 * at + 2 + side], (frames[at + side] + frames[at + 2 + side]) / 2, 1e-6)
          << at;
    }
  }
  ASSERT_TRUE(played.rewind());
  EXPECT_EQ(decodeAll(played), twice);
}

}  // namespace
}  // namespace fm
