#include "platform/desktop/stream_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/core.h"
#include "platform/desktop/file_storage.h"
#include "platform/desktop/folders.h"
#include "platform/desktop/voice_decoding.h"
#include "platform/desktop/vorbis_decoder.h"
#include "tests/support/memory_package.h"

namespace fm {
namespace {

class StreamMixerTest : public testing::Test {
 protected:
  static constexpr char kClick[] = "sounds/arrowsnd.ogg";
  static constexpr char kTune[] = "sounds/bgSnd.ogg";

  std::string ogg(const std::string& entry) const { return app->archive().read(entry).value(); }

  // The next three seconds, asked for in pieces as a device would, each decoded ahead just before
  // it is mixed, as a decoder that keeps up would.
  std::vector<float> listen() {
    constexpr std::size_t kPiece = 2 * 441;
    std::vector<float> samples(300 * kPiece);
    for (std::size_t at = 0; at < samples.size(); at += kPiece) {
      mixer.decodeAhead(StreamMixer::kDecodedEachFrame);
      mixer.mix({&samples[at], kPiece});
    }
    return samples;
  }

  // Frames decoded, a frame's share at a time, until no voice wants more.
  std::size_t decodeAllAhead() {
    std::size_t decoded = 0;
    for (std::size_t frames = 1; frames > 0; decoded += frames) {
      frames = mixer.decodeAhead(StreamMixer::kDecodedEachFrame);
      EXPECT_LE(frames, StreamMixer::kDecodedEachFrame);
    }
    return decoded;
  }

  static std::size_t soundingLength(const std::vector<float>& samples) {
    return samples.rend() - std::find_if(samples.rbegin(), samples.rend(), std::identity{});
  }

