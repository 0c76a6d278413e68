#include "tools/serve/outside_world.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/formats/json.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDatabase = "/db/";
constexpr std::string_view kNodeSuffix = ".json";

HttpResponse reply(int status, std::string body = "") {
  return {.ok = status == 200, .status = status, .body = std::move(body)};
}

std::optional<NodePath> nodePath(const std::string& url) {
  if (!url.ends_with(kNodeSuffix)) return std::nullopt;
  std::istringstream keys(
      url.substr(kDatabase.size(), url.size() - kDatabase.size() - kNodeSuffix.size()));
  NodePath path;
  for (std::string key; std::getline(keys, key, '/');) {
    if (!isNodeKey(key) || path.size() == kDeepestValue) return std::nullopt;
    path.push_back(key);
  }
  return path;
}

}  // namespace

HttpResponse OutsideWorld::answer(const HttpRequest& request) {
  if (request.url.starts_with(kDatabase)) return databaseNode(request);
  if (request.url == "/analytics") return analytics(request);
  if (request.method != "GET" && request.method != "HEAD") return reply(405);
  if (request.url == "/") return reply(200, "Frostmere's local server\n");
  if (request.url == "/korvelplay/GetDate1.php") {
    return reply(200, std::to_string(std::time(nullptr) + secondsAhead));
  }
  return siteFile(request.url);
}

HttpResponse OutsideWorld::siteFile(const std::string& path) const {
  if (path.find('\0') != std::string::npos) return reply(404);
  // Compared with dots and links resolved, since both could lead out of the site.
  std::error_code error;
  const fs::path site = fs::canonical(site_, error);
  if (error) return reply(404);
  const fs::path file = fs::canonical(site / fs::path(path).relative_path(), error);
  if (error || std::ranges::mismatch(site, file).in1 != site.end() ||
      !fs::is_regular_file(file, error)) {
    return reply(404);
  }
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return reply(403);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return reply(200, std::move(bytes).str());
}

HttpResponse OutsideWorld::databaseNode(const HttpRequest& request) {
  const std::optional<NodePath> path = nodePath(request.url);
  if (!path) return reply(400);
  int status = 200;
  if (request.method == "PUT" || request.method == "DELETE") {
    const std::optional<Value> value = request.method == "PUT" ? decodeJson(request.body) : Value();
    if (!value) return reply(400);
    const auto condition = request.headers.find("if-match");
    if (condition == request.headers.end() || condition->second == database.etag(*path)) {
      database.set(*path, *value);
    } else {
      status = 412;
    }
  } else if (request.method != "GET") {
    return reply(405);
  }
  HttpResponse response = reply(status, encodeJson(database.get(*path)));
  if (status == 412 || request.headers.contains("x-firebase-etag")) {
    response.headers["ETag"] = database.etag(*path);
  }
  return response;
}

HttpResponse OutsideWorld::analytics(const HttpRequest& request) const {
  if (request.method != "POST") return reply(405);
  const std::optional<Value> event = decodeJson(request.body);
  if (!event || !event->record()) return reply(400);
  if (onAnalytics) onAnalytics(*event);
  return reply(200);
}

}  // namespace fm
