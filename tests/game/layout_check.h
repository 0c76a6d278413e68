#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/stage/stage.h"

namespace fm {

// What would look unfinished on the stage as it stands: a panel or sheet that spans the stage but
// stands off its middle, a piece of a panel that shows out of the panel's frame, anything of the
// screen beneath above a panel's shade, a piece of a panel beneath showing beside the panel opened
// over it, a control or counter over another control, a word and its number side by side against
// the direction of their script, a backing under some buttons of a row and not the others, a hole
// among the pieces of a bar, and a short text that leaves its last line nearly empty. `targets`
// are the elements that a tap can reach now. Each fault names the elements that show it.
std::set<std::string> layoutFaults(const Stage& stage, const std::vector<const Element*>& targets);

// Whether a panel's shade lies over the screen.
bool shaded(const Stage& stage);

}  // namespace fm
