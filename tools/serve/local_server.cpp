#include "tools/serve/local_server.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "tools/serve/outside_world.h"

namespace fm {
namespace {

constexpr char kLoopback[] = "127.0.0.1";
constexpr char kContentType[] = "application/octet-stream";
constexpr std::size_t kRequestsKept = 1000;
constexpr std::size_t kLargestRequest = 1 << 20;

HttpRequest translated(const httplib::Request& request) {
  HttpRequest result{.url = request.path, .method = request.method, .body = request.body};
  for (const auto& [givenName, value] : request.headers) {
    std::string name = givenName;
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    result.headers[name] = value;
  }
  return result;
}

}  // namespace

struct LocalServer::State {
  explicit State(const std::string& site) : world(site) {}

  void handle(const httplib::Request& request, httplib::Response& response) {
    const std::lock_guard lock(mutex);
    requests.push_back(request.method + ' ' + request.path);
    if (requests.size() > kRequestsKept) requests.pop_front();

    const auto found = faults.find(request.path);
    const ServerFault fault = found == faults.end() ? ServerFault() : found->second;
    const HttpResponse answer = fault.status != 0 || fault.body
                                    ? HttpResponse{.status = fault.status != 0 ? fault.status : 200,
                                                   .headers = fault.headers,
                                                   .body = fault.body.value_or("")}
                                    : world.answer(translated(request));
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) response.set_header(name, value);
    for (int filler = 1; filler <= fault.fillerHeaders; ++filler) {
      response.set_header("Filler-" + std::to_string(filler), "x");
    }
    if (fault.delivery == ServerFault::Delivery::Whole) {
      response.set_content(answer.body, kContentType);
    } else if (fault.delivery == ServerFault::Delivery::Trickle) {
      trickle(answer.body, fault, response);
    } else {
      deliverInHalves(request.path, answer.body, fault.delivery, response);
    }
  }

  void trickle(const std::string& body, const ServerFault& fault, httplib::Response& response) {
    const auto provide = [=, this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
      const std::size_t count = std::min(fault.trickleBytes, body.size() - offset);
      return sink.write(body.data() + offset, count) && pause(fault.trickleEvery);
    };
    response.set_content_provider(body.size(), kContentType, provide);
  }

  // False when the server ends first.
  bool pause(int milliseconds) {
    std::unique_lock lock(mutex);
    return !changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return ending; });
  }

  void deliverInHalves(const std::string& path, const std::string& body,
                       ServerFault::Delivery delivery, httplib::Response& response) {
    const auto provide = [=, this](std::size_t, std::size_t, httplib::DataSink& sink) {
      const std::size_t half = body.size() / 2;
      sink.write(body.data(), half);
      return delivery == ServerFault::Delivery::Stalled && awaitLifting(path) &&
             sink.write(body.data() + half, body.size() - half);
    };
    response.set_content_provider(body.size(), kContentType, provide);
  }

  // False when the server ends first.
  bool awaitLifting(const std::string& path) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return ending || !faults.contains(path); });
    return !ending;
  }

  std::mutex mutex;  // guards the next five
  std::condition_variable changed;
  OutsideWorld world;
  std::map<std::string, ServerFault> faults;
  std::deque<std::string> requests;
  bool ending = false;

  httplib::Server server;
  std::thread listening;
};

LocalServer::LocalServer(const std::string& site, int port)
    : state_(std::make_unique<State>(site)) {
  httplib::Server& server = state_->server;
  const httplib::Server::Handler handler = std::bind_front(&State::handle, state_.get());
  const std::string anyPath = R"([\s\S]*)";
  server.Get(anyPath, handler).Post(anyPath, handler).Put(anyPath, handler);
  server.Delete(anyPath, handler);
  server.set_payload_max_length(kLargestRequest);
  server.set_tcp_nodelay(true);
  // An idle connection would hold a thread, and hold up the end.
  server.set_keep_alive_max_count(1);
  // The library's default would let a second server share the port unnoticed.
  server.set_socket_options([](socket_t socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  });

  const bool bound = port == 0 ? (port = server.bind_to_any_port(kLoopback)) > 0
                               : server.bind_to_port(kLoopback, port);
  if (!bound) throw std::runtime_error("cannot listen on port " + std::to_string(port));
  url_ = std::string("http://") + kLoopback + ':' + std::to_string(port);
  state_->listening = std::thread([&server] { server.listen_after_bind(); });
  // Until it runs, it would ignore a stop.
  while (!server.is_running()) std::this_thread::yield();
}

LocalServer::~LocalServer() {
  {
    const std::lock_guard lock(state_->mutex);
    state_->ending = true;
  }
  state_->changed.notify_all();
  state_->server.stop();
  state_->listening.join();
}

void LocalServer::onAnalytics(std::function<void(const Value&)> listener) {
  const std::lock_guard lock(state_->mutex);
  state_->world.onAnalytics = std::move(listener);
}

void LocalServer::setFault(const std::string& path, ServerFault fault) {
  const std::lock_guard lock(state_->mutex);
  state_->faults[path] = std::move(fault);
}

void LocalServer::liftFault(const std::string& path) {
  const std::lock_guard lock(state_->mutex);
  state_->faults.erase(path);
  state_->changed.notify_all();
}

void LocalServer::advanceClock(int seconds) {
  const std::lock_guard lock(state_->mutex);
  state_->world.secondsAhead += seconds;
}

Value LocalServer::node(const NodePath& path) const {
  const std::lock_guard lock(state_->mutex);
  return state_->world.database.get(path);
}

void LocalServer::setNode(const NodePath& path, const Value& value) {
  const std::lock_guard lock(state_->mutex);
  state_->world.database.set(path, value);
}

std::vector<std::string> LocalServer::requests() const {
  const std::lock_guard lock(state_->mutex);
  return {state_->requests.begin(), state_->requests.end()};
}

}  // namespace fm
