#pragma once

#include <list>
#include <memory>

#include "platform/net/http.h"

namespace fm {

// HTTP and HTTPS through libcurl. Requests move, and call back, only inside `poll`.
class CurlHttp : public HttpClient {
 public:
  CurlHttp();
  ~CurlHttp() override;

  void send(const Owner& owner, HttpRequest request, Done done, Progress progress) override;

  // Never blocks.
  void poll();
  bool busy() const { return !transfers_.empty(); }
  // Polls until every request has ended or has had `milliseconds` of real time. A request gets
  // that time only once: if it is still running, later calls do not wait for it again.
  void waitUntilIdle(int milliseconds);

 private:
  struct Transfer;
  struct Multi;

  void startWaiting();
  void collectResults();
  void report();

  std::unique_ptr<Multi> multi_;
  std::list<Transfer> transfers_;
};

}  // namespace fm
