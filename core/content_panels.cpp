/*
 * Remembers for each panel which content opened it and whose panel the player closed last. `opens`
 * checks the second before it sets the first, and `closed` moves the first into the second.
 */
#include "core/content_panels.h"

namespace fm {

ContentPanels::ContentPanels(Stage& stage, CurrentChapter& chapter) : stage_(stage) {
  chapter.runEnded.connect(owner_, [this] {
    for (auto& [name, opened] : panels_) {
      // `by` is emptied before `close` runs, so a call of `closed` from there would count as no
      // refusal by the player.
      if (std::exchange(opened.by, std::nullopt) && opened.close) opened.close();
    }
  });
}

void ContentPanels::add(const std::string& panel, std::function<void()> close) {
  panels_[panel].close = std::move(close);
}

bool ContentPanels::opens(const std::string& panel) {
  Opened& opened = panels_[panel];
  // The player's tap asks for it, whoever serves the tap.
  const bool silenced =
      asker_ && asker_->alive() && asker_ == opened.declined && !stage_.pointer().handlingTap();
  if (silenced && !std::exchange(opened.reported, true)) {
    stage_.journal().error("a panel after the player closed it was refused: " + panel);
  }
  if (!silenced) opened.by = asker_;
  return !silenced;
}

void ContentPanels::closed(const std::string& panel) {
  Opened& opened = panels_[panel];
  if (!opened.by) return;
  opened.declined = std::exchange(opened.by, std::nullopt);
  opened.reported = false;
}

}  // namespace fm
