/*
 * Shows a layer with two growing text logs, a button that clears the first and one that asks for a
 * coin reset, if the settings want it.
 */
#include "shell/developer_aids.h"

namespace fm {

DeveloperAids::DeveloperAids(Core& core) {
  if (!core.settings.flag("developerAids")) return;
  aids_ = core.display.place(Layer::Developer, "developer_aids");
  present(*aids_);
  (*aids_)["btn"].onPress(owner_, [this] { (*aids_)["inftxt"].setText(""); });
  (*aids_)["coinrest"].onClick(owner_, [this] { coinResetWanted.emit(); });
  core.notifyurl.connect(owner_, [this](const std::string& line) { append("inftxt", line); });
}

void DeveloperAids::append(std::string_view log, const std::string& line) {
  // Callers of notifyPUR need not check the setting: without it the panel was never placed, and
  // the line is dropped.
  if (!aids_) return;
  Element& text = (*aids_)[log];
  text.setText(text.text() + line + '\n');
}

}  // namespace fm
