#pragma once

#include <functional>
#include <memory>

#include "core/core.h"
#include "platform/script/sandbox.h"

namespace fm {

// A loaded promotion package: an instance of its symbol "main", and its script. It stays out of the
// library, and its script gets only `root`, `host.Language` and what `offer` adds.
class PromoPackage {
 public:
  using Offer = std::function<void(Sandbox&)>;

  // Null when `package` is null, has no "main", or its script fails. A package that `offer` gives
  // the names of a slot runs, after its main script, only while a host of showIn shows it: whatever
  // it has pending ends as that host leaves the stage or is hidden, and so does its question to
  // the player.
  static std::unique_ptr<PromoPackage> load(Core& core, const PackagePtr& package,
                                            const Offer& offer = {});
  PromoPackage(Core& core, const PackagePtr& package);
  ~PromoPackage();

  const ElementPtr& root() const { return root_; }
  Sandbox& script() { return script_; }

  // Puts the package into `host`, a showing anew with nothing pending from the one before.
  void showIn(Element& host);
  // What stands in for the package where it was shown, once its content has held the frames and
  // it has been stopped. A package that has been stopped does not load again in that run.
  void whenStopped(std::function<void()> standIn) { standIn_ = std::move(standIn); }
  bool stopped() const { return stopped_; }

 private:
  bool shown();
  void watch();
  void stop();

  Core& core_;
  PackagePtr package_;
  ElementPtr root_;
  Sandbox script_;
  std::weak_ptr<Element> host_;
  std::function<void()> standIn_;
  bool stopped_ = false;
  Owner watching_;
};

// The copy of the package `name` in the app's storage; null when it is missing or fails its check.
PackagePtr storedPackage(const Core& core, const std::string& name);

struct PackageDownload {
  PackagePtr package;  // verified
  std::string bytes;
  bool fromFallback = false;

  // Makes it the stored copy.
  bool store(Core& core) const;
};

// Fetches the package `name` from `url`, or after a 404 there from `fallbackUrl` if there is one.
// `done` runs only for a package that passes its check, so a bad download never costs a good copy;
// `failed` runs for any other end.
void downloadPackage(
    Core& core, const Owner& owner, const std::string& name, const std::string& url,
    const std::string& fallbackUrl, const std::function<void(const PackageDownload&)>& done,
    const std::function<void()>& failed = [] {});

}  // namespace fm
