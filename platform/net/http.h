#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "platform/base/owner.h"

namespace fm {

using HttpHeaders = std::map<std::string, std::string>;

struct HttpRequest {
  std::string url;
  std::string method = "GET";
  HttpHeaders headers;
  std::string body;
  std::size_t sizeLimit = 1 << 20;  // a longer answer is a failure
  double timeLimit = 30'000;        // milliseconds for the whole request, redirects included
  // Such as a chapter's download, which the player watches: it has places of its own on the
  // network, so that no number of other requests can hold it up.
  bool playerWaits = false;
};

struct HttpResponse {
  bool ok = false;      // a 2xx answer that arrived whole
  int status = 0;       // 0 when no answer came
  HttpHeaders headers;  // names in lower case
  std::string body;     // empty unless ok
};

// Never blocks, and never calls back from inside `send`. Dropping the owner cancels the request.
// At most `kRequestsInFlight` are on the network at once, and `kPlayerRequestsInFlight` more of
// those that the player waits for; the others wait, in the order sent, and take over the
// connections of those that have ended. A request fails once its time limit is up, once it has
// been too slow on average, or when the answer's headers are too many or too large: a server can
// hold a place on the network only for a bounded time, whatever it sends.
class HttpClient {
 public:
  using Done = std::function<void(const HttpResponse&)>;
  // `total` is 0 while unknown.
  using Progress = std::function<void(std::size_t loaded, std::size_t total)>;
  static constexpr std::size_t kRequestsInFlight = 6;
  static constexpr std::size_t kPlayerRequestsInFlight = 2;
  // What a script pays, in instructions of its budget, for each request that it asks for. A request
  // is dear: it costs the player's data, and a place on the network.
  static constexpr double kRequestWork = 50'000;

  virtual ~HttpClient() = default;
  virtual void send(const Owner& owner, HttpRequest request, Done done, Progress progress) = 0;

  void get(const Owner& owner, std::string url, Done done) {
    send(owner, {.url = std::move(url)}, std::move(done), {});
  }
};

}  // namespace fm
