/*
 * Places the notice popups on their layer and wires how they go away: three by their own close
 * button, consentrtpopup when its animation reaches the last frame.
 */
#include "services/notices.h"

namespace fm {

Notices::Notices(Display& display)
    : SpinnerNotice(display.place(Layer::Notices, "SpinnerNotice")),
      TwoTextNotice(display.place(Layer::Notices, "TwoTextNotice")),
      ServerNotConnectedNotice(display.place(Layer::Notices, "ServerNotConnectedNotice")),
      PlainNotice(display.place(Layer::Notices, "PlainNotice")),
      consentrtpopup(display.place(Layer::Notices, "consentrtpopup")) {
  for (Element* notice :
       {SpinnerNotice.get(), TwoTextNotice.get(), ServerNotConnectedNotice.get()}) {
    (*notice)["btnClose"].onClick(owner_, [notice] { notice->visible = false; });
  }
  for (Element* notice : {TwoTextNotice.get(), PlainNotice.get()}) {
    // Playback that reaches frame 2 is sent back to rest on frame 1.
    notice->bindFrame(2, owner_, [notice] { notice->gotoAndStop(1); });
  }
  Element& animation = (*consentrtpopup)["ConsentNoticeAnimation"];
  // The animation is rewound as well as hidden, or the next showing would find it on its last
  // frame.
  animation.bindFrame(animation.frameCount(), owner_, [this, &animation] {
    animation.gotoAndStop(1);
    consentrtpopup->visible = false;
  });
}

}  // namespace fm
