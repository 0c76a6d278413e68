#include "platform/desktop/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace fm {

using Clock = std::chrono::steady_clock;

namespace {

constexpr int kMostRedirects = 5;

double realTime() {
  return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

std::string lowered(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Scheme, host and port, such as "https/example.com/443"; empty for what has none of them.
std::string originOf(const char* url) {
  const std::unique_ptr<CURLU, void (*)(CURLU*)> parsed{curl_url(), curl_url_cleanup};
  if (curl_url_set(parsed.get(), CURLUPART_URL, url, 0) != CURLUE_OK) return "";
  std::string origin;
  for (const CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
    char* text = nullptr;
    if (curl_url_get(parsed.get(), part, &text, CURLU_DEFAULT_PORT) != CURLUE_OK) return "";
    origin.append(text).push_back('/');
    curl_free(text);
  }
  return lowered(origin);
}

}  // namespace

struct CurlHttp::Multi {
  Multi() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    handle = curl_multi_init();
  }
  ~Multi() {
    curl_multi_cleanup(handle);
    curl_global_cleanup();
  }
  Multi(const Multi&) = delete;
  Multi& operator=(const Multi&) = delete;

  CURLM* handle = nullptr;
};

struct CurlHttp::Transfer {
  Transfer(CURLM* multi, const HttpLimits& limits, Lifetime life, HttpRequest request, Done done,
           Progress progress)
      : multi(multi),
        limits(limits),
        life(std::move(life)),
        request(std::move(request)),
        done(std::move(done)),
        progress(std::move(progress)) {
    describeRequest();
    limitConnection();
  }
  ~Transfer() {
    if (started) curl_multi_remove_handle(multi, easy.get());
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  void start() {
    started = true;
    if (curl_multi_add_handle(multi, easy.get()) != CURLM_OK) result = CURLE_FAILED_INIT;
  }

  // A redirect is followed by sending the request again, and only to where it was sent: libcurl
  // would follow one anywhere, such as to another host on the player's network. Any other
  // redirect ends the request as a failure, with its 3xx status.
  void followRedirect() {
    char* given = nullptr;
    curl_easy_getinfo(easy.get(), CURLINFO_REDIRECT_URL, &given);
    if (result != CURLE_OK || given == nullptr || redirects == kMostRedirects) return;
    const std::string location = given;  // libcurl frees its own as the transfer starts again
    const std::string origin = originOf(request.url.c_str());
    if (origin.empty() || origin != originOf(location.c_str())) return;
    ++redirects;
    curl_multi_remove_handle(multi, easy.get());
    set(CURLOPT_URL, location.c_str());
    body.clear();
    result.reset();
    start();
  }

  template <class T>
  void set(CURLoption option, T value) {
    curl_easy_setopt(easy.get(), option, value);
  }

  void describeRequest() {
    set(CURLOPT_URL, request.url.c_str());
    if (request.method == "HEAD") {
      set(CURLOPT_NOBODY, 1L);
    } else if (request.method != "GET") {
      set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      set(CURLOPT_POSTFIELDS, request.body.data());
    }
    for (const auto& [name, value] : request.headers) {
      headers.reset(curl_slist_append(headers.release(), (name + ": ").append(value).c_str()));
    }
    set(CURLOPT_HTTPHEADER, headers.get());
    set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_HEADERFUNCTION, &Transfer::receiveHeader);
    set(CURLOPT_HEADERDATA, this);
  }

  void limitConnection() {
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_CONNECTTIMEOUT, 20L);
    // An answer that says at once that it is too long is refused before its body.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.sizeLimit));
    set(CURLOPT_NOSIGNAL, 1L);
    // Dropping a request must not wait for a slow name lookup.
    set(CURLOPT_QUICK_EXIT, 1L);
    if (request.url.starts_with("http://127.") || request.url.starts_with("http://localhost")) {
      set(CURLOPT_PROXY, "");
    }
  }

