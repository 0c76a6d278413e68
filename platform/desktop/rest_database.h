#pragma once

#include <map>

#include "platform/net/http.h"
#include "platform/services/realtime_database.h"

namespace fm {

// The realtime database through its REST form: GET, PUT and DELETE on "<path>.json".
class RestDatabase : public RealtimeDatabase {
 public:
  explicit RestDatabase(HttpClient& http) : http_(http) {}

  bool supported() const override { return true; }
  void start(const std::string& location) override;

  void read(const Owner& owner, const NodePath& path,
            std::function<void(const Value&)> answered) override;
  void write(const NodePath& path, const Value& value) override;
  void update(const NodePath& path, Change change) override;
  void writeOnDisconnect(const NodePath& path, const Value& value) override;

  // REST has no connection whose end the server could notice, so an orderly exit calls this.
  void disconnect();

 private:
  void tryUpdate(const NodePath& path, const Change& change, int triesLeft);
  void send(const Owner& owner, const NodePath& path, HttpRequest request, HttpClient::Done done);

  HttpClient& http_;
  std::string location_;
  std::map<NodePath, Value> onDisconnect_;
  Owner owner_;
};

}  // namespace fm
