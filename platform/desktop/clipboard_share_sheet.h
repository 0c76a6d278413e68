#pragma once

#include <functional>

#include "platform/services/share_sheet.h"
#include "platform/stage/stage.h"

namespace fm {

// A desktop has no share sheet: the message goes to the clipboard, and the library symbol
// "share_notice" says so for a moment.
class ClipboardShareSheet : public ShareSheet {
 public:
  using Clipboard = std::function<void(const std::string&)>;

  ClipboardShareSheet(Stage& stage, Clipboard copy) : stage_(stage), copy_(std::move(copy)) {}

  bool supported() const override { return true; }
  void share(const std::string& text, const std::string& link) override;

 private:
  Stage& stage_;
  Clipboard copy_;
  ElementPtr notice_;
  Owner showing_;
  Owner owner_;
};

}  // namespace fm
