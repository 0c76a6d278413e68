/*
 * Plays the referral flow end to end against a local server: one player shares an invite, separate
 * drivers start as installs that carry its referrer, and the first player restarts to claim what
 * they credited. The two sides meet only in the server's node tree, at the counter under the
 * inviter's id. That id is empty until `invite()` or the test itself sets it, so `counter()` is of
 * use only afterwards. The last test checks the scrambling of referrers by itself.
 */
#include <chrono>

#include "services/invite_id.h"
#include "tests/game/game_test.h"
#include "tests/support/scratch_folder.h"
#include "tools/serve/local_server.h"

namespace fm {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;

class InviteTest : public GameTest {
 protected:
  // The server's clock is the device's, so that no daily gift comes between the claims.
  InviteTest() {
    server = world.url();
    const auto real = std::chrono::system_clock::now().time_since_epoch();
    // `epochAtStart` is in milliseconds and the clock moves in seconds: a start of 5000000 against
    // a real time of 4000 s advances it by 1000.
    world.advanceClock(static_cast<int>(
        *epochAtStart / 1000 - std::chrono::duration_cast<std::chrono::seconds>(real).count()));
    seed();
  }

  // Shares an invite, and gives the referrer of its link.
  std::string invite() {
    reachTitle();
    tap("inviteshare");
    EXPECT_EQ(text("Invitepopup.coinbox"), "2");
    tap("Invitepopup.invitebtn");
    wait(100);
    const std::string message = journal(JournalEntry::Kind::Share).at(0);
    const std::string start =
        "Reffer and Get Reward " + core().settings.text("storePage") + "&referrer=";
    EXPECT_THAT(message, testing::StartsWith(start));
    id = "QJX_" + system().deviceInfo().id;
    return message.substr(start.size());
  }

  // Another install, which is started twice.
  void install(const std::string& referrer) const {
    Driver other;
    other.server = server;
    other.desktop.referrer = referrer;
    // The second run must credit nothing more, as the counts in the tests rely on 2 per install,
    // not per start.
    for (int run = 0; run < 2; ++run) {
      other.start();
      other.untilScreen("admob");
      EXPECT_EQ(other.field("callOnlyOnce"), Value(true));
      other.stop();
    }
  }

  void restartToOffer() {
    start();
    untilVisible("refferalRewrdPopUp");
  }

  NodePath counter() const { return {"referrals", id, "Coin"}; }

  ScratchFolder site;
  // Declared after `site`, since members are built in this order and the server needs the folder's
  // path.
  LocalServer world{site.path()};
  std::string id;
};

TEST_F(InviteTest, EachFriendsInstallPaysOnceAndLeavesNothing) {
  const std::string referrer = invite();
  EXPECT_THAT(referrer, Not(HasSubstr("QJX_")));
  install(referrer);
  install(referrer);
  EXPECT_EQ(world.node(counter()), Value(4));

  restartToOffer();
  EXPECT_EQ(text("cointxt"), "2X2=4");
  tap("refferalRewrdPopUp.claimBtn");
  wait(200);
  // A second press on the same spot must not pay again: 10 hints and one claim of 4 make 14.
  touch(element("refferalRewrdPopUp.claimBtn").stageBounds().centre());
  untilHidden("refferalRewrdPopUp");
  EXPECT_EQ(saved("TotalHintCount"), Value(14));
  EXPECT_EQ(world.node({"referrals"}), Value());
  EXPECT_THAT(journal(JournalEntry::Kind::Analytics),
              IsSupersetOf({"INVITE_FRENDS", "SHARE_COMPLETE", "REFERRAL_REWARD_CLAIMED"}));
  EXPECT_EQ(world.node({"status", id}), Value("connected"));
  stop();
  EXPECT_EQ(world.node({"status", id}), Value("disconnected"));

  startToTitle();
  EXPECT_FALSE(visible("refferalRewrdPopUp"));
}

TEST_F(InviteTest, AClaimKeepsTheCreditsThatCameAfterItsOffer) {
  const std::string referrer = invite();
  world.setNode(counter(), 7);
  restartToOffer();
  EXPECT_EQ(text("cointxt"), "3X2=6");
  // This credit lands while the offer of 7 is open. The claim pays those 7, though the text rounds
  // down to 3 pairs, and leaves 7 + 2 - 7 = 2.
  install(referrer);

  tap("refferalRewrdPopUp.claimBtn");
  tap("refferalRewrdPopUp.closeBtn");
  wait(1000);
  EXPECT_EQ(saved("TotalHintCount"), Value(17));
  EXPECT_EQ(world.node(counter()), Value(2));
}

TEST_F(InviteTest, OnlyAPositiveCounterOfAPlayerWhoHasInvitedIsOffered) {
  start();
  id = "QJX_" + system().deviceInfo().id;
  world.setNode(counter(), 2);
  startToTitle();
  EXPECT_FALSE(visible("refferalRewrdPopUp"));

  stop();
  // With the invite flag set, only the counter's content can keep the offer hidden.
  seed({{"isShareRefferal", true}});
  for (const Value& content : {Value(-4), Value("many"), Value(makeRecord({{"a", 1}}))}) {
    world.setNode(counter(), content);
    startToTitle();
    EXPECT_FALSE(visible("refferalRewrdPopUp"));
  }
}

TEST_F(InviteTest, AReferrerThatIsNoPlainInviteWritesNothing) {
  for (const char* hostile : {"", "utm_source=store", "QJX_a/Coin", "../QJX_", "QJX_#", "QJX_$",
                              "QJX_[", "QJX_]", "QJX_\n", "QJX_\x7f"}) {
    // Scrambling is its own inverse, so the app unscrambles exactly the listed text.
    install(xorString(hostile, settings.value("inviteKey").toInt()));
  }
  // Passed unscrambled, as it is not valid UTF-8: 0xff starts no character, and 0xc3 needs a
  // continuation byte where Q stands.
  install("\xff\xc3QJX_");
  EXPECT_THAT(world.requests(), Not(Contains(HasSubstr("/db"))));
}

TEST(Scrambler, WorksOnUtf16UnitsWithTheKeysLowHalf) {
  EXPECT_EQ(xorString("QJX_", 0x7fff0001), "PKY^");
  EXPECT_EQ(xorString("aé", 0x0100), "šǩ");
  // The units D83D DE00 become D83C DE01, which is U+1F201; a key applied to the whole code point
  // would give U+1F601.
  EXPECT_EQ(xorString("\U0001F600", 1), "\U0001F201");
  // The last two keys turn Q into a lone surrogate, D810 or DC51, which must survive the way back.
  for (const int key : {0, -1, 0xd841, 0xdc00}) {
    EXPECT_EQ(xorString(xorString("QJX_é€\U0001F600", key), key), "QJX_é€\U0001F600") << key;
  }
}

}  // namespace
}  // namespace fm
