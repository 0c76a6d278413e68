/*
 * Turns a symbol's JSON into a tree of SymbolNode. Each node is read for the members that all
 * kinds share and then for one kind of art, and a clip recurses into its children. A child is read
 * against the clip that holds it, because its frames may be given as that clip's labels, so a clip
 * settles its labels and frame count before its stops and children. Once the tree is built,
 * Track::at works out an animated property's value at a frame.
 */
#include "platform/package/symbol.h"

#include <algorithm>
#include <charconv>

#include "platform/formats/json_parse.h"
#include "platform/formats/longest_text.h"

namespace fm {
namespace {

using Json = nlohmann::json;
template <class T>
using Choices = std::initializer_list<std::pair<std::string_view, T>>;

// Counts levels below the root, which is at depth 0. The limit for the JSON then comes to 2 * 48 +
// 8 = 104.
constexpr int kDeepestNesting = 48;
// A node lies two levels below its parent, in "children"; its own members, keyframes and values
// take a few more.
constexpr int kDeepestJson = 2 * kDeepestNesting + 8;

// A missing key gives the first choice, so the order of each list matters: its first entry is the
// default. A word that is not in the list throws.
template <class T>
T choose(const Json& node, const char* key, Choices<T> choices) {
  if (!node.contains(key)) return choices.begin()->second;
  const auto word = node.at(key).get<std::string>();
  for (const auto& [name, value] : choices) {
    if (name == word) return value;
  }
  throw SymbolError("unknown " + std::string(key) + " \"" + word + '"');
}

Color parseColor(const Json& json) {
  const auto text = json.get<std::string>();
  std::uint32_t bits = 0;
  const char* end = text.data() + text.size();
  // The length is checked before the first character is looked at, and the parse must reach the
  // end, so "#12345g" is refused.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
      std::from_chars(text.data() + 1, end, bits, 16).ptr != end) {
    throw SymbolError("bad colour \"" + text + '"');
  }
  // Six digits get a fourth byte of 0xff: "#ff8000" becomes 0xff8000ff, which splits into ff, 80,
  // 00 and ff.
  if (text.size() == 7) bits = bits << 8 | 0xff;
  const auto byte = [bits](int shift) { return static_cast<std::uint8_t>(bits >> shift); };
  return {byte(24), byte(16), byte(8), byte(0)};
}

Point parsePoint(const Json& json) { return {json.at(0), json.at(1)}; }

Rect centred(double width, double height) { return {-width / 2, -height / 2, width, height}; }

// Two numbers are a size centred on the origin, so [100, 40] gives {-50, -20, 100, 40}. Otherwise
// the first four numbers are taken as they stand.
Rect parseRect(const Json& json) {
  if (json.size() == 2) return centred(json.at(0), json.at(1));
  return {json.at(0), json.at(1), json.at(2), json.at(3)};
}

// The range is checked on the double, before the cast, so a huge number cannot overflow the int. A
// fraction is cut off: 2.7 gives 2, but 0.5 is refused.
int parseCount(const Json& json) {
  const auto count = json.get<double>();
  if (count < 1 || count > 100000) throw SymbolError("bad frame number " + json.dump());
  return static_cast<int>(count);
}

// Takes a frame number, counted from 1, or the name of a label. The labels and frame count of
// `clip` must already be set, as both are checked here.
int parseFrame(const Json& json, const ClipArt& clip) {
  if (!json.is_string()) {
    if (parseCount(json) > clip.frames) throw SymbolError("no frame " + json.dump());
    return parseCount(json);
  }
  const auto label = std::ranges::find(clip.labels, json.get<std::string>(), &ClipArt::Label::name);
  if (label == clip.labels.end()) throw SymbolError("no label " + json.dump());
  return label->frame;
}

// Ties a JSON name to the member that it sets. Fixed placements and keyframes are both read
// through the table below, so an entry added there works for both.
struct Property {
  const char* name;
  double Placement::*member;
  bool isScale = false;  // "scale" sets it too
};
constexpr Property kProperties[] = {{"x", &Placement::x},
                                    {"y", &Placement::y},
                                    {"scaleX", &Placement::scaleX, true},
                                    {"scaleY", &Placement::scaleY, true},
                                    {"rotation", &Placement::rotation},
                                    {"alpha", &Placement::alpha}};

// The property's own name wins over "scale": with "scale" 2 and "scaleX" 3, scaleX is 3 and scaleY
// is 2.
std::optional<double> valueOf(const Property& property, const Json& json) {
  if (json.contains(property.name)) return json.at(property.name).get<double>();
  if (property.isScale && json.contains("scale")) return json.at("scale").get<double>();
  return std::nullopt;
}

// Splits the keyframes into one track for each property. A keyframe counts only for the properties
// it names, so one that gives just "x" leaves the movement of "y" alone.
std::vector<Track> parseTracks(const Json& keys, const ClipArt& parent) {
  std::vector<Track> tracks;
  for (const Property& property : kProperties) {
    Track track{property.member};
    for (const Json& key : keys) {
      const auto value = valueOf(property, key);
      if (!value) continue;
      const Ease ease = choose<Ease>(key, "ease",
                                     {{"linear", Ease::Linear},
                                      {"in", Ease::In},
                                      {"out", Ease::Out},
                                      {"inOut", Ease::InOut},
                                      {"back", Ease::Back},
                                      {"hold", Ease::Hold}});
      track.keys.push_back({parseFrame(key.at("frame"), parent), *value, ease});
    }
    // Stable, so that of two keys on the same frame the one written later stays last, and
    // Track::at uses it from that frame on.
    std::ranges::stable_sort(track.keys, {}, &Track::Key::frame);
    // Track::at reads the first key without a check, so an empty track must not be kept.
    if (!track.keys.empty()) tracks.push_back(std::move(track));
  }
  return tracks;
}

// A text longer than any that the game shows refuses the symbol.
std::string bounded(std::string text) {
  if (text.size() > kLongestText) {
    throw SymbolError("a text of " + std::to_string(text.size()) + " bytes");
  }
  return text;
}

TextArt parseText(const Json& json) {
  using Font = TextStyle::Font;
  using Align = TextStyle::Align;
  TextArt text{bounded(json.value("text", "")), "", centred(json.at("w"), json.at("h"))};
  if (json.contains("value")) {
    const Json& value = json.at("value");
    // A value that is not a string is kept as its JSON text, so the number 7 becomes "7".
    text.value = bounded(value.is_string() ? value.get<std::string>() : value.dump());
  }
  text.editable = json.value("editable", false);
  if (json.contains("maxLength")) text.maxLength = parseCount(json.at("maxLength"));
  TextStyle& style = text.style;
  style.size = json.value("size", style.size);
  if (json.contains("color")) style.color = parseColor(json.at("color"));
  if (!json.value("outline", "").empty()) style.outline = parseColor(json.at("outline"));
  style.font = choose<Font>(
      json, "font", {{"body", Font::Body}, {"bold", Font::Bold}, {"heading", Font::Heading}});
  style.align = choose<Align>(
      json, "align", {{"center", Align::Center}, {"start", Align::Start}, {"end", Align::End}});
  style.top = choose<bool>(json, "valign", {{"middle", false}, {"top", true}});
  style.singleLine = json.value("lines", 0.0) == 1;
  return text;
}

PictureArt parsePicture(const Json& json) {
  PictureArt picture{json.at("picture"), parseRect(json.at("rect")), json.value("slice", 0.0)};
  // "size" is needed only with a positive slice, and its absence then throws.
  if (picture.slice > 0) picture.size = parsePoint(json.at("size"));
  picture.opaque = json.value("opaque", false);
  return picture;
}

std::vector<ClipArt::Label> parseLabels(const Json& json) {
  std::vector<ClipArt::Label> labels;
  for (const auto& item : json.items()) {
    const int next = static_cast<int>(labels.size()) + 1;
    // An array numbers its labels by position, so ["idle", "run"] puts "run" on frame 2. An object
    // gives each label's frame itself.
    labels.push_back(json.is_array() ? ClipArt::Label{item.value(), next}
                                     : ClipArt::Label{item.key(), parseCount(item.value())});
  }
  // An object's items come in the order of their names, not of their frames. Sorting lets
  // parseClip take the last label as the one with the highest frame.
  std::ranges::stable_sort(labels, {}, &ClipArt::Label::frame);
  return labels;
}

SymbolNode parseNode(const Json& json, const ClipArt& parent, int depth);

ClipArt parseClip(const Json& json, int depth) {
  ClipArt clip;
  if (json.contains("labels")) clip.labels = parseLabels(json.at("labels"));
  // Without "frames", a clip runs as far as its last label: labels on frames 1 and 12 make 12
  // frames. Without labels either, it has one.
  const int labelled = clip.labels.empty() ? 1 : clip.labels.back().frame;
  clip.frames = json.contains("frames") ? parseCount(json.at("frames")) : labelled;
  if (labelled > clip.frames) throw SymbolError("a label lies beyond the last frame");
  for (const Json& stop : json.value("stops", Json::array())) {
    clip.stops.push_back(parseFrame(stop, clip));
  }
  clip.play = json.value("play", false);
  clip.button = json.value("button", false);
  if (json.contains("hit")) clip.hit = parseRect(json.at("hit"));
  if (json.contains("window")) clip.window = parseRect(json.at("window"));
  if (json.contains("children")) {
    // Comes after the labels and frames are set, since the children's "on" and "keys" are looked
    // up in this clip.
    for (const Json& child : json.at("children")) {
      clip.children.push_back(parseNode(child, clip, depth + 1));
    }
  }
  return clip;
}

void parseCommon(const Json& json, const ClipArt& parent, SymbolNode& node) {
  for (const Property& property : kProperties) {
    if (const auto value = valueOf(property, json)) node.placement.*property.member = *value;
  }
  if (json.contains("pivot")) node.pivot = parsePoint(json.at("pivot"));
  if (json.contains("tint")) node.tint = parseColor(json.at("tint"));
  node.visible = json.value("visible", true);
  node.additive = choose<bool>(json, "blend", {{"normal", false}, {"add", true}});
  std::tie(node.takesInput, node.childrenTakeInput) =
      choose<std::pair<bool, bool>>(json, "input",
                                    {{"all", {true, true}},
                                     {"self", {true, false}},
                                     {"children", {false, true}},
                                     {"none", {false, false}}});
  // A button acts as "self" does unless "input" is given: presses go to the button, not to its
  // children.
  if (json.value("button", false) && !json.contains("input")) node.childrenTakeInput = false;
  node.lastFrame = parent.frames;
  if (json.contains("on")) {
    const Json& on = json.at("on");
    // One frame or label stands for both ends, so 5 shows the node on frame 5 alone, and [3, 8]
    // from 3 to 8. Without "on" the node lasts to its parent's last frame.
    node.firstFrame = parseFrame(on.is_array() ? on.at(0) : on, parent);
    node.lastFrame = parseFrame(on.is_array() ? on.at(1) : on, parent);
  }
  if (json.contains("keys")) node.tracks = parseTracks(json.at("keys"), parent);
}

SymbolNode parseNode(const Json& json, const ClipArt& parent, int depth) {
  SymbolNode node;
  try {
    if (depth > kDeepestNesting) throw SymbolError("nested too deeply");
    // Read before the other members, so that an error in any of them can carry the node's name.
    node.name = json.value("name", "");
    parseCommon(json, parent, node);
    // The first kind that matches wins, so "children" beside a "picture" are not read. A node with
    // none of these members is a clip.
    if (json.contains("picture")) {
      node.art = parsePicture(json);
    } else if (json.contains("text") || json.contains("value")) {
      node.art = parseText(json);
    } else if (json.contains("box")) {
      node.art = BoxArt{parseColor(json.at("box")), centred(json.at("w"), json.at("h"))};
    } else {
      node.art = parseClip(json, depth);
    }
  } catch (const std::exception& error) {
    // Each level puts its name in front, so the message gives the path, as in "menu: play: no
    // frame 9". Errors of the JSON library also become SymbolError here, the type that
    // Package::symbol catches and remembers.
    throw SymbolError((node.name.empty() ? "" : node.name + ": ") + error.what());
  }
  return node;
}

}  // namespace

// Holds the first value before the first key and the last value after the last. In between, the
// key ahead supplies the ease: with keys on frames 1 and 11, frame 6 gives t = 5 / 10 = 0.5. The
// divisor is never zero, because the next key lies beyond `frame` and the last one does not.
double Track::at(int frame) const {
  const auto next = std::ranges::upper_bound(keys, frame, {}, &Key::frame);
  if (next == keys.begin()) return next->value;
  const Key& last = *std::prev(next);
  if (next == keys.end()) return last.value;
  const double t = static_cast<double>(frame - last.frame) / (next->frame - last.frame);
  return last.value + (next->value - last.value) * eased(next->ease, t);
}

SymbolNode parseSymbol(std::string_view json) {
  const Json parsed = parseJson(json, kDeepestJson);
  if (parsed.is_discarded()) throw SymbolError("not JSON, or nested too deeply");
  if (!parsed.is_object()) throw SymbolError("not a JSON object");
  // The root has no clip around it, so an empty one takes the parent's place.
  return parseNode(parsed, ClipArt{}, 0);
}

}  // namespace fm
