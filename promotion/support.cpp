/*
 * Opens the contact page and the feedback prompt, and composes the support mail. The buttons and
 * the showing after a chapter reach the page through show(), which needs the consent of the
 * panels, and closeFun() reports the closing back to them. The mail takes its texts from the
 * contact page's own package.
 */
#include "promotion/support.h"

namespace fm {

Support::Support(Core& core)
    : core_(core),
      contactPage_(core.display.place(Layer::Popups, "contactPage")),
      FeedPanel_(core.display.place(Layer::Popups, "FeedPanel")) {
  wireContacts((*contactPage_)["via"]);
  core.panels.add("contactPage", [this] { contactPage_->visible = false; });
  (*contactPage_)["btnClose"].onClick(owner_, [this] { closeFun(); });
  (*FeedPanel_)["email_btn"].onPress(owner_, [this] { GotoContactFun(); });
  (*FeedPanel_)["latr_btn"].onPress(owner_, [this] { closePanel(); });
}

void Support::closeFun() {
  core_.sounds.btnSoundFun();
  contactPage_->visible = false;
  core_.panels.closed("contactPage");
}

void Support::GotoContactFun() {
  // closePanel() already plays the button sound, so show() is called directly instead of
  // support_btnFun(), which would play it twice.
  closePanel();
  show(1);
}

void Support::closePanel() {
  core_.sounds.btnSoundFun();
  FeedPanel_->visible = false;
}

void Support::support_btnFun() {
  core_.sounds.btnSoundFun();
  show(1);
}

void Support::onShare() {
  core_.sounds.btnSoundFun();
  show(contactPage_->frame());
}

void Support::showAfterChapter() { show(2); }

void Support::show(int view) {
  // Charged before the panels are asked, so a refused opening costs as much as a granted one.
  core_.stage.meter().charge(kOpeningCost);
  if (!core_.panels.opens("contactPage")) return;
  contactPage_->gotoAndStop(view);
  present(*contactPage_);
}

void Support::wireContacts(Element& via) {
  via["mailkorvel"].onClick(owner_, [this] { EmailKorvel(); });
  // Each channel's button is named like the setting that holds its link.
  for (const char* channel : {"fbkorvel", "instakorvel", "tweetkorvel", "watsappkorvel"}) {
    // The captured pointer stays valid because it points to a string literal. The link is looked
    // up at the click.
    via[channel].onClick(owner_,
                         [this, channel] { core_.links.NativerUrl(core_.settings.text(channel)); });
  }
}

void Support::EmailKorvel() {
  constexpr std::string_view kVersionMark = "{0}";
  std::string MySpecs = ContactDetails("mail.body");
  // Only the first mark is replaced; a body without one, or an empty body, is left unchanged.
  if (const std::size_t at = MySpecs.find(kVersionMark); at != std::string::npos) {
    MySpecs.replace(at, kVersionMark.size(), core_.settings.version + std::string(bit));
  }
  const std::string subj = ContactDetails("mail.subject");
  core_.links.mailSupport(subj, MySpecs);
}

std::string Support::ContactDetails(const std::string& key) const {
  // The mail is still opened in this case, with an empty subject and body.
  if (core_.record.Language() != core_.stage.language()) return "";
  return contactPage_->package()->text(core_.stage.language(), key).value_or(Translation{}).text;
}

}  // namespace fm
