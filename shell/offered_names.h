#pragma once

namespace fm {

class AppShell;
class Sandbox;

// Fills the `host` object of a chapter's script; docs/chapters.md lists the names.
void offerNames(Sandbox& script, AppShell& app);

}  // namespace fm
