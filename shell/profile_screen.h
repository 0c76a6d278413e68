#pragma once

#include "core/core.h"

namespace fm {

// Where the player chooses a name and an avatar.
class ProfileScreen {
 public:
  explicit ProfileScreen(Core& core);

 private:
  void setUp();
  void FFunD8();  // the name was edited
  void pictureprofun(int avatar);
  void okFun8();
  void closeFun8();
  void showRemaining();
  void leave();
  Element& part(std::string_view name) const { return core_.screens.view()[name]; }

  Core& core_;
};

// The player's avatar, 1 to 6, whatever the record holds.
int avatarOf(const MainRecord& record);

}  // namespace fm
