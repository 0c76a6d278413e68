#pragma once

#include <functional>
#include <list>
#include <memory>

#include "platform/net/http.h"

namespace fm {

// What a server may make of a request before it fails. Tests make them tight.
struct HttpLimits {
  // Milliseconds on the clock that time limits count; empty for the real one. The driver passes
  // its virtual clock, so that a request's time runs out as the app's time passes.
  std::function<double()> now;
  // After this, a request must have moved `slowestRate` bytes a second on average since it began:
  // a trickle of bytes keeps no place on the network.
  double graceTime = 15'000;
  double slowestRate = 1024;
  // For all the header lines of an answer, redirects included.
  std::size_t headerBytes = 64 << 10;
  std::size_t headerLines = 200;
};

// HTTP and HTTPS through libcurl. Requests move, and call back, only inside `poll`.
class CurlHttp : public HttpClient {
 public:
  explicit CurlHttp(HttpLimits limits = {});
  ~CurlHttp() override;

  void send(const Owner& owner, HttpRequest request, Done done, Progress progress) override;

  // Never blocks.
  void poll();
  bool busy() const { return !transfers_.empty(); }
  // Polls until every request has ended or has had `milliseconds` of real time. A request gets
  // that time only once: if it is still running, later calls do not wait for it again. Returns the
  // real milliseconds spent asleep, waiting for the network, as opposed to working.
  double waitUntilIdle(int milliseconds);

 private:
  struct Transfer;
  struct Multi;

  void startWaiting();
  void collectResults();
  void endOverdue();
  void report();

  HttpLimits limits_;
  std::unique_ptr<Multi> multi_;
  std::list<Transfer> transfers_;
};

}  // namespace fm
