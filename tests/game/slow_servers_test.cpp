// Promotion hosts, or a captive portal in front of them, may answer slowly or never. The chapter
// that the player asked for must not wait for them, nor for slow analytics or a slow version list.

#include "tests/game/hosting_test.h"

namespace fm {
namespace {

using Delivery = ServerFault::Delivery;

constexpr int kChapter = 7;
// More than the page takes with no other request about, and far less than any limit of a request.
constexpr double kUsualTime = 1000;

struct SlowFeed {
  const char* name;
  ServerFault answer;
};
void PrintTo(const SlowFeed& feed, std::ostream* stream) { *stream << feed.name; }

class SlowPromotionHosts : public HostingTest, public testing::WithParamInterface<SlowFeed> {
 protected:
  SlowPromotionHosts() {
    // With the analytics, they take every place on the network that they may.
    site.setFault("/analytics", GetParam().answer);
    for (const char* feed : kStartUpFeeds) site.setFault(feed, GetParam().answer);
  }
  // Virtual milliseconds until `path` shows.
  double timeUntilVisible(const std::string& path) {
    const double before = core().scheduler.now();
    untilVisible(path);
    return core().scheduler.now() - before;
  }
};

TEST_P(SlowPromotionHosts, TheLoadingPageNeitherWaitsForThemToFailNorToLoad) {
  site.setFault(primary(kChapter), {.status = 404});
  visit(kChapter);
  EXPECT_LT(timeUntilVisible("refresBtn"), kUsualTime);
  EXPECT_EQ(timesRequested(fallback(kChapter)), 1);

  offer(kChapter);
  tap("refresBtn");
  const double before = core().scheduler.now();
  untilHosted();
  EXPECT_LT(core().scheduler.now() - before, kUsualTime);
}

const SlowFeed kSlowFeeds[] = {
    {"Trickling",
     {.body = std::string(900'000, 'x'), .delivery = Delivery::Trickle, .trickleEvery = 1000}},
    {"StalledHalfWay", {.body = std::string(900'000, 'x'), .delivery = Delivery::Stalled}},
};
INSTANTIATE_TEST_SUITE_P(Feeds, SlowPromotionHosts, testing::ValuesIn(kSlowFeeds),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace fm