  static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    if (transfer.body.size() + count > transfer.request.sizeLimit) return 0;
    transfer.arrived += count;
    // Growing a large body by doubling would copy it again and again on the main thread.
    if (transfer.body.empty()) transfer.body.reserve(transfer.expectedSize());
    transfer.body.append(bytes, count);
    return count;
  }

  // Each line of each answer's head, counted before libcurl keeps it.
  static std::size_t receiveHeader(char*, std::size_t, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    transfer.arrived += count;
    transfer.headerBytes += count;
    ++transfer.headerLines;
    const bool tooMuch = transfer.headerBytes > transfer.limits.headerBytes ||
                         transfer.headerLines > transfer.limits.headerLines;
    return tooMuch ? 0 : count;
  }

  std::size_t expectedSize() const {
    curl_off_t length = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return std::min(static_cast<std::size_t>(std::max<curl_off_t>(0, length)), request.sizeLimit);
  }

  // Out of time, or so slow since it began that it would hold its place on the network for long.
  bool overdue(double now) const {
    if (!started || result) return false;
    curl_off_t sent = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_SIZE_UPLOAD_T, &sent);
    const double elapsed = now - began;
    const double moved = static_cast<double>(arrived) + static_cast<double>(sent);
    return elapsed > request.timeLimit ||
           (elapsed > limits.graceTime && moved < limits.slowestRate * elapsed / 1000);
  }

  int status() const {
    long code = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &code);
    return static_cast<int>(code);
  }

  void reportProgress() {
    if (!progress || body.size() == reported || status() / 100 != 2) return;
    reported = body.size();
    curl_off_t total = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    progress(reported, static_cast<std::size_t>(std::max<curl_off_t>(0, total)));
  }

  HttpResponse response() {
    HttpResponse answer{result == CURLE_OK && status() / 100 == 2, status()};
    for (curl_header* header = nullptr;
         (header = curl_easy_nextheader(easy.get(), CURLH_HEADER, -1, header)) != nullptr;) {
      answer.headers[lowered(header->name)] = header->value;
    }
    if (answer.ok) answer.body = std::move(body);
    return answer;
  }

  CURLM* multi;
  const HttpLimits& limits;
  Lifetime life;
  HttpRequest request;
  Done done;
  Progress progress;
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers{nullptr, curl_slist_free_all};
  std::unique_ptr<CURL, void (*)(CURL*)> easy{curl_easy_init(), curl_easy_cleanup};
  std::string body;
  std::size_t reported = 0;
  // Across redirects, as they are one request.
  std::size_t arrived = 0;
  std::size_t headerBytes = 0;
  std::size_t headerLines = 0;
  double began = 0;
  int redirects = 0;
  std::optional<CURLcode> result;
  std::optional<Clock::time_point> awaitedSince;
  bool started = false;
};

CurlHttp::CurlHttp(HttpLimits limits)
    : limits_(std::move(limits)), multi_(std::make_unique<Multi>()) {
  if (!limits_.now) limits_.now = realTime;
}

CurlHttp::~CurlHttp() = default;

void CurlHttp::send(const Owner& owner, HttpRequest request, Done done, Progress progress) {
  transfers_.emplace_back(multi_->handle, limits_, owner.lifetime(), std::move(request),
                          std::move(done), std::move(progress));
}

void CurlHttp::poll() {
  transfers_.remove_if([](const Transfer& transfer) { return !transfer.life.alive(); });
  if (!busy()) return;
  startWaiting();
  collectResults();
  endOverdue();
  report();
}

// Those that wait begin in the order sent, each on the places of its kind, on the connections that
// the multi handle keeps.
void CurlHttp::startWaiting() {
  constexpr std::size_t kPlaces[] = {kRequestsInFlight, kPlayerRequestsInFlight};
  std::size_t inFlight[2] = {};
  for (const Transfer& transfer : transfers_) {
    if (transfer.started && !transfer.result) ++inFlight[transfer.request.playerWaits];
  }
  const double now = limits_.now();
  for (Transfer& transfer : transfers_) {
    std::size_t& taken = inFlight[transfer.request.playerWaits];
    if (transfer.started || taken == kPlaces[transfer.request.playerWaits]) continue;
    transfer.began = now;
    transfer.start();
    ++taken;
  }
}

void CurlHttp::collectResults() {
  int count = 0;
  curl_multi_perform(multi_->handle, &count);
  while (const CURLMsg* message = curl_multi_info_read(multi_->handle, &count)) {
    const auto sender = std::ranges::find_if(transfers_, [message](const Transfer& transfer) {
      return transfer.easy.get() == message->easy_handle;
    });
    if (sender == transfers_.end()) continue;
    // The message ends when its transfer is sent again.
    sender->result = message->data.result;
    sender->followRedirect();
  }
}

void CurlHttp::endOverdue() {
  const double now = limits_.now();
  for (Transfer& transfer : transfers_) {
    if (transfer.overdue(now)) transfer.result = CURLE_OPERATION_TIMEDOUT;
  }
}

// Callbacks run outside libcurl, so they are free to send and to drop requests.
void CurlHttp::report() {
  for (auto transfer = transfers_.begin(); transfer != transfers_.end();) {
    if (transfer->life.alive()) transfer->reportProgress();
    if (!transfer->result) {
      ++transfer;
      continue;
    }
    if (transfer->life.alive() && transfer->done) transfer->done(transfer->response());
    transfer = transfers_.erase(transfer);
  }
}

double CurlHttp::waitUntilIdle(int milliseconds) {
  const auto hasTimeLeft = [milliseconds](Transfer& transfer) {
    if (!transfer.awaitedSince) transfer.awaitedSince = Clock::now();
    return Clock::now() < *transfer.awaitedSince + std::chrono::milliseconds(milliseconds);
  };
  std::chrono::duration<double, std::milli> asleep{0};
  for (poll(); std::count_if(transfers_.begin(), transfers_.end(), hasTimeLeft) > 0; poll()) {
    const auto before = Clock::now();
    curl_multi_poll(multi_->handle, nullptr, 0, 5, nullptr);
    asleep += Clock::now() - before;
  }
  return asleep.count();
}

}  // namespace fm
