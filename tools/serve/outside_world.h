#pragma once

#include <functional>

#include "platform/net/http.h"
#include "tools/serve/node_tree.h"

namespace fm {

// What the publisher's hosts would answer: the site's files, the server time, the database under
// /db/ and the analytics address. It knows nothing of sockets or threads.
class OutsideWorld {
 public:
  explicit OutsideWorld(std::string site) : site_(std::move(site)) {}

  // The request's `url` is its decoded path, and its header names are in lower case.
  HttpResponse answer(const HttpRequest& request);

  NodeTree database;
  // Added to the server time.
  int secondsAhead = 0;
  // Hears each analytics event.
  std::function<void(const Value&)> onAnalytics;

 private:
  HttpResponse siteFile(const std::string& path) const;
  HttpResponse databaseNode(const HttpRequest& request);
  HttpResponse analytics(const HttpRequest& request) const;

  std::string site_;
};

}  // namespace fm
