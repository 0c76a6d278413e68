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

  // A package of `count` sounds, each a copy of the click.
  PackagePtr clicks(int count) const {
    PackageFiles files;
    const std::string click = app->archive().read(kClick).value();
    for (int i = 0; i < count; ++i) files["sounds/" + std::to_string(i) + ".ogg"] = click;
    return memoryPackage(files);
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

// A file that breaks off, as a download or a package may, is no fault of the device's: it neither
// hangs the mixer nor plays for ever.
TEST_F(StreamMixerTest, ASoundCutShortEnds) {
  for (const char* entry : {kClick, "sounds/bgSnd.ogg"}) {
    const std::string whole = app->archive().read(entry).value();
    const PackagePtr cut = memoryPackage({{entry, whole.substr(0, whole.size() / 3)}});
    mixer.play(cut, entry, Repeat::Looped, 1);
    listen();
    mixer.stopAll();
    mixer.play(cut, entry, Repeat::Once, 1);
    // A third of the longest tune lasts under half a minute.
    for (int seconds = 0; seconds < 30; seconds += 3) listen();
    EXPECT_EQ(soundingLength(listen()), 0U) << entry;
  }
}

TEST_F(StreamMixerTest, ManyPlayingsOfASoundShareItsDataAndKeepFewVoices) {
  // A short sound is decoded whole, a long one decoded as it plays.
  std::vector<float> moment(2 * 441);
  for (const char* entry : {kClick, "sounds/bgSnd.ogg"}) {
    mixer.play(app, entry, Repeat::Once, 1);
    mixer.mix(moment);
    const StreamMixer::Load one = mixer.load();
    for (int i = 0; i < 10000; ++i) mixer.play(app, entry, Repeat::Once, 1);
    mixer.mix(moment);
    const StreamMixer::Load many = mixer.load();
    EXPECT_EQ(many.voices, StreamMixer::kVoicesOfOneSound) << entry;
    EXPECT_LE(many.bytes, one.bytes * StreamMixer::kVoicesOfOneSound) << entry;
    mixer.stopAll();
  }
}

TEST_F(StreamMixerTest, ANewVoiceOverTheCapTakesThePlaceOfTheOldest) {
  mixer.play(app, kClick, Repeat::Once, 1);
  for (std::size_t i = 0; i < StreamMixer::kVoicesOfOneSound; ++i) {
    mixer.play(app, kClick, Repeat::Once, 0);
  }
  EXPECT_EQ(std::ranges::max(listen()), 0.0F);

  // Over the cap of all voices, those that play once give way before the music.
  mixer.play(app, "sounds/bgSnd.ogg", Repeat::Looped, 1);
  const PackagePtr others = clicks(StreamMixer::kVoices);
  for (std::size_t i = 0; i < StreamMixer::kVoices; ++i) {
    mixer.play(others, "sounds/" + std::to_string(i) + ".ogg", Repeat::Once, 1);
  }
  EXPECT_EQ(mixer.load().voices, StreamMixer::kVoices);
  listen();
  EXPECT_EQ(mixer.load().voices, 1U);
}

}  // namespace
}  // namespace fm
