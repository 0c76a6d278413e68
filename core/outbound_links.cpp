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

// A question that replaces one on screen only changes the link, so a storm of them costs little.
bool OutboundLinks::ask(std::string link, const std::optional<Lifetime>& asker) {
  const bool opens = !askpanel_->visible;
  if (opens) {
    askpanel_->stage().meter().charge(kOpeningCost);
    present(*askpanel_);
  }
  UrlGet_ = std::move(link);
  asker_ = asker;
  return opens;
}

// A package may ask for a link at any time; one that no tap asked for needs the player's yes, and
// a package that has had a no waits to be shown anew before it asks again.
void OutboundLinks::leave(std::string link, const std::optional<Lifetime>& asker) {
  if (opener_.tapInHand()) {
    opener_.open(link);
  } else if (!silenced(asker, link) && safeLink(link)) {
    ask(std::move(link), asker);
  }
}

bool OutboundLinks::askFun(std::string link, const Owner& asker) {
  return !silenced(asker.lifetime(), link) && ask(std::move(link), asker.lifetime());
}

bool OutboundLinks::silenced(const std::optional<Lifetime>& asker, const std::string& link) {
  if (!asker || asker != declined_ || !asker->alive()) return false;
  if (!std::exchange(declineReported_, true)) {
    askpanel_->stage().journal().error("a question after the player's no was refused: " + link);
  }
  return true;
}

void OutboundLinks::hideDialog() {
  if (askpanel_->visible && asker_) {
    declined_ = asker_;
    declineReported_ = false;
  }
  close();
}

void OutboundLinks::withdraw(const Owner& asker) {
  if (asker_ != asker.lifetime()) return;
  close();
  UrlGet_.clear();
}

void OutboundLinks::close() {
  askpanel_->visible = false;
  asker_.reset();
}

void OutboundLinks::onclickyes() {
  close();
  if (!UrlGet_.empty()) opener_.open(std::exchange(UrlGet_, ""));
}

void OutboundLinks::share_btnFun() {
  sounds_.btnSoundFun();
  share("Try it now", settings_.text("storePage"));
}

void OutboundLinks::share(const std::string& text, const std::string& link) {
  askpanel_->stage().meter().charge(kOpeningCost);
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
