/*
 * Builds the profile view on each visit, with handlers tied to that visit, and lets the player
 * edit a name and pick one of six avatars. A picked avatar is set in the record at once, while an
 * edited name waits for okFun8. Both ways out end in leave, which stores the avatar, saves the
 * record and returns to the title.
 */
#include "shell/profile_screen.h"

#include <algorithm>

#include "platform/base/utf8.h"

namespace fm {
namespace {

constexpr int kAvatarCount = 6;
constexpr int kLongestName = 10;
constexpr char kNameForNone[] = "PLAYER0001";

std::string buttonOf(int avatar) { return 'n' + std::to_string(avatar); }

}  // namespace

ProfileScreen::ProfileScreen(Core& core) : core_(core) {
  core_.screens.bind(Screen::profilepanel, [this] { setUp(); });
}

void ProfileScreen::setUp() {
  MainRecord& record = core_.record;
  const Owner& visit = core_.screens.visit();
  core_.screens.show("profile_mc1");
  record.ProfileEnter.store(true);

  Element& name = part("_txt");
  if (record.nameStr().empty()) record.nameStr.set(name.text());
  name.setText(std::string(firstCharacters(record.nameStr(), kLongestName)));
  name.on(Input::Change, visit, "", [this](const InputEvent&) { FFunD8(); });
  core_.stage.focus(name);
  showRemaining();

  part("close_btn").onPress(visit, [this] { closeFun8(); });
  part("ok_btn").onRelease(visit, [this] { okFun8(); });
  part("pictureProfile").gotoAndStop(avatarOf(record));
  for (int avatar = 1; avatar <= kAvatarCount; ++avatar) {
    part(buttonOf(avatar)).onPress(visit, [this, avatar] { pictureprofun(avatar); });
  }
}

void ProfileScreen::FFunD8() {
  if (part("_txt").text().empty()) return;
  core_.record.MainStorage();
  showRemaining();
}

void ProfileScreen::showRemaining() {
  // With "Anna" in the field this shows 10 - 4 = 6.
  part("_txt1").setArgument(std::to_string(kLongestName - characterCount(part("_txt").text())));
}

void ProfileScreen::pictureprofun(int avatar) {
  core_.record.pictureNo.set(avatar);
  part("pictureProfile").gotoAndStop(avatar);
  for (int each = 1; each <= kAvatarCount; ++each) {
    part(buttonOf(each)).gotoAndStop(each == avatar ? 2 : 1);
  }
}

void ProfileScreen::okFun8() {
  const std::string name = part("_txt").text();
  core_.record.nameStr.store(name.empty() ? kNameForNone : name);
  // The picture's frame number is the avatar number, and avatarOf keeps it at 1 or more, so a
  // record with no choice stores a real avatar here.
  core_.record.pictureNo.set(part("pictureProfile").frame());
  leave();
}

void ProfileScreen::closeFun8() {
  // The restore must precede leave, which would otherwise store the avatar just picked.
  if (core_.record.pictureNo() != 0) core_.record.pictureNo.restore();
  leave();
}

void ProfileScreen::leave() {
  core_.sounds.btnSoundFun();
  core_.record.pictureNo.store();
  core_.record.cancelEnter.store(true);
  core_.record.MainStorage();
  core_.screens.go(Screen::Title);
}

int avatarOf(const MainRecord& record) {
  // 0 becomes 1 and 9 becomes 6.
  return std::clamp(record.pictureNo.toValue().toInt(), 1, kAvatarCount);
}

}  // namespace fm
