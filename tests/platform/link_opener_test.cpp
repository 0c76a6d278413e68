#include "platform/net/link_opener.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

struct Browser : System {
  DeviceInfo deviceInfo() const override { return {}; }
  std::int64_t epochMilliseconds() const override { return 0; }
  LocalDate localDate() const override { return {}; }
  void launch(const std::string& uri) override { opened = uri; }
  void exit() override {}
  void fail(const std::string&) override {}

  std::string opened;
};

TEST(LinkOpener, OpensOnlySafeSchemesAndEncodesOnlyWhatAUriCannotHold) {
  const std::pair<const char*, const char*> cases[] = {
      {"HTTPS://a.example/?q=1%202&amp;b=[c]#d", "HTTPS://a.example/?q=1%202&amp;b=[c]#d"},
      {"mailto:a@b.example?body=Hi é\n\"x\"", "mailto:a@b.example?body=Hi%20%C3%A9%0A%22x%22"},
      {"market://details?id=a", "market://details?id=a"},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"--help https://a.example", ""},
      {"", ""},
  };
  for (const auto& [link, opened] : cases) {
    Browser browser;
    Journal journal;
    EXPECT_EQ(LinkOpener(browser, journal).open(link), *opened != '\0') << link;
    EXPECT_EQ(browser.opened, opened);
  }
}

}  // namespace
}  // namespace fm
