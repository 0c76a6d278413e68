/*
 * Shows a text that is either literal or looked up by key in the element's package. A non-empty
 * key_ tells the two apart: a new language, key or argument leads to translate(), which builds
 * shown_ anew from the package, while setText clears the key so that none of these touches a
 * literal. The player's edits go through setText as well.
 */
#include "platform/stage/text.h"

#include "platform/base/utf8.h"
#include "platform/stage/stage.h"

namespace fm {
namespace {

// In instructions of a script's budget: a text that a script sets is laid out, which walks each
// of its bytes many times.
constexpr double kLaidOutByte = 1;

void chargeLayout(Stage& stage, const std::string& text) {
  stage.meter().charge(kLaidOutByte * static_cast<double>(text.size()));
}

}  // namespace

Text::Text(Stage& stage, PackagePtr package, const SymbolNode& node, PackagePtr owner)
    : Element(stage, std::move(package), node, std::move(owner)),
      art_(std::get<TextArt>(node.art)),
      key_(art_.key),
      language_(stage.language()),
      shown_{art_.value} {
  translate();
}

void Text::gotoAndStop(std::string_view language) {
  language_ = language;
  translate();
}

void Text::setText(const std::string& text) {
  chargeLayout(stage(), text);
  key_.clear();
  shown_ = {text};
}

void Text::setTextKey(const std::string& key) {
  key_ = key;
  localize();
}

void Text::setArgument(const std::string& argument) {
  argument_ = argument;
  translate();
}

void Text::localize() { gotoAndStop(stage().language()); }

void Text::translate() {
  if (key_.empty()) return;
  const auto translation = package()->text(language_, key_);
  if (!translation) stage().journal().error("missing text " + key_ + " in " + language_);
  Translation shown = translation.value_or(Translation{});
  constexpr std::string_view kPlaceholder = "{0}";
  // The package's text is fetched on each call, so a later argument finds the placeholder again.
  // Only the first one is replaced: "{0} of {0}" with 3 gives "3 of {0}".
  if (const auto at = shown.text.find(kPlaceholder); at != std::string::npos) {
    shown.text.replace(at, kPlaceholder.size(), argument_);
  }
  chargeLayout(stage(), shown.text);
  shown_ = std::move(shown);
}

bool Text::type(std::string_view utf8) {
  std::string typed(utf8);
  // Tabs, line feeds and the like go. The byte must be unsigned here: those of multi-byte UTF-8
  // characters are 0x80 or above and have to stay.
  std::erase_if(typed, [](unsigned char byte) { return byte < ' '; });
  if (art_.maxLength > 0) {
    // Counted in characters, not bytes: with a limit of 10 and 8 shown, two more fit.
    typed.resize(firstCharacters(typed, art_.maxLength - characterCount(shown_.text)).size());
  }
  setText(shown_.text + typed);
  return !typed.empty();
}

bool Text::erase() {
  if (shown_.text.empty()) return false;
  setText(std::string(firstCharacters(shown_.text, characterCount(shown_.text) - 1)));
  return true;
}

void Text::drawContent(DrawList& list, const DrawState& state) const {
  const bool caret = stage().hasFocus(*this);
  // An empty text is still drawn while it has the focus, for its caret.
  if (shown_.text.empty() && !caret) return;
  emit(list,
       {state, art_.rect, TextDraw{shown_.text, shown_.languageTag, art_.style, caret, owner()}});
}

}  // namespace fm
