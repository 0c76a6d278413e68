#include "promotion/promo_package.h"

#include "platform/package/package_file.h"

namespace fm {
namespace {

// A package is much larger than a feed, and may come slowly over a mobile network.
constexpr double kPackageTime = 120'000;

}  // namespace

std::unique_ptr<PromoPackage> PromoPackage::load(Core& core, const PackagePtr& package,
                                                 const Offer& offer) {
  if (!package || !package->archive().has("symbols/main.json")) return nullptr;
  if (core.frameWatch.stopped(package->name())) return nullptr;
  auto loaded = std::make_unique<PromoPackage>(core, package);
  // The names have to be in place before run(), since the main script may use them at once.
  if (offer) offer(loaded->script_);
  if (package->archive().has("scripts/main.lua") && !loaded->script_.run()) return nullptr;
  // Set after the main script has run, because shown() is false until showIn() has named a host.
  if (offer) loaded->script_.runWhile([raw = loaded.get()] { return raw->shown(); });
  loaded->watch();
  return loaded;
}

PromoPackage::PromoPackage(Core& core, const PackagePtr& package)
    : core_(core),
      package_(package),
      root_(core.stage.create(package, "main")),
      script_(core.stage, package) {
  root_->name = package->name();
  script_.offerProperty("root", [this] { return root_; });
  script_.offerProperty("host.Language", [&core] { return core.stage.language(); });
}

PromoPackage::~PromoPackage() {
  core_.links.withdraw(script_.pending());
  root_->remove();
}

void PromoPackage::showIn(Element& host) {
  core_.links.withdraw(script_.pending());
  script_.pending().drop();
  host_ = host.ptr();
  host.add(root_);
  watch();
}

// Each showing is the package shown last.
void PromoPackage::watch() {
  // The old watch goes first, so a package shown again keeps one watch instead of gathering one
  // for each showing.
  watching_.drop();
  core_.frameWatch.watch(
      watching_, package_, [this] { return root_->shown(); }, [this] { stop(); });
}

void PromoPackage::stop() {
  stopped_ = true;
  core_.links.withdraw(script_.pending());
  script_.close();
  root_->remove();
  if (standIn_) standIn_();
}

// A false answer has a side effect: it also withdraws the script's pending links. The host is held
// weakly, so a destroyed panel counts as hidden.
bool PromoPackage::shown() {
  const ElementPtr host = host_.lock();
  if (host && host->shown() && host->holds(*root_)) return true;
  core_.links.withdraw(script_.pending());
  return false;
}

PackagePtr storedPackage(const Core& core, const std::string& name) {
  auto bytes = core.device.storage.read(packageFileName(name));
  return bytes ? core.verifiedPackage(name, std::move(*bytes)) : nullptr;
}

bool PackageDownload::store(Core& core) const {
  return core.device.storage.write(packageFileName(package->name()), bytes);
}

void downloadPackage(Core& core, const Owner& owner, const std::string& name,
                     const std::string& url, const std::string& fallbackUrl,
                     const std::function<void(const PackageDownload&)>& done,
                     const std::function<void()>& failed) {
  // Core and owner are captured by reference and have to outlive the request; the strings and
  // callbacks are copies.
  const auto answered = [=, &core, &owner](const HttpResponse& response) {
    core.notifyurl.emit("onHTTPStatus-------------:" + std::to_string(response.status));
    if (response.status == 404 && !fallbackUrl.empty()) {
      const auto fromFallback = [done](const PackageDownload& second) {
        done({second.package, second.bytes, true});
      };
      // The empty fallback ends the chain: a second 404 goes on to the package check instead of
      // asking again.
      downloadPackage(core, owner, name, fallbackUrl, "", fromFallback, failed);
    } else if (const PackagePtr package = core.verifiedPackage(name, response.body)) {
      done({package, response.body});
    } else {
      failed();
    }
  };
  core.device.http.send(
      owner, {.url = url, .sizeLimit = kLargestPackage, .timeLimit = kPackageTime}, answered, {});
}

}  // namespace fm
