/*
 * Sends real requests over the loopback interface to servers that run in the same process, and
 * checks what CurlHttp hands back for good, broken, redirected, slow and oversized answers.
 * Answers arrive while the test waits for the client or polls it, not inside send(), so each check
 * comes after a wait. The first fixture uses the client's default limits; the second gives it
 * tight ones and a clock of its own, so time limits are tested without waiting them out. The last
 * test counts the connections that many posts use.
 */
#include "platform/desktop/curl_http.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "platform/desktop/posted_analytics.h"
#include "platform/net/connectivity_monitor.h"
#include "tests/support/scratch_folder.h"
#include "tools/serve/local_server.h"

namespace fm {
namespace {

class CurlHttpTest : public testing::Test {
 protected:
  CurlHttpTest() {
    // One request to a connection, so no case leans on a connection that an earlier one left open.
    server.set_keep_alive_max_count(1);
    server.Get("/big",
               [](const auto&, auto& out) { out.set_content(std::string(300000, 'x'), "a/b"); });
    server.Get("/broken", [](const auto&, auto& out) {
      out.status = 500;
      out.set_content("an error page", "a/b");
    });
    // Promises 100 bytes, sends four and breaks off: the status is a good 200, but the content is
    // incomplete.
    server.Get("/short", [](const auto&, auto& out) {
      out.set_content_provider(100, "a/b", [](auto, auto, httplib::DataSink& sink) {
        sink.write("half", 4);
        return false;
      });
    });
    server.Put("/echo", [](const httplib::Request& in, auto& out) {
      // Sends the request's If-Match back as ETag, so one exchange shows that headers travel both
      // ways.
      out.set_header("ETag", in.get_header_value("if-match"));
      out.set_content(in.body, "a/b");
    });
    // Binding comes before the thread starts: the system picks a free port, and the address must
    // be known before the first request.
    base = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
    serving = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~CurlHttpTest() override { stopServer(); }

  void stopServer() {
    // Also reached from the destructor after a test has stopped the server itself, hence the
    // joinable() check. A thread that is still joinable when it is destroyed would end the
    // process.
    server.stop();
    if (serving.joinable()) serving.join();
  }
  HttpResponse fetch(HttpRequest request, HttpClient::Progress progress = {}) {
    // A status of -1 stands for "no answer yet". It is still there after send() if nothing called
    // back early, and it is what the caller gets when the request was cancelled.
    HttpResponse answer{.status = -1};
    http.send(
        owner, std::move(request), [&](const auto& it) { answer = it; }, std::move(progress));
    EXPECT_EQ(answer.status, -1) << "send must not call back";
    http.waitUntilIdle(20000);
    return answer;
  }

  httplib::Server server;
  std::thread serving;
  std::string base;
  CurlHttp http;
  Owner owner;
};

TEST_F(CurlHttpTest, DeliversContentWithProgressAndHeaders) {
  std::pair<std::size_t, std::size_t> last;
  EXPECT_EQ(fetch({base + "/big"},
                  [&](auto loaded, auto total) {
                    last = {loaded, total};
                  })
                .body.size(),
            300000);
  EXPECT_THAT(last, testing::Pair(300000, 300000));
  HttpResponse echo = fetch({base + "/echo", "PUT", {{"if-match", "tag"}}, "42"});
  EXPECT_EQ(echo.body, "42");
  // The server wrote the name as "ETag"; the client lists it in lower case.
  EXPECT_EQ(echo.headers["etag"], "tag");
}

TEST_F(CurlHttpTest, AFailureNeverDeliversABody) {
  // The status tells how far each request came: 500 and 404 from the server, 200 where the content
  // broke off or passed its size limit of 1000, and 0 where the scheme was refused and no server
  // was asked. In each case `ok` is false and the body empty, even when part of it had arrived.
  const std::pair<HttpRequest, int> cases[] = {{{base + "/broken"}, 500},
                                               {{base + "/missing"}, 404},
                                               {{base + "/short"}, 200},
                                               {{.url = base + "/big", .sizeLimit = 1000}, 200},
                                               {{"file:///etc/passwd"}, 0}};
  for (const auto& [request, status] : cases) {
    const HttpResponse answer = fetch(request);
    EXPECT_FALSE(answer.ok) << request.url;
    EXPECT_EQ(answer.status, status) << request.url;
    EXPECT_EQ(answer.body, "") << request.url;
  }
}

TEST_F(CurlHttpTest, ARedirectIsFollowedOnlyToWhereTheRequestWent) {
  const ScratchFolder folder;
  LocalServer site(folder.path());
  // Keeps the colon, so that it can be put straight behind another host name.
  const std::string port = site.url().substr(site.url().rfind(':'));
  const auto redirect = [&](const std::string& path, const std::string& location) {
    site.setFault(path, {.status = 302, .body = "", .headers = {{"Location", location}}});
  };
  site.setFault("/feed.xml", {.body = "the feed"});
  site.setFault("/elsewhere/feed.xml", {.body = "the feed"});
  redirect("/hop", "/feed.xml");
  redirect("/loop", "/loop");
  const std::pair<std::string, bool> cases[] = {
      {site.url() + "/hop", true},
      // The same server under another host name.
      {"http://localhost" + port + "/elsewhere/feed.xml", false},
      {"file:///etc/passwd", false},
      {"/loop", false}};
  for (const auto& [location, followed] : cases) {
    // Replaces the fault of the round before, so the same start address leads to a new place each
    // time.
    redirect("/start", location);
    const HttpResponse answer = fetch({site.url() + "/start"});
    EXPECT_EQ(answer.ok, followed) << location;
    // When a redirect is not followed, the caller sees the 302 itself as the last answer received.
    EXPECT_EQ(answer.status, followed ? 200 : 302) << location;
    EXPECT_EQ(answer.body, followed ? "the feed" : "") << location;
  }
  const std::vector<std::string> requests = site.requests();
  // The refused address would have answered with the feed, so a count of zero shows that the
  // request was not even sent there.
  EXPECT_EQ(std::ranges::count(requests, "GET /elsewhere/feed.xml"), 0);
  // The first redirect and four more.
  EXPECT_EQ(std::ranges::count(requests, "GET /loop"), 5);
}

TEST_F(CurlHttpTest, DroppingTheOwnerCancels) {
  // The owner goes from inside the progress callback, in the middle of the transfer. The answer's
  // callback must then stay silent, which leaves the -1 of fetch().
  EXPECT_EQ(fetch({base + "/big"}, [&](auto, auto) { owner.drop(); }).status, -1);
  EXPECT_FALSE(http.busy());
}

TEST_F(CurlHttpTest, TheMonitorReportsItsFirstAnswerAndEachChange) {
  Scheduler scheduler;
  // The probed page does not exist, but a 404 still proves that a server can be reached and counts
  // as available.
  ConnectivityMonitor monitor(scheduler, http, base + "/missing");
  std::vector<bool> reports;
  monitor.status.connect(owner, [&](bool available) { reports.push_back(available); });
  monitor.start();
  for (int probe = 0; probe < 4; ++probe) {
    // Two probes have been answered by now. The server is gone before the fourth is sent, so that
    // one at the latest must fail.
    if (probe == 2) stopServer();
    http.waitUntilIdle(20000);
    // Jumps straight to the time the scheduler has due next, which sends the following probe
    // without a real wait.
    scheduler.advanceTo(scheduler.nextDue().value());
  }
  // Four probes give two reports, because an answer equal to the one before is not told again.
  EXPECT_THAT(reports, testing::ElementsAre(true, false));
}

// A server of faults, and a client whose limits are tight and whose clock moves only when the
// test moves it.
class LimitedHttpTest : public testing::Test {
 protected:
  // Gives the request `realTime` to reach the server and end, then moves the clock on.
  std::optional<HttpResponse> fetchAt(double then, HttpRequest request, int realTime = 300) {
    // Stays empty when the request is still running after the clock has moved, which is how a test
    // sees that no limit has struck.
    std::optional<HttpResponse> answer;
    http.send(owner, std::move(request), [&](const auto& it) { answer = it; }, {});
    // These are real milliseconds, and `now` stands still meanwhile, so the limits cannot end the
    // request here.
    http.waitUntilIdle(realTime);
    now = then;
    // Lets the client judge its running requests by the new time.
    http.poll();
    // Cancels what still runs: the callback writes to the local `answer`, which is gone once this
    // returns.
    owner.drop();
    return answer;
  }

