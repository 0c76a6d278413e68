#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/journal.h"
#include "platform/device/system.h"
#include "platform/stage/pointer.h"

namespace fm {

// Opens links outside the app. Links also come from feeds and packages, which may ask for them at
// any time and as often as they like; so a link leaves only inside the handlers of a real tap, one
// per tap, and only https, http, mailto and market links leave at all.
class LinkOpener {
 public:
  LinkOpener(System& system, Journal& journal, const Pointer& pointer)
      : system_(system), journal_(journal), pointer_(pointer) {}

  // The handlers of a tap are running.
  bool tapInHand() const { return pointer_.handlingTap(); }
  // A tap is in hand that has not yet taken the player out of the app.
  bool tapIsFree() const;
  // Spends the tap in hand on one way out of the app. False, with an error in the journal once
  // between two taps, when there is no tap in hand or it has been spent.
  bool useTap(std::string_view what);
  // Spends the tap in hand on `link`, made safe. False when the link is refused.
  bool open(std::string_view link);

 private:
  System& system_;
  Journal& journal_;
  const Pointer& pointer_;
  int spentTap_ = 0;          // the last tap that took the player out
  int refusedAfterTap_ = -1;  // the last tap after which something was refused
};

// `link` as it may leave the app: with the bytes that a URI cannot hold percent-encoded, the rest
// as given, and a mail link cut down to its recipients, subject and body. Empty when it may not
// leave.
std::optional<std::string> safeLink(std::string_view link);

// `text` as one path segment or query value.
std::string percentEncode(std::string_view text);

}  // namespace fm
