/*
 * Maps node paths to URLs and database operations to HTTP requests, all of which pass through
 * send(). An update is a read followed by a write that depends on the ETag read, started over when
 * another writer came between. Writes meant for a disconnect are held in memory until disconnect()
 * sends them.
 */
#include "platform/desktop/rest_database.h"

#include <algorithm>

#include "platform/formats/json.h"
#include "platform/net/link_opener.h"

namespace fm {
namespace {

constexpr int kTries = 6;
constexpr int kPreconditionFailed = 412;

// A null value stands for no node, hence DELETE.
HttpRequest writing(const Value& value) {
  if (value.isNull()) return {.method = "DELETE"};
  return {.method = "PUT",
          .headers = {{"Content-Type", "application/json"}},
          .body = encodeJson(value)};
}

std::optional<Value> valueIn(const HttpResponse& answer) {
  return answer.ok ? decodeJson(answer.body) : std::nullopt;
}

}  // namespace

void RestDatabase::start(const std::string& location) {
  // Trailing slashes go, as send() adds its own: "x//" becomes "x". A location of slashes alone
  // becomes empty, which makes send() drop requests.
  location_ = location.substr(0, location.find_last_not_of('/') + 1);
}

void RestDatabase::read(const Owner& owner, const NodePath& path,
                        std::function<void(const Value&)> answered) {
  send(owner, path, {}, [answered = std::move(answered)](const HttpResponse& answer) {
    // After a failed request or a body that does not decode, `answered` is not called.
    if (const auto value = valueIn(answer)) answered(*value);
  });
}

void RestDatabase::write(const NodePath& path, const Value& value) {
  send(owner_, path, writing(value), [](const HttpResponse&) {});
}

void RestDatabase::update(const NodePath& path, Change change) { tryUpdate(path, change, kTries); }

void RestDatabase::tryUpdate(const NodePath& path, const Change& change, int triesLeft) {
  // Only a conflict is tried again: after any other failure the write may have been made.
  const auto written = [=, this](const HttpResponse& answer) {
    // With six tries, the sixth conflict ends the update. Each try reads afresh, so `change` may
    // run up to six times and should depend only on the value it is given.
    if (answer.status == kPreconditionFailed && triesLeft > 1) {
      tryUpdate(path, change, triesLeft - 1);
    }
  };
  const auto wasRead = [=, this](const HttpResponse& answer) {
    const auto value = valueIn(answer);
    // Without an ETag the write could not be made conditional, so the update is given up.
    if (!value || !answer.headers.contains("etag")) return;
    HttpRequest request = writing(change(*value));
    // The server answers 412 if the node has changed since it was read.
    request.headers["if-match"] = answer.headers.at("etag");
    send(owner_, path, std::move(request), written);
  };
  send(owner_, path, {.headers = {{"X-Firebase-ETag", "true"}}}, wasRead);
}

void RestDatabase::writeOnDisconnect(const NodePath& path, const Value& value) {
  // A later value for the same path replaces the earlier one.
  onDisconnect_[path] = value;
}

void RestDatabase::disconnect() {
  // The map is emptied as it is taken, so a second call does not repeat the writes.
  for (const auto& [path, value] : std::exchange(onDisconnect_, {})) write(path, value);
}

void RestDatabase::send(const Owner& owner, const NodePath& path, HttpRequest request,
                        HttpClient::Done done) {
  // A request dropped here does not call `done`.
  if (location_.empty() || path.empty() || !std::ranges::all_of(path, isNodeKey)) return;
  request.url = location_;
  // The path {"a", "b"} becomes the location followed by "/a/b.json".
  for (const std::string& key : path) request.url += '/' + percentEncode(key);
  request.url += ".json";
  http_.send(owner, std::move(request), std::move(done), {});
}

}  // namespace fm