  // A package of `count` sounds, each a copy of the app's `entry`.
  PackagePtr copiesOf(const std::string& entry, std::size_t count) const {
    PackageFiles files;
    const std::string bytes = app->archive().read(entry).value();
    for (std::size_t i = 0; i < count; ++i) files["sounds/" + std::to_string(i) + ".ogg"] = bytes;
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
  std::vector<float> moment(2 * 441);
  for (const char* entry : {kClick, "sounds/bgSnd.ogg"}) {
    mixer.play(app, entry, Repeat::Once, 1);
    mixer.decodeAhead(StreamMixer::kDecodedEachFrame);
    mixer.mix(moment);
    const StreamMixer::Load one = mixer.load();
    for (int i = 0; i < 10000; ++i) mixer.play(app, entry, Repeat::Once, 1);
    mixer.decodeAhead(StreamMixer::kDecodedEachFrame);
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
  const PackagePtr others = copiesOf(kClick, StreamMixer::kVoices);
  for (std::size_t i = 0; i < StreamMixer::kVoices; ++i) {
    mixer.play(others, "sounds/" + std::to_string(i) + ".ogg", Repeat::Once, 1);
  }
  EXPECT_EQ(mixer.load().voices, StreamMixer::kVoices);
  listen();
  EXPECT_EQ(mixer.load().voices, 1U);
}

// Each call decodes no more than it is given, and no voice is decoded further than a little
// ahead of the device.
TEST_F(StreamMixerTest, DecodingAheadIsBoundedInEachCallAndAhead) {
  const PackagePtr tunes = copiesOf(kTune, StreamMixer::kVoices);
  for (std::size_t i = 0; i < StreamMixer::kVoices; ++i) {
    mixer.play(tunes, "sounds/" + std::to_string(i) + ".ogg", Repeat::Once, 1);
  }
  std::size_t decoded = 0;
  for (const std::size_t most : {std::size_t{1}, std::size_t{100}, StreamMixer::kPieceFrames}) {
    EXPECT_EQ(mixer.decodeAhead(most), most);
    decoded += most;
  }
  decoded += decodeAllAhead();
  EXPECT_GE(decoded, StreamMixer::kVoices * StreamMixer::kAheadFrames);
  EXPECT_LT(decoded,
            StreamMixer::kVoices * (StreamMixer::kAheadFrames + StreamMixer::kPieceFrames));

  // What the device takes is decoded again, and no more.
  constexpr std::size_t kTaken = 5000;
  std::vector<float> taken(2 * kTaken);
  mixer.mix(taken);
  decoded = decodeAllAhead();
  EXPECT_GE(decoded, StreamMixer::kVoices * kTaken);
  EXPECT_LE(decoded, StreamMixer::kVoices * (kTaken + StreamMixer::kPieceFrames));
}

// Fifteen voices started in every frame, decoded on the frames' own thread as far as a frame's
// share goes: the music beside them plays on as it would alone, from its first sample.
TEST_F(StreamMixerTest, TheMusicNeitherWaitsNorBreaksForVoicesStartedInEveryFrame) {
  constexpr std::size_t kFrame = StreamMixer::kSampleRate / 24;
  constexpr int kFrames = 48;
  const std::string ogg = app->archive().read(kTune).value();
  VorbisDecoder alone(ogg, StreamMixer::kSampleRate);
  std::vector<float> expected;
  alone.decode(expected, kFrames * kFrame);
  for (float& sample : expected) sample = std::clamp(sample, -1.0F, 1.0F);

  const PackagePtr others = copiesOf(kTune, 15 * kFrames);
  mixer.play(app, kTune, Repeat::Looped, 1);
  std::vector<float> heard(expected.size());
  for (int frame = 0; frame < kFrames; ++frame) {
    for (int voice = 0; voice < 15; ++voice) {
      mixer.play(others, "sounds/" + std::to_string(15 * frame + voice) + ".ogg", Repeat::Once, 0);
    }
    mixer.decodeAhead(StreamMixer::kDecodedEachFrame);
    mixer.mix({&heard[2 * kFrame * frame], 2 * kFrame});
  }
  for (std::size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], expected[i]) << i;
}

// On the window's thread for it, a voice is heard as soon as the device asks.
TEST_F(StreamMixerTest, TheDecodingThreadKeepsAVoiceAhead) {
  const VoiceDecoding decoding(mixer);
  const PackagePtr tunes = copiesOf(kTune, 1);
  std::vector<float> moment(2 * 441);
  mixer.play(tunes, "sounds/0.ogg", Repeat::Looped, 1);
  // However slowly the thread is given its turns.
  const std::size_t ahead = ogg(kTune).size() + 2 * sizeof(float) * StreamMixer::kAheadFrames;
  for (int tries = 0; tries < 10'000 && mixer.load().bytes < ahead; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  mixer.mix(moment);
  EXPECT_GT(std::ranges::max(moment), 0.0F);
}

// A package whose voices are at their bound starts no more of them, with one error, until some
// have ended; others play on.
TEST_F(StreamMixerTest, APackagePlaysABoundedNumberOfVoices) {
  Journal journal;
  std::vector<std::string> errors;
  const Owner owner;
  journal.noted.connect(owner, [&](const JournalEntry& entry) { errors.push_back(entry.name); });
  Library library;
  library.load(app);
  const WorkMeter meter;
  Audio audio(mixer, library, journal, meter);
  const PackagePtr clicks = copiesOf(kClick, 3 * Audio::kVoicesOfAPackage);
  std::size_t started = 0;
  for (std::size_t i = 0; i < 3 * Audio::kVoicesOfAPackage; ++i) {
    started += audio.play(clicks, std::to_string(i)) != 0 ? 1 : 0;
  }
  EXPECT_EQ(started, Audio::kVoicesOfAPackage);
  EXPECT_EQ(clicks->load().voices, Audio::kVoicesOfAPackage);
  EXPECT_TRUE(clicks->load().overran);
  EXPECT_EQ(std::ranges::count_if(errors,
                                  [](const std::string& error) {
                                    return error.find("at once") != std::string::npos;
                                  }),
            1);
  EXPECT_NE(audio.play("arrowsnd"), 0U);

  listen();
  EXPECT_NE(audio.play(clicks, "0"), 0U);
  EXPECT_EQ(clicks->load().voices, 1U);
}

}  // namespace
}  // namespace fm
