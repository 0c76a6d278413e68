#include "core/outbound_links.h"

namespace fm {

OutboundLinks::OutboundLinks(LinkOpener opener, ShareSheet& shareSheet,
                             const BuildSettings& settings, Display& display, SharedSounds& sounds)
    : opener_(opener),
      shareSheet_(shareSheet),
      settings_(settings),
      sounds_(sounds),
      askpanel_(display.place(Layer::Confirm, "askpanel")) {
  (*askpanel_)["yes"].onPress(owner_, [this] { onclickyes(); });
  (*askpanel_)["no"].onPress(owner_, [this] { hideDialog(); });
}

void OutboundLinks::askFun(std::string link) {
  UrlGet_ = std::move(link);
  present(*askpanel_);
}

// A package may ask for a link at any time; one that no tap asked for needs the player's yes.
void OutboundLinks::leave(std::string link) {
  if (opener_.tapInHand()) {
    opener_.open(link);
  } else if (safeLink(link)) {
    askFun(std::move(link));
  }
}

void OutboundLinks::onclickyes() {
  hideDialog();
  if (!UrlGet_.empty()) opener_.open(std::exchange(UrlGet_, ""));
}

void OutboundLinks::share_btnFun() {
  sounds_.btnSoundFun();
  share("Try it now", settings_.text("storePage"));
}

void OutboundLinks::share(const std::string& text, const std::string& link) {
  if (shareSheet_.supported() && opener_.useTap("the share sheet")) shareSheet_.share(text, link);
}

void OutboundLinks::postFun() {
  leave(settings_.text("socialNetwork") + "sharer/sharer.php?u=" +
        percentEncode(settings_.text("storePage")) + "&amp;src=sdkpreparse");
}

void OutboundLinks::RateMe() { leave(settings_.text("storePage") + "&hl=en_IN&gl=US"); }

void OutboundLinks::mailSupport(const std::string& subject, const std::string& body) {
  leave("mailto:" + settings_.text("supportAddress") + "?cc=" + settings_.text("supportCc") +
        "&subject=" + subject + "&body=" + body);
}

}  // namespace fm
