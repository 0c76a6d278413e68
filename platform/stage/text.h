#pragma once

#include "platform/stage/element.h"

namespace fm {

// A literal text, an input text, or a LocalizedText: one with a key, which shows that key's text
// in the language it was created in or last sent to.
class Text : public Element {
 public:
  Text(Stage& stage, PackagePtr package, const SymbolNode& node, PackagePtr owner);

  using Element::gotoAndStop;
  void gotoAndStop(std::string_view language) override;
  std::string label() const override { return language_; }
  std::string text() const override { return shown_.text; }
  void setText(const std::string& text) override;
  void setTextKey(const std::string& key) override;
  void setArgument(const std::string& argument) override;
  void localize() override;

  bool editable() const { return art_.editable; }
  // The player's edits; each tells whether the text changed.
  bool type(std::string_view utf8);
  bool erase();

 protected:
  void drawContent(DrawList& list, const DrawState& state) const override;

 private:
  void translate();

  const TextArt& art_;
  std::string key_;
  std::string language_;
  std::string argument_;
  Translation shown_;
};

}  // namespace fm
