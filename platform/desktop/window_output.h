#pragma once

#include <memory>
#include <string>

#include "platform/base/journal.h"
#include "platform/stage/draw_list.h"

namespace fm {

// The pixels and the cursor of the app's window.
class WindowOutput {
 public:
  // Throws std::runtime_error when there is no display.
  WindowOutput(const std::string& title, bool fullScreen, Journal& journal);
  ~WindowOutput();

  // False, and nothing is drawn, when the window shows `list` already.
  bool show(DrawList list);
  // Whether pictures of the last list shown wait to be decoded by a further `show`.
  bool unfinished() const;
  // The window has lost its picture.
  void expose() { exposed_ = true; }
  void setHandCursor(bool hand);
  Point toStage(int x, int y) const;

 private:
  struct Sdl;

  std::unique_ptr<Sdl> sdl_;
  Journal& journal_;
  bool exposed_ = true;
  bool hand_ = false;
};

}  // namespace fm
