/*
 * Runs the app in virtual time and feeds it touches, keys and text. A Run holds one launch with
 * its devices and is built afresh by start, while the Driver keeps what outlasts it, such as the
 * noted events. After an input, settle lets requests finish, gives the scheduler its turn and
 * looks for an exit; wait moves the clock from one due event to the next. What cannot be done is
 * reported as a DriverError.
 */
#include "tools/driver/driver.h"

#include <cmath>
#include <fstream>

#include "platform/audio/silent_mixer.h"
#include "platform/desktop/curl_http.h"
#include "platform/desktop/file_storage.h"
#include "platform/desktop/folders.h"
#include "platform/desktop/stream_mixer.h"
#include "platform/render/painter.h"
#include "tools/driver/aim.h"

namespace fm {
namespace {

constexpr double kFrameTime = 1000.0 / Stage::kFrameRate;
// Time of the app, counted in frames by `until`, and not real time.
constexpr double kPatience = 60'000;
constexpr int kRealTimeForRequest = 2000;

BuildSettings redirected(BuildSettings settings, const std::string& server) {
  if (!server.empty()) settings.redirectHosts(server);
  return settings;
}

}  // namespace

// One launch of the app, and the device that it runs on.
struct Driver::Run {
  explicit Run(Driver& driver)
      : settings(redirected(driver.settings, driver.server)),
        curl(driver.server.empty() ? nullptr : std::make_unique<CurlHttp>(virtualLimits())),
        scripted(runtime.scheduler, driver.respond),
        system(*driver.storage, runtime.scheduler, driver.epochAtStart),
        device{*driver.storage, driver.bundle ? *driver.bundle : bundle, network(driver),
               driver.sound ? static_cast<Mixer&>(stream) : silence, system},
        desktop(runtime, device, driver.desktop),
        services(driver.replaceServices ? driver.replaceServices(desktop.all()) : desktop.all()) {}

  // A request's time runs out as the app's time passes, once it has had its real time.
  HttpLimits virtualLimits() {
    return {.now = [this] { return runtime.scheduler.now(); }};
  }

  // A client set on the driver comes first, then curl, which exists only when a server is named,
  // and last the scripted answers.
  HttpClient& network(const Driver& driver) {
    if (driver.http) return *driver.http;
    return curl ? static_cast<HttpClient&>(*curl) : scripted;
  }

  // Returns the real milliseconds that it waited for the network.
  double finishRequests() {
    // The network goes first, so that what its replies set off in the storage and on the stage is
    // settled too.
    const double waited = curl ? curl->waitUntilIdle(kRealTimeForRequest) : 0;
    device.storage.settle();
    runtime.stage.settle();
    return waited;
  }

  void setBackground(bool wanted) {
    // exchange gives the former state, so asking twice for the same one emits no second signal.
    if (std::exchange(inBackground, wanted) == wanted) return;
    (wanted ? runtime.background : runtime.foreground).emit();
    finishRequests();
  }

  void endInOrder() {
    // Both an exit noticed in settle and a later stop come here, and only the first may act.
    if (std::exchange(ended, true)) return;
    // The app hears the signal while its services are still connected; the requests that this sets
    // off are finished last.
    runtime.background.emit();
    desktop.disconnect();
    finishRequests();
  }

  // What a display frame of the device hears, once its time has passed. The voices are decoded
  // here, on the app's thread, as far as a frame's share goes.
  void listen() {
    constexpr auto kFrameSamples = 2 * static_cast<std::size_t>(StreamMixer::kSampleRate) /
                                   static_cast<std::size_t>(Stage::kFrameRate);
    std::vector<float> samples(kFrameSamples);
    // Only whole frames are mixed, and the remainder waits for the next call: after 2.5 frames two
    // are mixed and `heard` stands half a frame behind. The samples themselves go nowhere.
    for (; heard + kFrameTime <= runtime.scheduler.now(); heard += kFrameTime) {
      stream.decodeAhead(StreamMixer::kDecodedEachFrame);
      stream.mix(samples);
    }
  }

