// Walks every frame of every symbol in every package that the build makes, in every language.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/build_settings.h"
#include "core/language.h"
#include "platform/desktop/file_storage.h"
#include "platform/desktop/folders.h"
#include "platform/formats/json.h"
#include "platform/package/package_file.h"
#include "platform/render/typesetter.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

constexpr double kLeastTouchArea = 48;
// Forgives rounding: a side of 47.96 passes, as 47.96 + 0.05 is above 48.
constexpr double kSlack = 0.05;

// One node as met on the walk. The references hold only while the package is open, so a visitor
// must copy what it wants to keep.
struct Place {
  const Package& package;
  const SymbolNode& node;
  std::string path;
  // Product of the resting scales from the symbol's root down to this node: 0.5 above 0.8 gives
  // 0.4.
  double scale;
};
using Visitor = std::function<void(const Place&)>;

// Where its animation leaves the node, or has it largest: there a player reads and taps it.
double restingScale(const SymbolNode& node) {
  // Only the vertical scale is looked at. Keys 0, 1.2, 1 end at 1 and give 1; keys 0, 1.1, 0 end
  // below 1 and give the largest, 1.1.
  for (const Track& track : node.tracks) {
    if (track.property != &Placement::scaleY) continue;
    const double last = track.keys.back().value;
    return last >= 1 ? last : std::ranges::max(track.keys, {}, &Track::Key::value).value;
  }
  return std::abs(node.placement.scaleY);
}

void walk(const Place& place, const Visitor& visit) {
  // The parent is visited before its children, and the touch-area test relies on that order.
  visit(place);
  const auto* clip = std::get_if<ClipArt>(&place.node.art);
  if (!clip) return;
  for (const SymbolNode& child : clip->children) {
    walk({place.package, child, place.path + (child.name.empty() ? "" : '.' + child.name),
          place.scale * restingScale(child)},
         visit);
  }
}

std::vector<PackagePtr> builtPackages() {
  std::map<std::string, PackagePtr> packages;
  const fs::path build = fs::path(bundleFolder()).parent_path();
  for (const char* folder : {"packages", "site"}) {
    for (const fs::path& file : fs::recursive_directory_iterator(build / folder)) {
      if (file.extension() != ".pak") continue;
      const std::string bytes =
          FileStorage(file.parent_path()).read(file.filename().string()).value();
      // Keyed by file stem, so a package in both folders is kept once, with the later one, from
      // `site`, replacing the other. The map also fixes the order by name.
      packages[file.stem()] = openPackage(file.stem(), bytes, BuildSettings().packagePublicKey);
    }
  }
  std::vector<PackagePtr> list;
  list.reserve(packages.size());
  for (const auto& [name, package] : packages) list.push_back(package);
  return list;
}

void walkEverything(const Visitor& visit) {
  for (const PackagePtr& package : builtPackages()) {
    // A failed ASSERT leaves only the function it stands in, so this ends the walk but not the
    // calling test.
    ASSERT_TRUE(package);
    const ArrayPtr symbols = decodeJson(package->archive().read("index.json").value())->array();
    for (const Value& name : symbols->items) {
      const SymbolNode& root = *package->symbol(name.toText());
      walk({*package, root, package->name() + '/' + name.toText(), restingScale(root)}, visit);
    }
  }
}

TEST(Layout, EveryTouchAreaIsLargeEnough) {
  const std::function<void(const SymbolNode&, std::set<const SymbolNode*>&)> markBelow =
      [&](const SymbolNode& node, std::set<const SymbolNode*>& marked) {
        if (const auto* clip = std::get_if<ClipArt>(&node.art)) {
          // Marks go all the way down, as a clip that shuts out its children shuts out theirs too.
          for (const SymbolNode& child : clip->children)
            markBelow(**marked.insert(&child).first, marked);
        }
      };
  std::set<const SymbolNode*> untouchable;
  int checked = 0;
  walkEverything([&](const Place& place) {
    const auto* clip = std::get_if<ClipArt>(&place.node.art);
    // A marked node was already shut off by a clip above it. Marks are addresses, which stay valid
    // as the packages remain open for the whole walk.
    if (!clip || untouchable.erase(&place.node) > 0) return;
    if (!place.node.childrenTakeInput) markBelow(place.node, untouchable);
    if (!place.node.takesInput || !(clip->button || clip->hit)) return;
    // The inventory's track lies along the screen's edge; its two arrows do the same at full size.
    if (place.node.name == "mcTrack") return;
    ++checked;
    ASSERT_TRUE(clip->hit) << place.path << " is a button without a touch area";
    // The shorter side counts: a 60 by 100 area at scale 0.8 gives 48 and just passes.
    EXPECT_GE(std::min(clip->hit->width, clip->hit->height) * place.scale + kSlack, kLeastTouchArea)
        << place.path;
  });
  // Keeps the test from passing on a walk that found next to nothing.
  EXPECT_GT(checked, 100);
}

// The widest letters of each script of the game's languages. The profile takes any of them as
// often as its field allows.
constexpr std::string_view kWidestLetters[] = {"W", "M", "Ш",  "Ж",  "Ω",  "Ψ",  "ش", "م",
                                               "ञ", "ङ", "龍", "饕", "ム", "뷁", "Ẫ", "Ữ"};
