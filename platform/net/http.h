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
};

struct HttpResponse {
  bool ok = false;      // a 2xx answer that arrived whole
  int status = 0;       // 0 when no answer came
  HttpHeaders headers;  // names in lower case
  std::string body;     // empty unless ok
};

// Never blocks, and never calls back from inside `send`. Dropping the owner cancels the request.
// At most `kRequestsInFlight` are on the network at once; the others wait, in the order sent, and
// take over the connections of those that have ended.
class HttpClient {
 public:
  using Done = std::function<void(const HttpResponse&)>;
  // `total` is 0 while unknown.
  using Progress = std::function<void(std::size_t loaded, std::size_t total)>;
  static constexpr std::size_t kRequestsInFlight = 6;

  virtual ~HttpClient() = default;
  virtual void send(const Owner& owner, HttpRequest request, Done done, Progress progress) = 0;

  void get(const Owner& owner, std::string url, Done done) {
    send(owner, {.url = std::move(url)}, std::move(done), {});
  }
};

}  // namespace fm