  // The order of these members matters. They are initialised from the top, and the later ones take
  // references to the runtime, the mixers and the system above them; they are destroyed from the
  // bottom, so the app goes before all that it runs on.
  const BuildSettings settings;
  Runtime runtime;
  FileStorage bundle{bundleFolder()};
  std::unique_ptr<CurlHttp> curl;
  ScriptedHttp scripted;
  SilentMixer silence;
  StreamMixer stream;
  double heard = 0;  // the virtual time up to which the sounds have been mixed
  VirtualSystem system;
  Device device;
  DesktopServices desktop;
  DeviceServices services;
  std::unique_ptr<AppShell> app;
  bool inBackground = false;
  bool ended = false;
  Owner owner;
};

Driver::Driver() = default;
Driver::~Driver() = default;

void Driver::start() {
  stop();
  run_ = std::make_unique<Run>(*this);
  runtime().stage.meter().realTime = realTime;
  // Connected before the launch, so that entries noted during it are kept as well.
  runtime().journal.noted.connect(run_->owner, [this](const JournalEntry& entry) {
    keep(entry);
    noted.emit(entry);
  });
  run_->app = AppShell::launch(runtime(), run_->device, run_->services, run_->settings);
  settle();
}

std::vector<Driver::Noted> Driver::events() {
  // The map holds indexes into events_, so the two must be emptied together.
  eventAt_.clear();
  return std::exchange(events_, {});
}

// Entries alike in kind and name are kept once, with a count. The map stores only a hash, so the
// entry it leads to is compared in full; if two different entries share a hash, the later one is
// appended each time and the count of the first stays right.
void Driver::keep(const JournalEntry& entry) {
  const std::size_t hash =
      std::hash<std::string>{}(entry.name) ^ static_cast<std::size_t>(entry.kind);
  const auto [at, isNew] = eventAt_.try_emplace(hash, events_.size());
  Noted* kept = isNew ? nullptr : &events_[at->second];
  if (kept && kept->entry.kind == entry.kind && kept->entry.name == entry.name) {
    ++kept->times;
  } else {
    events_.push_back({entry});
  }
}

void Driver::stop() {
  // A run that has failed is dropped without the orderly end, which would call into the app again.
  if (run_ && !run_->system.failure) run_->endInOrder();
  kill();
}

void Driver::kill() { run_.reset(); }

bool Driver::running() const { return run_ && !run_->system.ending(); }

// Gives the run only while the app is alive. Otherwise it throws, with the failure's own text if
// there is one.
Driver::Run& Driver::run() const {
  if (running()) return *run_;
  throw DriverError(run_ ? run_->system.failure.value_or("the app has ended")
                         : "the app is not running");
}

// These three still answer after the app has ended, as long as its run is kept, so its last state
// can be read. The pointer is refused by then, as a touch needs a living app.
AppShell& Driver::app() const { return run_ && run_->app ? *run_->app : *run().app; }
Runtime& Driver::runtime() const { return run_ ? run_->runtime : run().runtime; }
VirtualSystem& Driver::system() const { return run_ ? run_->system : run().system; }
Pointer& Driver::pointer() const { return run().runtime.stage.pointer(); }

// Needs a run, though not a living app: the steps after the turn are also taken for one that has
// just ended.
void Driver::settle() {
  networkWaits_ += run_->finishRequests();
  if (running()) {
    // The target is the present time, so settling does not move the clock.
    runtime().scheduler.advanceTo(runtime().scheduler.now());
    runtime().turnEnded.emit(std::nullopt);
  }
  if (sound) run_->listen();
  // Looked at after the turn, in which the app may have asked to exit. Listeners to `settled` come
  // last and see the outcome.
  if (run_->system.exited) run_->endInOrder();
  settled.emit();
}

void Driver::wait(double milliseconds) {
  Scheduler& scheduler = run().runtime.scheduler;
  // Fixed before the first settle. With an event due in 20 ms, a wait of 50 ms goes to 20,
  // settles, and goes on to 50 unless something else falls due; it stops early if the app ends.
  const double end = scheduler.now() + milliseconds;
  settle();
  while (running() && scheduler.now() < end) {
    delivering.emit();
    scheduler.advanceTo(std::min(end, scheduler.nextDue().value_or(end)));
    settle();
  }
}

void Driver::until(const std::function<bool()>& condition, const std::string& what) {
  // The condition is tried before any time passes, so one that already holds costs nothing. Time
  // that the condition itself spends is not counted.
  for (int frames = 0; !condition(); ++frames) {
    if (frames * kFrameTime >= kPatience) {
      throw DriverError("timed out waiting for " + what + " on screen \"" + screen() + '"');
    }
    wait(kFrameTime);
  }
}

void Driver::untilScreen(std::string_view label) {
  until([&] { return screen() == label; }, "screen " + std::string(label));
}

void Driver::untilScene(std::string_view label) {
  until([&] { return scene() == label; }, "scene " + std::string(label));
}

void Driver::untilVisible(std::string_view path) {
  until([&] { return visible(path); }, std::string(path) + " to show");
}

void Driver::untilHidden(std::string_view path) {
  until([&] { return !visible(path); }, std::string(path) + " to go");
}

Point Driver::aim(std::string_view path) const {
  Element& wanted = element(path);
  if (const auto point = aimAt(wanted)) return *point;
  // The message names what lies at the element's middle, which tells what is in the way.
  throw DriverError(std::string(path) + " is covered or takes no input; a touch there lands on \"" +
                    pointer().targetAt(wanted.stageBounds().centre()).path() + '"');
}

void Driver::tap(std::string_view path) { touch(aim(path)); }

void Driver::touch(Point point) {
  delivering.emit();
  pointer().press(point);
  // The press alone may end the app, and pointer() would then throw.
  if (running()) pointer().release(point);
  settle();
}

void Driver::drag(std::string_view from, std::string_view to) {
  constexpr int kMoves = 6;
  const Point start = aim(from);
  // What something is dropped on need not take input itself.
  Element& goal = element(to);
  // Both ends are found before the press, while the dragged item still lies in its place and
  // cannot cover the goal.
  const Point end = aimAt(goal).value_or(goal.stageBounds().centre());
  pointer().press(start);
  for (int move = 1; move <= kMoves; ++move) {
    // Even steps, one for each frame: move 3 of 6 is halfway, and move 6 is exactly at the end.
    const double way = static_cast<double>(move) / kMoves;
    pointer().move({std::lerp(start.x, end.x, way), std::lerp(start.y, end.y, way)});
    wait(kFrameTime);
  }
  delivering.emit();
  pointer().release(end);
  settle();
}

void Driver::type(std::string_view text) {
  Stage& stage = run().runtime.stage;
  if (!stage.wantsKeyboard()) throw DriverError("no input text has the focus");
  // Each '\b' erases one character: "ab\bc" types "ab", erases once and types "c".
  for (std::size_t erase = text.find('\b'); erase != text.npos; erase = text.find('\b')) {
    stage.typeText(text.substr(0, erase));
    stage.eraseCharacter();
    text.remove_prefix(erase + 1);
  }
  stage.typeText(text);
  settle();
}

void Driver::back() {
  delivering.emit();
  // Reached when pressBack answers false, that is, when nothing in the app has taken the key.
  if (!run().runtime.pressBack()) system().exit();
  settle();
}

void Driver::background() {
  run().setBackground(true);
  settle();
}

void Driver::foreground() {
  run().setBackground(false);
  settle();
}

std::string Driver::screen() const { return std::string(labelOf(app().core.screens.current())); }

std::optional<std::string> Driver::scene() const {
  const CurrentChapter& chapter = app().core.chapter;
  return chapter.loaded() ? std::optional(chapter->state()) : std::nullopt;
}

Value Driver::field(std::string_view name) const {
  MainRecord& stored = app().core.record;
  const StoredField* known = stored.field(name);
  // Names without a stored field of their own are looked up in sharedobj3.
  return known ? known->toValue() : stored.sharedobj3->get(name);
}

Value Driver::record(std::string_view key) const {
  const CurrentChapter& chapter = app().core.chapter;
  const RecordPtr stored = chapter.loaded() ? chapter->record() : nullptr;
  // Without a loaded chapter or its record the answer is a default Value and no error, so a
  // counter can be asked for at any time while the app can be read.
  return stored ? stored->get(key) : Value();
}

Element& Driver::element(std::string_view path) const {
  if (Element* found = findShown(run().runtime.stage, path)) return *found;
  throw DriverError(std::string(path) + " is not shown on screen \"" + screen() + '"');
}

bool Driver::visible(std::string_view path) const {
  return findShown(run().runtime.stage, path) != nullptr;
}

// The order matters, as element throws for a path that is not shown.
bool Driver::tappable(std::string_view path) const { return visible(path) && aimAt(element(path)); }

std::vector<std::string> Driver::targets() const { return reachableTargets(run().runtime.stage); }

void Driver::shot(const std::string& file, int width, int height) const {
  Painter painter(width, height, run().runtime.journal);
  const DrawList list = runtime().stage.drawList();
  // A frame decodes only so much; the picture is taken once all is shown.
  painter.paint(list);
  while (painter.unfinished()) painter.paint(list);
  // The flush brings out a failed write before the stream's state is tested.
  if (!(std::ofstream(file, std::ios::binary) << encodePng(painter.screen()) << std::flush)) {
    throw DriverError("cannot write " + file);
  }
}

}  // namespace fm
