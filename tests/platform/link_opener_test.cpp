/*
 * Checks which links may leave the game and when. safeLink is tried alone with tables of links and
 * the text it should return. The opener is then tried on a real stage, where a pointer press and
 * release make a tap, the handlers of that tap ask for links, and a recording System shows what
 * was launched.
 */
#include "platform/net/link_opener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime.h"

namespace fm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Browser : System {
  DeviceInfo deviceInfo() const override { return {}; }
  std::int64_t epochMilliseconds() const override { return 0; }
  LocalDate localDate() const override { return {}; }
  // Records the link instead of launching it, so that tests see both the exact text and the order.
  void launch(const std::string& uri) override { opened.push_back(uri); }
  void exit() override {}
  void fail(const std::string&) override {}
  void warmFonts() override {}

  std::vector<std::string> opened;
};

TEST(LinkOpener, LetsOutOnlySafeSchemesAndEncodesOnlyWhatAUriCannotHold) {
  // The scheme is matched without regard to case, and the link keeps its spelling. Escapes already
  // there stay, so %20 does not become %2520, while a space, a quote, a line break and each byte
  // of é are encoded.
  const std::pair<const char*, const char*> cases[] = {
      {"HTTPS://a.example/?q=1%202&amp;b=[c]#d", "HTTPS://a.example/?q=1%202&amp;b=[c]#d"},
      {"mailto:a@b.example?body=Hi é\n\"x\"", "mailto:a@b.example?body=Hi%20%C3%A9%0A%22x%22"},
      {"market://details?id=a", "market://details?id=a"},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"--help https://a.example", ""},
      {"", ""},
  };
  for (const auto& [link, expected] : cases) {
    EXPECT_EQ(safeLink(link).value_or(""), expected) << link;
  }
}

TEST(LinkOpener, AMailLinkKeepsOnlyItsRecipientsSubjectAndBody) {
  // Field names are matched without regard to case. A field without a value is kept if its name is
  // allowed, an empty one between two & is dropped, and the question mark goes when no field is
  // left. A web link keeps its whole query.
  const std::pair<const char*, const char*> cases[] = {
      {"mailto:a@b.example?cc=c@d.example&subject=Hi&body=Text",
       "mailto:a@b.example?cc=c@d.example&subject=Hi&body=Text"},
      {"MAILTO:a@b.example?BCC=spy@e.example&Subject=Hi&attach=/home/x/.ssh/id&To=f@g.example",
       "MAILTO:a@b.example?Subject=Hi&To=f@g.example"},
      {"mailto:a@b.example?bcc=spy@e.example", "mailto:a@b.example"},
      {"mailto:a@b.example?body&&bcc", "mailto:a@b.example?body"},
      {"https://a.example/?bcc=x&attach=y", "https://a.example/?bcc=x&attach=y"},
  };
  for (const auto& [link, expected] : cases) {
    EXPECT_EQ(safeLink(link).value_or(""), expected) << link;
  }
}

class TapGate : public testing::Test {
 protected:
  TapGate() {
    runtime.journal.noted.connect(owner, [this](const JournalEntry& entry) {
      if (entry.kind == JournalEntry::Kind::Error) errors.push_back(entry.name);
    });
  }
  void tap() {
    runtime.stage.pointer().press({10, 10});
    runtime.stage.pointer().release({10, 10});
  }

  Runtime runtime;
  Browser browser;
  // Declared after the runtime and the browser, which it is built from and which must outlive it.
  LinkOpener opener{browser, runtime.journal, runtime.stage.pointer()};
  Owner owner;
  std::vector<std::string> errors;
};

TEST_F(TapGate, EachTapLetsOneWayOutThroughAndNothingElseDoes) {
  EXPECT_FALSE(opener.open("https://a.example/untapped"));
  EXPECT_FALSE(opener.useTap("the share sheet"));
  // Two refusals without a tap between them leave one error, which names the first link.
  EXPECT_THAT(errors, ElementsAre(testing::HasSubstr("https://a.example/untapped")));

  int tries = 0;
  Element& root = runtime.stage.root();
  // open returns whether it launched, so tries counts launches. Of the thousand calls in the press
  // only the first succeeds, and the click of the same tap finds it spent.
  root.onPress(owner, [&] {
    for (int link = 0; link < 1000; ++link) tries += opener.open("https://a.example/pressed");
  });
  root.onClick(owner, [&] { tries += opener.open("https://a.example/clicked"); });
  tap();
  EXPECT_EQ(tries, 1);
  EXPECT_THAT(browser.opened, ElementsAre("https://a.example/pressed"));
  EXPECT_EQ(errors.size(), 2) << "one error for the whole tap";

  // With a press handler that opens nothing, the tap is still unspent when its click comes.
  root.onPress(owner, [] {});
  tap();
  EXPECT_EQ(tries, 2) << "a new tap, spent by its click";
  EXPECT_EQ(browser.opened.back(), "https://a.example/clicked");
  EXPECT_FALSE(opener.open("https://a.example/after"));
  EXPECT_EQ(browser.opened.size(), 2);
}

TEST_F(TapGate, ARefusedLinkDoesNotSpendTheTap) {
  runtime.stage.root().onPress(owner, [&] {
    // The refused scheme is tried first, so the second link opens only if the tap survived the
    // refusal.
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_TRUE(opener.open("https://a.example/"));
  });
  tap();
  EXPECT_THAT(browser.opened, ElementsAre("https://a.example/"));
  EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace fm
