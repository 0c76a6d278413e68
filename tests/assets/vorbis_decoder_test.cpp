#include "platform/desktop/vorbis_decoder.h"

#include <gtest/gtest.h>

#include "core/core.h"
#include "platform/desktop/file_storage.h"
#include "platform/desktop/folders.h"
#include "tools/fuzz/ogg_pages.h"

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

std::string soundOf(const std::string& package, const std::string& name) {
  return bundledPackage(FileStorage(bundleFolder()), BuildSettings(), package)
      ->archive()
      .read("sounds/" + name + ".ogg")
      .value();
}

// `ogg` with `bytes` at `at` of one of its pages, sealed again.
std::string changed(const std::string& ogg, std::size_t page, std::size_t at,
                    std::string_view bytes) {
  std::string whole;
  std::vector<std::string> pages = fuzz::oggPages(ogg);
  pages[page].replace(at, bytes.size(), bytes);
  for (const std::string& each : pages) whole += fuzz::sealedOggPage(each);
  return whole;
}

TEST(VorbisDecoder, OpensOnlyOneStreamOfOneOrTwoChannelsAtARateItCanPlay) {
  const std::string ogg = soundOf("GlimUI", "slide_1");
  const std::size_t identity = fuzz::oggDataOf(fuzz::oggPages(ogg)[0]);
  std::string chained;
  for (const std::string& page : fuzz::oggPages(ogg)) {
    chained += fuzz::sealedOggPage(std::string(page).replace(14, 4, "next"));
  }
  const struct {
    const char* what;
    std::string ogg;
    bool open;
  } cases[] = {
      {"a sound", ogg, true},
      {"six channels", changed(ogg, 0, identity + 11, "\6"), false},
      {"255 channels", changed(ogg, 0, identity + 11, "\xff"), false},
      {"no channels", changed(ogg, 0, identity + 11, std::string(1, '\0')), false},
      {"at 1 Hz", changed(ogg, 0, identity + 12, std::string("\1\0\0\0", 4)), false},
      {"at 2 GHz", changed(ogg, 0, identity + 12, std::string("\0\0\0\x7f", 4)), false},
      {"at 96 kHz", changed(ogg, 0, identity + 12, std::string("\0\x77\1\0", 4)), true},
      // Each stream of a chained file has headers that the decoder reads as it opens the file.
      {"two streams one after the other", ogg + chained, false},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(VorbisDecoder(each.ogg, 44100).open(), each.open) << each.what;
  }
}

// Damage in its setup that the decoder finds as it begins; asked to go on, or to seek back to the
// start, it would divide by zero.
TEST(VorbisDecoder, GoesNoFurtherThanTheFirstDamage) {
  const std::string ogg = changed(soundOf("GlimUI", "slide_1"), 1, 1703 - 58, "\xe2\x5a\x6f\xad");
  VorbisDecoder decoder(ogg, 44100);
  ASSERT_TRUE(decoder.open());
  std::vector<float> samples;
  for (int piece = 0; piece < 4; ++piece) decoder.decode(samples, 1000);
  EXPECT_FALSE(decoder.rewind());
  EXPECT_EQ(decoder.decode(samples, 1000), 0U);
}

}  // namespace
}  // namespace fm
