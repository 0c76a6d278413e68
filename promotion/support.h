#pragma once

#include "core/core.h"

namespace fm {

// The contact page, the feedback prompt that leads to it, and the support mail.
class Support {
 public:
  explicit Support(Core& core);

  // A support button; the settings panel's, which leaves the page's view as it was.
  void support_btnFun();
  void onShare();
  // After every fifth chapter.
  void showAfterChapter();
  void askFeed() { present(*FeedPanel_); }

  // Wires a group of the five contact buttons.
  void wireContacts(Element& via);

 private:
  // The contact page's close button; the feedback prompt's two answers.
  void closeFun();
  void GotoContactFun();
  void closePanel();

  void show(int view);
  void EmailKorvel();
  // A text of the mail; empty when the stored language is none of ours.
  std::string ContactDetails(const std::string& key) const;

  Core& core_;
  ElementPtr contactPage_;
  ElementPtr FeedPanel_;
  Owner owner_;
};

}  // namespace fm