// Every text that shows the player's name.
constexpr std::string_view kNameTexts[] = {"TITLE_panel/title_screen.profile_mc.name_txt",
                                           "TITLE_panel/profile_mc1._txt"};

// A name is set in the language that is chosen, whatever its own script.
std::vector<std::string> languageTags(const Package& package) {
  std::vector<std::string> tags;
  // The first entry of LanguageArray is skipped, as in the suite's instantiation at the end.
  for (const auto* language = LanguageArray.begin() + 1; language != LanguageArray.end();
       ++language) {
    const auto table = package.archive().read("texts/" + std::string(*language) + ".json");
    tags.push_back(decodeJson(table.value())->record()->get("tag").toText());
  }
  return tags;
}

TEST(Layout, EveryNameThatTheProfileTakesFitsWhereverItIsShown) {
  int longest = 0;
  std::vector<std::string> tags;
  std::vector<std::pair<std::string, TextArt>> shown;
  walkEverything([&](const Place& place) {
    const auto* art = std::get_if<TextArt>(&place.node.art);
    if (!art) return;
    // The limit is the longest of the editable fields met, not one read from the profile alone.
    if (art->editable) longest = std::max(longest, art->maxLength);
    if (std::ranges::find(kNameTexts, place.path) == std::end(kNameTexts)) return;
    // The art is copied, since the packages need not stay open after the walk.
    shown.emplace_back(place.path, *art);
    tags = languageTags(place.package);
  });
  // A renamed or moved element would otherwise drop out of the test unseen.
  ASSERT_EQ(shown.size(), std::size(kNameTexts));
  ASSERT_GT(longest, 0);

  Typesetter typesetter;
  for (const auto& [path, art] : shown) {
    for (const std::string_view letter : kWidestLetters) {
      std::string name;
      // Each entry is a whole UTF-8 letter, so a limit of 10 gives ten letters however many bytes
      // they take.
      for (int n = 0; n < longest; ++n) name += letter;
      for (const std::string& tag : tags) {
        const TextFit fit = typesetter.measure({name, tag, art.style}, art.rect);
        EXPECT_TRUE(fit.fits && fit.missingGlyphs == 0) << path << " \"" << name << "\" in " << tag;
      }
    }
  }
}

class TextsIn : public testing::TestWithParam<std::string_view> {
 protected:
  const std::string language{GetParam()};
  Typesetter typesetter;
};

TEST_P(TextsIn, FitTheirBoxesAtAReadableSize) {
  // A set, so that the same fault met in several places is reported once.
  std::set<std::string> faults;
  walkEverything([&](const Place& place) {
    const auto* art = std::get_if<TextArt>(&place.node.art);
    if (!art) return;
    // A text without a key is the same in each language.
    Translation shown =
        art->key.empty() ? Translation{art->value} : place.package.text(language, art->key).value();
    // "+{0}" is measured as "+60"; only the first placeholder is filled.
    if (const auto at = shown.text.find("{0}"); at != std::string::npos)
      shown.text.replace(at, 3, "60");
    const TextFit fit = typesetter.measure({shown.text, shown.languageTag, art->style}, art->rect);
    // The size that counts is the fitted one times the node's scale: 20 at scale 0.5 is read as
    // 10.
    if (fit.fits && fit.missingGlyphs == 0 &&
        fit.size * place.scale + kSlack >= TextStyle::kLeastSize) {
      return;
    }
    faults.insert(place.package.name() + ' ' + (art->key.empty() ? place.path : art->key) + " \"" +
                  shown.text + "\" in " + Value(art->rect.width).toText() + 'x' +
                  Value(art->rect.height).toText() +
                  (fit.fits ? " is too small" : " does not fit"));
  });
  for (const std::string& fault : faults) ADD_FAILURE() << language << ": " << fault;
}

// Also those that only code shows.
TEST_P(TextsIn, AreAllThereWithAllTheirGlyphs) {
  for (const PackagePtr& package : builtPackages()) {
    const auto table = package->archive().read("texts/" + language + ".json");
    ASSERT_TRUE(table) << package->name();
    const RecordPtr json = decodeJson(*table)->record();
    for (const auto& [key, text] : json->get("texts").record()->entries) {
      const TextDraw draw{text.toText(), json->get("tag").toText()};
      // The box is made huge because only missing glyphs matter here, not the fit.
      EXPECT_EQ(typesetter.measure(draw, {0, 0, 9999, 9999}).missingGlyphs, 0) << key;
      // The mail goes into a link as it is, where these would cut it short.
      if (key.starts_with("mail.")) {
        EXPECT_EQ(draw.text.find_first_of("&#%"), std::string::npos) << key;
      }
    }
  }
}

// gtest allows only letters, digits and underscores in the generated names, so the entries used
// from LanguageArray must keep to them.
INSTANTIATE_TEST_SUITE_P(Language, TextsIn,
                         testing::ValuesIn(LanguageArray.begin() + 1, LanguageArray.end()),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace fm