  ScratchFolder folder;
  LocalServer site{folder.path()};
  double now = 0;
  // Reads `now` through `this` at each call, so a test changes the client's time by assigning to
  // the member.
  CurlHttp http{{.now = [this] { return now; },
                 .graceTime = 1000,
                 .slowestRate = 1 << 20,
                 .headerBytes = 4096,
                 .headerLines = 50}};
  Owner owner;
};

TEST_F(LimitedHttpTest, ASlowAnswerEndsByItsTimeLimitOrItsAverageRate) {
  const ServerFault trickle{.body = std::string(1 << 20, 'x'),
                            .delivery = ServerFault::Delivery::Trickle,
                            .trickleEvery = 100};
  const ServerFault stalled{.body = std::string(1000, 'x'),
                            .delivery = ServerFault::Delivery::Stalled};
  struct Case {
    const char* name;
    ServerFault fault;
    double timeLimit;
    double then;
    bool ended;
  };
  // Each pair isolates one limit. The trickles may last 30000, so at 1500 only the average rate,
  // judged once the grace of 1000 is over, can end them. The stalls end at 600, which is still
  // within the grace, so only their time limit of 500 can be the cause.
  const Case cases[] = {
      {"a trickle within the grace", trickle, 30'000, 900, false},
      {"a trickle past the grace", trickle, 30'000, 1500, true},
      {"a stall within the time limit", stalled, 500, 400, false},
      {"a stall past the time limit", stalled, 500, 600, true},
  };
  for (const Case& test : cases) {
    site.setFault("/slow", test.fault);
    now = 0;
    const auto answer =
        fetchAt(test.then, {.url = site.url() + "/slow", .timeLimit = test.timeLimit});
    ASSERT_EQ(answer.has_value(), test.ended) << test.name;
    if (!answer) continue;
    EXPECT_FALSE(answer->ok) << test.name;
    // The headers came before the body slowed down, so the status is known although the request
    // failed.
    EXPECT_EQ(answer->status, 200) << test.name;
    EXPECT_EQ(answer->body, "") << test.name;
  }
}

TEST_F(LimitedHttpTest, AnswersWithTooManyOrTooLargeHeadersFail) {
  struct Case {
    int fillerHeaders;
    std::size_t headerSize;
    bool ok;
  };
  // The limits are 50 lines and 4096 bytes. 30 fillers pass and 60 are too many; a single header
  // of 5000 bytes is too large, and so is one of 4 MiB.
  const Case cases[] = {{30, 10, true}, {60, 10, false}, {0, 5000, false}, {0, 1 << 22, false}};
  for (const Case& test : cases) {
    site.setFault("/headers", {.body = "feed",
                               .headers = {{"Large", std::string(test.headerSize, 'x')}},
                               .fillerHeaders = test.fillerHeaders});
    // The clock stays at 0, so neither the grace nor a time limit can end the request: a failure
    // comes from the headers alone.
    const auto answer = fetchAt(0, {site.url() + "/headers"}, 20000);
    ASSERT_TRUE(answer) << test.fillerHeaders << ' ' << test.headerSize;
    EXPECT_EQ(answer->ok, test.ok) << test.fillerHeaders << ' ' << test.headerSize;
    EXPECT_EQ(answer->body, test.ok ? "feed" : "");
  }
}

TEST_F(LimitedHttpTest, ARequestThatThePlayerWaitsForHasPlacesOfItsOwn) {
  site.setFault("/stalled", {.body = "stalled", .delivery = ServerFault::Delivery::Stalled});
  site.setFault("/chapter", {.body = "chapter"});
  Owner stalled;
  int stalledAnswers = 0;
  // Fills the ordinary places with requests that do not finish, and leaves two more waiting in
  // line.
  for (std::size_t request = 0; request < HttpClient::kRequestsInFlight + 2; ++request) {
    http.get(stalled, site.url() + "/stalled", [&](const auto&) { ++stalledAnswers; });
  }
  std::optional<HttpResponse> chapter;
  http.send(owner, {.url = site.url() + "/chapter", .playerWaits = true},
            [&](const auto& answer) {
              chapter = answer;
              // Checked while the stalled requests still hold their places: the two extra ones
              // have not reached the server, though the chapter has been answered.
              EXPECT_LE(std::ranges::count(site.requests(), "GET /stalled"),
                        HttpClient::kRequestsInFlight);
              // Without this the wait below would last its full 20 seconds, as the client's clock
              // stands still and the stalled requests would not end.
              stalled.drop();
            },
            {});
  http.waitUntilIdle(20000);
  ASSERT_TRUE(chapter);
  EXPECT_EQ(chapter->body, "chapter");
  EXPECT_EQ(stalledAnswers, 0);
}

TEST(CurlHttpConnections, ManyPostsShareAFewConnections) {
  constexpr int kEvents = 40;
  httplib::Server server;
  // Lets one connection carry all 40 posts, so the server itself gives no reason to open another.
  server.set_keep_alive_max_count(kEvents);
  std::mutex mutex;
  std::set<int> connections;
  int posts = 0;
  server.Post("/events", [&](const httplib::Request& in, httplib::Response& out) {
    // The server may handle several connections at once, each on a thread of its own.
    const std::scoped_lock lock(mutex);
    // Connections open side by side from the same client have different ports, so the size of the
    // set tells how many were used.
    connections.insert(in.remote_port);
    // Adds one for a body that begins like an event, so an empty or garbled post is missing from
    // the total.
    posts += in.body.starts_with("{\"name\":");
    out.set_content("", "a/b");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();

  {
    CurlHttp http;  // closes its connections when it ends, before the server does
    PostedAnalytics analytics(http);
    analytics.start("http://127.0.0.1:" + std::to_string(port) + "/events");
    for (int event = 0; event < kEvents; ++event) analytics.log({"LEVEL_START", {}});
    http.waitUntilIdle(20000);
  }
  server.stop();
  // After the join no handler runs, so the counts can be read without the lock.
  serving.join();
  EXPECT_EQ(posts, kEvents);
  EXPECT_LE(connections.size(), HttpClient::kRequestsInFlight);
}

}  // namespace
}  // namespace fm
