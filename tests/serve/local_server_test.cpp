/*
 * Runs a real local HTTP server over a scratch folder and talks to it through the desktop HTTP
 * client, analytics and database classes. Requests are asynchronous: a test starts them, then
 * waits until the client is idle before it looks at the results. The tests cover file serving,
 * injected faults, the shifted clock and writes to the database that depend on a tag.
 */
#include "tools/serve/local_server.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/desktop/curl_http.h"
#include "platform/desktop/posted_analytics.h"
#include "platform/desktop/rest_database.h"
#include "platform/formats/json.h"
#include "tests/support/scratch_folder.h"

namespace fm {
namespace {

constexpr int kPatience = 20'000;

class LocalServerTest : public testing::Test {
 protected:
  LocalServerTest() {
    std::filesystem::create_directories(site + "/feeds");
    std::ofstream(site + "/feeds/a.xml") << "0123456789";
  }

  // Puts the server's address before the path and blocks until the client is idle, by which time
  // the callback has filled in the response.
  HttpResponse fetch(HttpRequest request) {
    HttpResponse response;
    request.url = server.url() + request.url;
    http.send(owner, request, [&](const HttpResponse& answer) { response = answer; }, {});
    http.waitUntilIdle(kPatience);
    return response;
  }

  // Points the database at this fixture's server before handing it out, which is why the member
  // itself is private.
  RestDatabase& database() {
    database_.start(server.url() + "/db/");
    return database_;
  }

  // The order matters: the site's path is built from the scratch folder, and the server is built
  // from that path.
  ScratchFolder scratch;
  std::string site = scratch.path() + "/site";
  LocalServer server{site};
  CurlHttp http;
  Owner owner;

 private:
  RestDatabase database_{http};
};

TEST_F(LocalServerTest, ServesItsSiteAndNothingOutsideIt) {
  EXPECT_EQ(fetch({"/feeds/a.xml?123"}).body, "0123456789");

  std::ofstream(site + "-secret") << "secret";
  std::filesystem::create_symlink(site + "-secret", site + "/link");
  // Escaped dots and slashes, a link leading out, an absolute path, a folder, a name with a zero
  // byte and a missing file all get the same 404.
  for (const std::string& path : std::vector<std::string>{
           "/%2e%2e/site-secret", "/feeds/..%2f..%2fsite-secret", "/link", "/" + site + "-secret",
           "/feeds", "/feeds/a.xml%00.png", "/missing"}) {
    EXPECT_EQ(fetch({path}).status, 404) << path;
  }
}

TEST_F(LocalServerTest, RefusesAPortThatIsTaken) {
  const int port = std::stoi(server.url().substr(server.url().rfind(':') + 1));
  EXPECT_THROW(LocalServer(site, port), std::runtime_error);
}

TEST_F(LocalServerTest, TellsTheTimeInSeconds) {
  server.advanceClock(90'000);
  EXPECT_NEAR(Value(fetch({"/korvelplay/GetDate1.php?id=1"}).body).toNumber(),
              std::time(nullptr) + 90'000, 60);
}

TEST_F(LocalServerTest, FaultsLastUntilTheyAreLifted) {
  const std::string path = "/feeds/a.xml";
  server.setFault(path, {.status = 503});
  EXPECT_EQ(fetch({path}).status, 503);
  // A new fault replaces the earlier one, so the 503 is gone.
  server.setFault(path, {.body = "other"});
  EXPECT_EQ(fetch({path}).body, "other");
  server.setFault(path, {.delivery = ServerFault::Delivery::CutShort});
  EXPECT_FALSE(fetch({path}).ok);

  server.setFault(path, {.delivery = ServerFault::Delivery::Stalled});
  std::string body;
  const auto lift = [&](std::size_t loaded, std::size_t) {
    // The stalled answer stops after 5 of its 10 bytes. Lifting the fault from the progress
    // callback lets the rest arrive in the same request.
    if (loaded == 5) server.liftFault(path);
  };
  http.send(
      owner, {server.url() + path}, [&](const auto& answer) { body = answer.body; }, lift);
  http.waitUntilIdle(kPatience);
  EXPECT_EQ(body, "0123456789");
}

TEST_F(LocalServerTest, ReceivesPostedAnalytics) {
  std::string received;
  server.onAnalytics([&](const Value& event) { received += encodeJson(event); });
  PostedAnalytics analytics(http);
  analytics.log({"TOO_EARLY"});
  analytics.start(server.url() + "/analytics");
  analytics.log({"LEVEL_END", {{"level_name", "7"}}});
  http.waitUntilIdle(kPatience);
  // The handler refers to a local string that is destroyed before the server, so it is taken off
  // here.
  server.onAnalytics({});
  EXPECT_EQ(received, R"({"name":"LEVEL_END","parameters":{"level_name":"7"}})");
}

TEST_F(LocalServerTest, AConditionalWriteNeedsTheCurrentTag) {
  const std::string url = "/db/a/b.json";
  // Even a node without a value has a tag, so the first write succeeds only if nobody has written
  // before.
  const std::string tag = fetch({url, "GET", {{"X-Firebase-ETag", "true"}}}).headers["etag"];
  EXPECT_TRUE(fetch({url, "PUT", {{"if-match", tag}}, "1"}).ok);
  // The first write changed the tag, so the old one now fails with 412 for writing and deleting
  // alike.
  EXPECT_EQ(fetch({url, "PUT", {{"if-match", tag}}, "2"}).status, 412);
  EXPECT_EQ(fetch({url, "DELETE", {{"if-match", tag}}}).status, 412);
  EXPECT_EQ(fetch({url, "PUT", {}, "{"}).status, 400);
  EXPECT_EQ(fetch({"/db/a$b.json", "PUT", {}, "1"}).status, 400);
  EXPECT_EQ(fetch({"/db/.json"}).body, R"({"a":{"b":1}})");
  EXPECT_TRUE(fetch({url, "DELETE"}).ok);
  EXPECT_EQ(fetch({"/db/a.json"}).body, "null");
}

TEST_F(LocalServerTest, UpdatesMadeAtOnceAllCount) {
  const NodePath path = {"counters", "a b?&%é"};
  for (int i = 0; i < 4; ++i) {
    // All four start before any has finished. One that loses the race has its function called
    // again with the newer count, so none is lost.
    database().update(path, [](const Value& count) { return count.toInt() + 1; });
  }
  http.waitUntilIdle(kPatience);
  EXPECT_EQ(server.node(path).toInt(), 4);
}

TEST_F(LocalServerTest, AnUpdateThatAlwaysConflictsGivesUp) {
  int tries = 0;
  database().update({"a"}, [&](const Value&) {
    // Changing the node inside the function makes each attempt's tag stale. The last value set
    // here stays, and "mine" is never stored.
    server.setNode({"a"}, ++tries);
    return "mine";
  });
  http.waitUntilIdle(kPatience);
  EXPECT_GT(tries, 1);
  EXPECT_EQ(server.node({"a"}).toInt(), tries);
}

TEST_F(LocalServerTest, ABadKeyNeverReachesTheNetwork) {
  for (const char* key : {"", "..", "a/b", "a#", "a\n"}) database().write({"a", key}, 1);
  // No wait comes first: a refused key must not even start a request.
  EXPECT_FALSE(http.busy());
}

}  // namespace
}  // namespace fm
