#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/owner.h"
#include "platform/package/package.h"
#include "platform/script/native.h"

namespace fm {

class Interpreter;
class Stage;

// Runs the scripts of one package; docs/scripts.md says what they can do. They reach only the names
// offered here and the elements below those they are handed. An error of a script goes to the
// journal and ends that call, never the app. A sandbox may be destroyed by a function that its own
// script called: the script then stops where it is.
//
//   sandbox.offer("host.saveHintCount", [&](int chapter) { wallet.saveHintCount(chapter); });
//   sandbox.offerProperty("host.ssst", [&] { return ssst; }, [&](int n) { ssst = n; });
class Sandbox {
 public:
  Sandbox(Stage& stage, PackagePtr package);
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // A name is global ("playsound") or a member of an object ("host.coinPanel"), which exists from
  // its first member on. Offering a name again replaces it.
  void offer(const std::string& name, Native function);
  // Without `set`, writing it is an error of the script.
  void offerProperty(const std::string& name, Native get, Native set = {});
  // Serves every other member of `object`: get(name) and set(name, value).
  void offerFields(const std::string& object, Native get, Native set = {});

  // Runs scripts/main.lua. False when it is missing or fails.
  bool run();
  // What the script has put into that global variable; nil when it cannot be read.
  ScriptValue global(const std::string& name);
  // The script's global function of that name; empty when there is none.
  ScriptFunction function(const std::string& name);
  // Calls that function: nothing when there is none or it failed.
  std::optional<ScriptValue> call(const std::string& name, const ScriptArguments& arguments = {});

  // Owns the script's input handlers, frame functions, tweens and delays; the host may drop it.
  Owner& pending();
  // Ties the script to what shows the package: while `shown` says no, calls from the app are
  // refused and whatever the script has pending is dropped as it comes due, so that nothing of it
  // outlives the slot or panel that showed it.
  void runWhile(std::function<bool()> shown);
  // Stops the script for good: whatever it has pending is dropped, and every later call refused.
  void close();
  // Adds a listener that is called after an error of the script has gone to the journal.
  void onFailure(std::function<void()> listener);

 private:
  std::shared_ptr<Interpreter> interpreter_;
};

}  // namespace fm
