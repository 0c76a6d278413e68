#pragma once

#include <pango/pango-layout.h>

namespace fm {

// Narrows a wrapped layout of two to four lines to the least width at which it keeps as many lines
// and breaks no word, so that a short text is shared out over its lines rather than leaving a word,
// or in scripts that break anywhere a character or two, alone on the last. Its width is left
// there; the lines still stand in the box that the layout was made for.
void balanceLines(PangoLayout* layout);

}  // namespace fm
