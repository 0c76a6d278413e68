#include "platform/desktop/stream_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/core.h"
#include "platform/desktop/file_storage.h"
#include "platform/desktop/folders.h"
#include "tests/support/memory_package.h"

namespace fm {
namespace {

class StreamMixerTest : public testing::Test {
 protected:
  static constexpr char kClick[] = "sounds/arrowsnd.ogg";

  // The next three seconds, asked for in pieces as a device would.
  std::vector<float> listen() {
    constexpr std::size_t kPiece = 2 * 441;
    std::vector<float> samples(300 * kPiece);
    for (std::size_t at = 0; at < samples.size(); at += kPiece) mixer.mix({&samples[at], kPiece});
    return samples;
  }

  static std::size_t soundingLength(const std::vector<float>& samples) {
    return samples.rend() - std::find_if(samples.rbegin(), samples.rend(), std::identity{});
  }

  PackagePtr app = bundledPackage(FileStorage(bundleFolder()), BuildSettings(), "app");
  StreamMixer mixer;
};

TEST_F(StreamMixerTest, ALoopGoesOnWithTheVeryNextSample) {
  mixer.play(app, kClick, Repeat::Once, 1);
  const std::vector<float> once = listen();
  const std::size_t length = soundingLength(once);
  ASSERT_GT(length, 0U);
  ASSERT_LT(length, once.size() / 3);

  mixer.play(app, kClick, Repeat::Looped, 1);
  const std::vector<float> looped = listen();
  for (std::size_t i = 0; i < looped.size(); ++i) ASSERT_EQ(looped[i], once[i % length]) << i;
}

TEST_F(StreamMixerTest, ChannelsHaveTheirOwnVolumeAndEnd) {
  mixer.play(app, kClick, Repeat::Once, 1);
  const float full = std::ranges::max(listen());

  mixer.setVolume(mixer.play(app, kClick, Repeat::Once, 1), 0.25);
  mixer.play(app, kClick, Repeat::Once, 0.25);
  mixer.stop(mixer.play(app, kClick, Repeat::Looped, 1));
  EXPECT_FLOAT_EQ(std::ranges::max(listen()), full / 2);

  mixer.play(app, "sounds/bgSnd.ogg", Repeat::Looped, 1);
  mixer.stopAll();
  mixer.play(memoryPackage({{kClick, "OggS, but no more"}}), kClick, Repeat::Looped, 1);
  EXPECT_EQ(soundingLength(listen()), 0U);
}

}  // namespace
}  // namespace fm
