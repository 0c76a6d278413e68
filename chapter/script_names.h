#pragma once

namespace fm {

class PlayScreen;
class Sandbox;

// Offers the engine to a chapter's script. docs/chapters.md lists the same names.
void offerEngineNames(Sandbox& sandbox, PlayScreen& play);

}  // namespace fm
