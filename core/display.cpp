#include "core/display.h"

#include <vector>

namespace fm {
namespace {

// The layers beneath these hold screens and chapters rather than panels.
constexpr auto kFirstPanels = static_cast<std::size_t>(Layer::Banner);

bool isShade(const Element& element) {
  const auto* box = std::get_if<BoxArt>(&element.node().art);
  if (!box || box->color.a == 0) return false;
  const Rect bounds = element.stageBounds();
  return bounds.x <= 0 && bounds.y <= 0 && bounds.right() >= Stage::kWidth &&
         bounds.bottom() >= Stage::kHeight;
}

// Whether a shade across the stage shows in it, as it does in a panel and not in a notice or a
// banner. A shade stands near the top of its panel, so only the first elements of the panel's
// tree are looked at, breadth first, whatever a package has put in it.
bool shaded(const Element& panel) {
  constexpr std::size_t kLookedAt = 64;
  std::vector<const Element*> next{&panel};
  for (std::size_t at = 0; at < next.size(); ++at) {
    const Element& element = *next[at];
    if (!element.visible) continue;
    if (isShade(element)) return true;
    for (const ElementPtr& child : element.children()) {
      if (next.size() == kLookedAt) break;
      next.push_back(child.get());
    }
  }
  return false;
}

}  // namespace

Display::Display(Stage& stage) : stage_(stage) {
  for (int each = 0; each <= static_cast<int>(Layer::Developer); ++each) {
    layers_.push_back(stage.root().add(stage.createHolder("")).ptr());
  }
  layer(Layer::Chapter).name = "MC1";
  layer(Layer::EarnCoins).name = "Emc1";
  stage.settled.connect(owner_, [this] { stepAside(); });
}

void Display::stepsAside(Element& panel) { ownPanels_.push_back(panel.ptr()); }

void Display::stepAside() {
  bool covered = false;
  for (std::size_t layer = layers_.size(); layer-- > kFirstPanels;) {
    const std::vector<ElementPtr>& panels = layers_[layer]->children();
    for (std::size_t panel = panels.size(); panel-- > 0;) {
      const bool shades = shaded(*panels[panel]);
      panels[panel]->aside = covered && shades;
      covered = covered || shades;
    }
  }
  std::erase_if(ownPanels_, [covered](const std::weak_ptr<Element>& own) {
    const ElementPtr panel = own.lock();
    if (panel) panel->aside = covered;
    return !panel;
  });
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
