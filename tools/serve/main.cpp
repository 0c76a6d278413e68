#include <CLI/CLI.hpp>
#include <csignal>
#include <filesystem>
#include <iostream>

#include "platform/formats/json.h"
#include "tools/serve/local_server.h"

int main(int argc, char** argv) {
  std::string site = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "site";
  int port = 0;
  CLI::App app(
      "Frostmere's outside world on loopback. Prints its URL, then each analytics event it gets.");
  app.add_option("--site", site, "The folder to serve")
      ->check(CLI::ExistingDirectory)
      ->capture_default_str();
  app.add_option("--port", port, "The port; any free one by default")->check(CLI::Range(0, 65535));
  CLI11_PARSE(app, argc, argv);

  // Blocked before the server's threads start, so that they come to this one.
  sigset_t endings;
  sigemptyset(&endings);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&endings, signal);
  pthread_sigmask(SIG_BLOCK, &endings, nullptr);

  try {
    fm::LocalServer server(site, port);
    server.onAnalytics([](const fm::Value& event) {
      std::cout << "analytics " << fm::encodeJson(event) << std::endl;
    });
    std::cout << server.url() << std::endl;
    int signal = 0;
    sigwait(&endings, &signal);
  } catch (const std::runtime_error& error) {
    std::cerr << "frostmere-serve: " << error.what() << '\n';
    return 1;
  }
}
