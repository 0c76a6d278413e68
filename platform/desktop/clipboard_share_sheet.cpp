/*
 * Copies the joined message, puts up a notice that a later share replaces, and signals completion
 * through the scheduler.
 */
#include "platform/desktop/clipboard_share_sheet.h"

namespace fm {

void ClipboardShareSheet::share(const std::string& text, const std::string& link) {
  constexpr double kNoticeTime = 2500;
  const std::string message = text.empty() || link.empty() ? text + link : text + ' ' + link;
  if (copy_) copy_(message);
  stage_.journal().note(JournalEntry::Kind::Share, message);

  if (notice_) notice_->remove();
  notice_ = stage_.overlay().add(stage_.create("share_notice")).ptr();
  // Without this, the timer of an earlier share would remove the new notice early.
  showing_.drop();
  stage_.scheduler().after(showing_, kNoticeTime, [this] { notice_->remove(); });
  stage_.scheduler().after(owner_, 0, [this] { completed.emit(); });
}

}  // namespace fm
