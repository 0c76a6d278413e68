#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/http.h"
#include "platform/services/realtime_database.h"

namespace fm {

// How a path answers instead of the usual way.
struct ServerFault {
  enum class Delivery {
    Whole,
    CutShort,  // the connection ends after half the body
    Stalled,   // half the body, then the rest only once the fault is lifted
    Trickle,   // the body's whole length, then `trickleBytes` of it every `trickleEvery` ms
  };
  int status = 0;                   // 0: the usual one
  std::optional<std::string> body;  // replaces the usual one, with status 200 unless one is given
  HttpHeaders headers;              // added to the answer, such as a redirect's "Location"
  Delivery delivery = Delivery::Whole;
  std::size_t trickleBytes = 12;
  int trickleEvery = 50'000;
  // Header lines "Filler-N: x" added to the answer, numbered from 1.
  int fillerHeaders = 0;
};

// The outside world on loopback. It answers on threads of its own for as long as it exists.
class LocalServer {
 public:
  // Serves the folder `site`; port 0 is any free one. Throws std::runtime_error if it cannot
  // listen.
  explicit LocalServer(const std::string& site, int port = 0);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  // Such as "http://127.0.0.1:8080".
  const std::string& url() const { return url_; }
  // `listener` hears each analytics event, on a thread of the server.
  void onAnalytics(std::function<void(const Value&)> listener);

  // For tests. A path begins with "/" and has no query.
  void setFault(const std::string& path, ServerFault fault);
  void liftFault(const std::string& path);
  void advanceClock(int seconds);
  Value node(const NodePath& path) const;
  void setNode(const NodePath& path, const Value& value);
  // The latest ones, oldest first, each as "GET /path".
  std::vector<std::string> requests() const;

 private:
  struct State;

  std::unique_ptr<State> state_;
  std::string url_;
};

}  // namespace fm
