// frostmere-preview: draws one symbol of a built package, for whoever works on its art.

#include <CLI/CLI.hpp>
#include <iostream>

#include "core/core.h"
#include "platform/base/journal_printer.h"
#include "platform/desktop/file_storage.h"
#include "platform/desktop/folders.h"
#include "platform/render/painter.h"

namespace {

using namespace fm;

// `order` is FRAME or PATH=FRAME, with a number or a label for FRAME.
void sendToFrame(Element& root, const std::string& order) {
  const std::size_t equals = order.find('=');
  Element& clip = equals == std::string::npos ? root : root[order.substr(0, equals)];
  const std::string frame = order.substr(equals + 1);
  clip.gotoAndStop(clip.frameOf(frame) > 0 ? clip.frameOf(frame) : Value(frame).toInt());
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Draws one symbol of a built package as a PNG of 1920 x 1080.");
  std::filesystem::path package;
  std::string symbol;
  std::string output;
  std::string language = "english";
  std::vector<std::string> frames;
  std::vector<std::string> shown;
  std::vector<std::string> hidden;
  std::pair<double, double> origin;
  int played = 0;
  app.add_option("package", package, "A package of the app by name, or the path of a .pak")
      ->required();
  app.add_option("symbol", symbol)->required();
  app.add_option("output", output)->required();
  app.add_option("--frame", frames, "[PATH=]FRAME");
  app.add_option("--show", shown);
  app.add_option("--hide", hidden);
  app.add_option("--play", played, "Display frames to let pass");
  app.add_option("--at", origin, "Where the symbol's origin goes")->delimiter(',');
  app.add_option("--language", language);
  CLI11_PARSE(app, argc, argv);

  Runtime runtime;
  const Owner owner;
  runtime.journal.noted.connect(
      owner, [](const auto& entry) { std::cerr << escapedControls(entry.name) << '\n'; });
  const FileStorage folder(package.has_parent_path() ? package.parent_path().string()
                                                     : bundleFolder());
  runtime.stage.setLanguage(language);
  Element& root = runtime.stage.root().add(
      runtime.stage.create(bundledPackage(folder, BuildSettings(), package.stem()), symbol));
  root.moveTo({root.x + origin.first, root.y + origin.second});
  for (const std::string& order : frames) sendToFrame(root, order);
  for (const std::string& path : shown) root[path].visible = true;
  for (const std::string& path : hidden) root[path].visible = false;
  runtime.scheduler.advanceTo((played + 0.5) * 1000 / Stage::kFrameRate);

  Painter painter(1920, 1080, runtime.journal);
  painter.paint(runtime.stage.drawList());
  return std::ofstream(output, std::ios::binary) << encodePng(painter.screen()) ? 0 : 1;
}
