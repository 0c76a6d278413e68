#pragma once

#include <optional>
#include <string>

#include "core/build_settings.h"
#include "core/display.h"
#include "core/shared_sounds.h"
#include "platform/net/link_opener.h"
#include "platform/services/share_sheet.h"

namespace fm {

// The ways out of the app: links, the confirm dialog and the share sheet. Each goes through
// LinkOpener, which lets one out per tap of the player's; a link that no tap asked for waits for
// the player's yes in the confirm dialog.
class OutboundLinks {
 public:
  OutboundLinks(LinkOpener opener, ShareSheet& shareSheet, const BuildSettings& settings,
                Display& display, SharedSounds& sounds);

  // Opens `link`, at once when a tap asked for it.
  void NativerUrl(const std::string& link) { leave(link, std::nullopt); }
  // The same for content whose pending work `asker` owns. It has one question at a time, which
  // lasts until the player answers or `asker` drops it; after a no, it asks nothing more until
  // `asker` has been dropped, as it is when the content is shown anew.
  void NativerUrl(const std::string& link, const Owner& asker) { leave(link, asker.lifetime()); }
  // Shows the confirm dialog; Yes opens `link`. A later question replaces an unanswered one.
  void askFun(std::string link) { ask(std::move(link), std::nullopt); }
  // The same for content whose pending work `asker` owns, which a no silences as it does links.
  // Tells whether the dialog has come up for it, rather than being up already or silenced.
  bool askFun(std::string link, const Owner& asker);
  // The player's no, also by the back key.
  void hideDialog();
  // Takes down the question of `asker`, whose content is no longer shown.
  void withdraw(const Owner& asker);

  // Offers the app's store page to the share sheet.
  void share_btnFun();
  // Offers `text` and `link` to the share sheet, when a tap asked for it.
  void share(const std::string& text, const std::string& link);
  // Opens the social network's page for sharing the app.
  void postFun();
  // Opens the app's store page.
  void RateMe();
  // Opens a mail to support.
  void mailSupport(const std::string& subject, const std::string& body);

 private:
  void leave(std::string link, const std::optional<Lifetime>& asker = std::nullopt);
  // Tells whether the dialog has come up.
  bool ask(std::string link, const std::optional<Lifetime>& asker);
  // Whether `asker` has had a no since it was last shown anew; the first refusal is journalled.
  bool silenced(const std::optional<Lifetime>& asker, const std::string& link);
  void onclickyes();
  void close();

  LinkOpener opener_;
  ShareSheet& shareSheet_;
  const BuildSettings& settings_;
  SharedSounds& sounds_;
  ElementPtr askpanel_;
  std::string UrlGet_;                // the link that waits for the answer
  std::optional<Lifetime> asker_;     // whose question it is; none for the app's own
  std::optional<Lifetime> declined_;  // whose question the player last said no to
  bool declineReported_ = false;
  Owner owner_;
};

}  // namespace fm
