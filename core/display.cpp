#include "core/display.h"

namespace fm {

Display::Display(Stage& stage) : stage_(stage) {
  for (int each = 0; each <= static_cast<int>(Layer::Developer); ++each) {
    layers_.push_back(stage.root().add(stage.createHolder("")).ptr());
  }
  layer(Layer::Chapter).name = "MC1";
  layer(Layer::EarnCoins).name = "Emc1";
}

ElementPtr Display::place(Layer layer, const std::string& symbol, const std::string& name) {
  ElementPtr element = stage_.create(symbol);
  if (!name.empty()) element->name = name;
  element->visible = false;
  this->layer(layer).add(element);
  return element;
}

void present(Element& panel) {
  panel.localize();
  panel.bringToFront();
  panel.visible = true;
}

}  // namespace fm
