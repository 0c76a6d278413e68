/*
 * Runs the packer on a tiny package written to a scratch folder and looks at the entries that come
 * out, or at the error that stops it. The helpers `po`, `svg` and `paint` write the sources,
 * `pack` lays a test's changes over a valid set, and `tile` and `samplingOf` read the baked
 * picture back. Within one test the folder and the packer's cache stay, so a second `pack` meets
 * what the first left.
 */
#include "tools/pack/packer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include "platform/render/decoder.h"
#include "tests/support/scratch_folder.h"

namespace fm::pack {
namespace {

using Files = std::map<std::string, std::string>;

// The entry with the empty msgid is the header that a gettext file begins with.
std::string po(const std::string& entries) {
  return "msgid \"\"\nmsgstr \"Language: xx\\n\"\n" + entries;
}

std::string svg(const std::string& content) {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 5">)" + content + "</svg>";
}

// The id lets another picture draw this one by reference, as `tile.svg` does with `paint.svg#all`.
std::string paint(const std::string& color) {
  return svg(R"(<rect id="all" width="10" height="5" fill=")" + color + "\"/>");
}

class PackerTest : public testing::Test {
 protected:
  // Packs a small valid package with `changes` laid over it.
  Files pack(Files changes = {}) {
    // `merge` takes over only names that `changes` lacks, so a test's own file wins over the
    // default. Since the defaults are written anew each time, a change from an earlier call is
    // undone unless it is passed again.
    changes.merge(
        Files{{"assets/languages.txt", "english german"},
              {"assets/kit/texts/english.po", po("")},
              {"assets/kit/texts/german.po", po("")},
              {"assets/kit/pieces/row.json", R"({"row": {"params": {"gap": null}, "children": [
            {"repeat": {"i": [1, 2]}, "name": "tile${i}", "x": "=i * gap", "picture": "tile"}]}})"},
              {"package/symbols/main.json",
               R"({"main": {"scale": 2, "use": "row", "with": {"gap": 7}}})"},
              {"package/pictures/tile.svg", svg(R"(<use href="paint.svg#all"/>)")},
              {"package/pictures/paint.svg", paint("red")},
              {"package/texts/english.po", po("msgid \"cost\"\nmsgstr \"Pay {0}\"\n")},
              {"package/texts/german.po", po("msgid \"cost\"\nmsgstr \"{0} zahlen\"\n")}});
    const Path root = folder.path();
    for (const auto& [name, content] : changes) writeFile(root / name, content);
    return Packer({root / "package", root / "assets", root / "cache"}).entries();
  }
  // How finely the colour of a baked JPEG is sampled.
  static int samplingOf(const std::string& jpeg) {
    const std::unique_ptr<void, int (*)(tjhandle)> decoder(tjInitDecompress(), tjDestroy);
    int width = 0;
    int height = 0;
    // Begins at -1, which is neither of the samplings compared, so that an unreadable header can't
    // pass for one.
    int sampling = -1;
    int colours = 0;
    tjDecompressHeader3(decoder.get(), reinterpret_cast<const unsigned char*>(jpeg.data()),
                        jpeg.size(), &width, &height, &sampling, &colours);
    return sampling;
  }
  static Bitmap tile(const Files& entries) {
    // The baked picture is found by its folder, as its full name is not known here. The package
    // must hold one: otherwise `lower_bound` would give the next entry, such as a symbol.
    return decodePicture(entries.lower_bound("pictures/")->second, {1, 1}).value();
  }

  ScratchFolder folder;
};

TEST_F(PackerTest, ExpandsPiecesAndBakesAtTheScaleShown) {
  const Files entries = pack();
  // The packed file holds the content of `main` directly, with the row put in its place and the
  // repeat written out.
  const Json second = Json::parse(entries.at("symbols/main.json"))["children"][1];
  EXPECT_EQ(second["name"], "tile2");
  // `=i * gap` with i = 2 and the gap of 7 that `with` passes in.
  EXPECT_EQ(second["x"], 14);
  EXPECT_EQ(tile(entries).width, 48);
  // Pixels are 0xAARRGGBB, so this is opaque red.
  EXPECT_EQ(tile(entries).pixels[0], 0xffff0000);
  EXPECT_EQ(tile(pack({{"package/pictures/paint.svg", paint("blue")}})).pixels[0], 0xff0000ff)
      << "a change in a file that the picture refers to must bake it anew";
}

TEST_F(PackerTest, ALargePictureKeepsItsAlphaAndAnOpaqueOneHalvesItsColour) {
  for (const bool opaque : {true, false}) {
    // At scale 30 the picture is shown 300 by 150. The white covers all of it or just the left
    // half, so the last pixel, at the bottom right, tells whether the alpha was kept.
    const Files entries = pack(
        {{"package/symbols/main.json", R"({"main": {"picture": "tile", "scale": 30}})"},
         {"package/pictures/tile.svg", svg(std::string("<rect fill='white' height='100%' width='") +
                                           (opaque ? "100%'/>" : "50%'/>"))}});
    const Bitmap bitmap = tile(entries);
    EXPECT_TRUE(entries.lower_bound("pictures/")->first.ends_with(".jpg"));
    EXPECT_EQ(bitmap.pixels.front(), 0xffffffff);
    EXPECT_EQ(bitmap.pixels.back(), opaque ? 0xffffffff : 0);
    // The packer marks the symbol only if its picture has no transparent part.
    EXPECT_EQ(Json::parse(entries.at("symbols/main.json")).contains("opaque"), opaque);
    // Colour at half the resolution would bleed past the edge of the alpha.
    EXPECT_EQ(samplingOf(entries.lower_bound("pictures/")->second),
              opaque ? TJSAMP_420 : TJSAMP_444);
  }
}

// Each row spoils one file of the valid package. A parameter given as null, like the row's `gap`,
// must be passed by the user of the piece, and a translation must keep the placeholders of the
// text, here {0}.
TEST_F(PackerTest, AFaultStopsItWithFileAndReason) {
  const std::tuple<const char*, std::string, const char*> cases[] = {
      {"symbols/main.json", "{", "parse error"},
      {"symbols/main.json", R"({"main": {"colour": 1}})", "unknown key \"colour\""},
      {"symbols/main.json", R"({"main": {"use": "row"}})", "gap is required"},
      {"symbols/main.json", R"({"main": {"use": "main"}})", "uses itself"},
      {"symbols/main.json", R"({"main": {"picture": "none"}})", "no picture"},
      {"symbols/main.json", R"({"main": {"text": "none", "w": 9, "h": 9}})", "no text for none"},
      {"pictures/tile.svg", svg("<g>"), "rsvg-convert failed"},
      {"texts/german.po", po(""), "no text for cost"},
      {"texts/german.po", po("msgid \"cost\"\nmsgstr \"zahlen\"\n"), "lacks {0}"}};
  for (const auto& [file, content, reason] : cases) {
    const Files change{{"package/" + std::string(file), content}};
    // Fails as well if nothing is thrown. The message has to name both the file and the reason, so
    // that the fault can be found from it alone.
    EXPECT_THAT([&] { pack(change); }, testing::ThrowsMessage<SourceError>(testing::AllOf(
                                           testing::HasSubstr(file), testing::HasSubstr(reason))));
  }
}

}  // namespace
}  // namespace fm::pack
