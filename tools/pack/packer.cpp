/*
 * Builds the archive's entries in stages that depend on each other. Resolving the symbols orders
 * their pictures and gathers their text keys, so it comes before addTexts() and the baking. Only
 * after baking can the results be read into entries_, where markOpaque() looks at them before the
 * symbols are written out. baked_ links the two halves: it maps each entry to the name under which
 * the bakery keeps its content.
 */
#include "tools/pack/packer.h"

#include <cmath>
#include <sstream>

#include "platform/package/symbol.h"
#include "platform/render/decoder.h"
#include "tools/pack/po_file.h"

namespace fm::pack {
namespace {

// Makes a misspelt key an error. It has to see a node before resolvePicture() and markOpaque() do,
// as the "rect" and "opaque" that they add are not in the list.
void checkKeys(const Json& node) {
  static const std::set<std::string> kKnown = {
      "name",   "x",       "y",       "scale", "scaleX", "scaleY",   "rotation", "alpha",
      "pivot",  "visible", "tint",    "blend", "input",  "on",       "keys",     "children",
      "frames", "labels",  "play",    "stops", "button", "hit",      "window",   "picture",
      "w",      "h",       "slice",   "text",  "value",  "size",     "color",    "font",
      "align",  "valign",  "outline", "lines", "box",    "editable", "maxLength"};
  for (const auto& [key, value] : node.items()) {
    if (!kKnown.contains(key)) throw std::runtime_error("unknown key \"" + key + '"');
  }
}

// The largest scale that `node` has along one axis, at rest or in its keyframes.
double largestScale(const Json& node, const char* axis) {
  // The axis's own key comes first, then "scale", then the default. The sign is dropped because a
  // mirrored picture needs as many pixels.
  const auto scaleIn = [axis](const Json& place, double otherwise) {
    return std::abs(place.value(axis, place.value("scale", otherwise)));
  };
  double keyed = 0;
  for (const Json& key : node.value("keys", Json::array()))
    keyed = std::max(keyed, scaleIn(key, 0));
  // Scales in keyframes take the place of the node's own: keys of 0.5 and -2 give 2, whatever the
  // scale at rest.
  return keyed > 0 ? keyed : scaleIn(node, 1);
}

}  // namespace

// bakery_ reads the path from options_, which works because options_ is declared, and so
// initialised, first.
Packer::Packer(PackOptions options) : options_(std::move(options)), bakery_(options_.cache) {}

std::map<std::string, std::string> Packer::entries() {
  const Pieces pieces(options_.source, kit());
  std::map<std::string, Json> symbols;
  for (const auto& [name, definition] : pieces.symbols()) {
    try {
      Json& symbol = symbols[name] = pieces.expand(name);
      resolve(symbol, {1, 1}, definition.file);
      // The result is dropped; parsing here makes a malformed symbol fail while its file and name
      // are at hand.
      parseSymbol(symbol.dump());
    } catch (const std::exception& error) {
      throw SourceError(definition.file.string() + ": " + name, error.what());
    }
  }
  addTexts();
  // The kit's sounds go first, so that a sound of the package with the same name replaces the
  // kit's in baked_.
  if (options_.chapter) orderSounds(kit() / "sounds");
  orderSounds(options_.source / "sounds");
  bakery_.bake();
  for (const auto& [entry, name] : baked_) entries_[entry] = bakery_.read(name);

  Json index = Json::array();
  for (auto& [name, symbol] : symbols) {
    markOpaque(symbol);
    entries_["symbols/" + name + ".json"] = symbol.dump();
    index.push_back(name);
  }
  entries_["index.json"] = index.dump();
  for (const Path& script : filesBelow(options_.source / "scripts", ".lua")) {
    entries_[script.lexically_relative(options_.source)] = readFile(script);
  }
  return entries_;
}

void Packer::resolve(Json& node, Point scale, const Path& file) {
  checkKeys(node);
  // Scales multiply down the tree: a child at 1.5 in a parent at 2 is drawn at 3.
  scale = {scale.x * largestScale(node, "scaleX"), scale.y * largestScale(node, "scaleY")};
  if (node.contains("picture")) resolvePicture(node, scale);
  // Keeps the first file that asks for the text, to be named if a translation is missing.
  if (node.contains("text")) textKeys_.try_emplace(node.at("text"), file);
  if (!node.contains("children")) return;
  for (Json& child : node["children"]) resolve(child, scale, file);
}

void Packer::resolvePicture(Json& node, Point scale) {
  constexpr double kPixelsAUnit = 2.4;
  constexpr double kLongestSide = 1920;
  const Path name = "pictures/" + node.at("picture").get<std::string>() + ".svg";
  // The package's own drawing takes precedence over the kit's.
  const Path svg = exists(options_.source / name) ? options_.source / name : kit() / name;
  if (!exists(svg)) throw std::runtime_error("no picture " + name.string());

  const Rect own = bakery_.viewBox(svg);
  Rect rect = own;
  if (node.contains("w")) {
    rect = {0, 0, node.at("w"), node.at("h")};
    // A given size is centred on the origin: w = 100 and h = 40 give {-50, -20, 100, 40}.
    rect = {-rect.width / 2, -rect.height / 2, rect.width, rect.height};
  }
  const bool sliced = node.contains("slice");
  // A sliced picture is baked at the drawing's own size, whatever "w" and "h" say; those go only
  // into "rect".
  if (sliced) node["size"] = {own.width, own.height};
  const Rect& drawn = sliced ? own : rect;
  // For 800 by 450 units at scale 2 this is 3840 by 2160. The limit is max(1920, 800 * 2.4) =
  // 1920, so shrink is 0.5 and 1920 by 1080 are baked. A picture 1000 units wide at scale 1 keeps
  // its 2400 pixels, since the limit rises to its unscaled size.
  const Point size{drawn.width * scale.x * kPixelsAUnit, drawn.height * scale.y * kPixelsAUnit};
  // A backdrop that a camera move enlarges is not worth more pixels than the screen has.
  const double shrink =
      std::min(1.0, std::max(kLongestSide, std::max(drawn.width, drawn.height) * kPixelsAUnit) /
                        std::max(size.x, size.y));
  const auto pixels = [shrink](double side) {
    // A side never falls to 0, even at scale 0.
    return std::max(1, static_cast<int>(std::lround(side * shrink)));
  };
  const std::string baked = bakery_.orderPicture(svg, pixels(size.x), pixels(size.y));
  // The name holds the drawing's hash and size, so nodes that show the same picture alike share
  // one entry.
  baked_["pictures/" + baked] = baked;
  node["picture"] = "pictures/" + baked;
  node["rect"] = {rect.x, rect.y, rect.width, rect.height};
}

void Packer::markOpaque(Json& node) {
  if (node.contains("picture") && isOpaquePicture(entries_.at(node.at("picture")))) {
    node["opaque"] = true;
  }
  if (!node.contains("children")) return;
  for (Json& child : node["children"]) markOpaque(child);
}

void Packer::orderSounds(const Path& folder) {
  for (const char* extension : {".abc", ".sox"}) {
    for (const Path& source : filesBelow(folder, extension)) {
      // Only the stem counts: a sound in a subfolder gets no folder in its entry.
      baked_["sounds/" + source.stem().string() + ".ogg"] =
          bakery_.orderSound(source, options_.soundBaker);
    }
  }
}

void Packer::addTexts() {
  // Code may ask for any text of the package, so all that exist in English must exist everywhere.
  const Path english = options_.source / "texts/english.po";
  const PoFile original = readPoFile(english);
  for (const auto& [key, text] : original.texts) textKeys_.try_emplace(key, english);
  std::istringstream languages(readFile(options_.assets / "languages.txt"));
  for (std::string language; languages >> language;) {
    const Path name = "texts/" + language + ".po";
    PoFile own = readPoFile(options_.source / name);
    PoFile shared = readPoFile(kit() / name);
    // merge() moves only the keys that `own` lacks, so the package's texts win over the kit's.
    own.texts.merge(shared.texts);
    Json texts = Json::object();
    for (const auto& [key, asker] : textKeys_) {
      // A missing key becomes an empty text here, so the check below catches both missing and
      // untranslated texts.
      const std::string& text = own.texts[key];
      const bool takesArgument =
          original.texts.contains(key) && original.texts.at(key).find("{0}") != std::string::npos;
      if (text.empty()) {
        throw SourceError(options_.source / name,
                          "no text for " + key + ", which " + asker.string() + " has");
      }
      if (takesArgument && text.find("{0}") == std::string::npos) {
        throw SourceError(options_.source / name, "the text for " + key + " lacks {0}");
      }
      texts[key] = text;
    }
    entries_["texts/" + language + ".json"] =
        Json{{"tag", shared.languageTag}, {"texts", texts}}.dump();
  }
}

}  // namespace fm::pack
