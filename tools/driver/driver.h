#pragma once

#include <stdexcept>
#include <unordered_map>

#include "platform/desktop/desktop_services.h"
#include "platform/storage/memory_storage.h"
#include "shell/app_shell.h"
#include "tools/driver/virtual_device.h"

namespace fm {

// A command that could not be carried out.
struct DriverError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The app without a window, on virtual time. It is played as a player would play it: by touches
// that go through the real hit test. A `path` is instance names joined by dots; it means the
// topmost shown element that bears the last name and has the others, in order, among its ancestors.
class Driver {
 public:
  Driver();
  ~Driver();

  // What the app is started with. All of it lasts over a restart.
  BuildSettings settings;
  DesktopOptions desktop;
  MemoryStorage files;
  Storage* storage = &files;
  const Storage* bundle = nullptr;  // null: the packages of this build
  // The network is the first of these that is given; with none, every request fails at once.
  HttpClient* http = nullptr;
  std::string server;
  ScriptedHttp::Respond respond;  // may also be changed while the app runs
  // Puts fakes in the place of some of the desktop's services.
  std::function<DeviceServices(const DeviceServices&)> replaceServices;
  std::optional<std::int64_t> epochAtStart;  // in milliseconds; by default the real time
  // Real milliseconds, which give scripts their deadline of real time in each frame, as in the
  // window. None by default, so that no test depends on the machine's speed.
  std::function<double()> realTime;
  // Plays the app's sounds through the window's mixer, heard in virtual time, so that what
  // decoding them costs counts in each step. Without it they are silent and cost nothing.
  bool sound = false;

  // Launches the app. One that is running is stopped first.
  void start();
  // Ends the app in order: the background event comes first.
  void stop();
  // Ends the app without a word to it.
  void kill();
  // Started, and has neither exited nor failed.
  bool running() const;
  AppShell& app() const;
  Runtime& runtime() const;
  VirtualSystem& system() const;

  void wait(double milliseconds);
  // Each waits for at most 60 virtual seconds.
  void until(const std::function<bool()>& condition, const std::string& what = "the condition");
  void untilScreen(std::string_view label);
  void untilScene(std::string_view label);
  void untilVisible(std::string_view path);
  void untilHidden(std::string_view path);

  void tap(std::string_view path);
  void drag(std::string_view from, std::string_view to);
  void touch(Point point);
  // A '\b' erases the character before it.
  void type(std::string_view text);
  void back();
  void background();
  void foreground();

  std::string screen() const;
  // The loaded chapter's state.
  std::optional<std::string> scene() const;
  // A stored field of the app, and a key of the loaded chapter's record. Null when absent.
  Value field(std::string_view name) const;
  Value record(std::string_view key) const;
  Element& element(std::string_view path) const;
  std::string text(std::string_view path) const { return element(path).text(); }
  int frame(std::string_view path) const { return element(path).frame(); }
  bool visible(std::string_view path) const;
  bool tappable(std::string_view path) const;
  std::vector<std::string> targets() const;
  // What the journal has noted since the last call, in this run or earlier ones: each entry once,
  // with how often it was noted, as content may repeat one in every frame for as long as it runs.
  struct Noted {
    JournalEntry entry;
    std::size_t times = 1;
  };
  std::vector<Noted> events();
  Signal<const JournalEntry&> noted;
  // Around each touch, back key and step of time: between the two, only the app works.
  Signal<> delivering;
  Signal<> settled;
  // The real milliseconds that steps have spent waiting for the network so far, which is none of
  // the app's work.
  double networkWaits() const { return networkWaits_; }
  // Saves the screen as a PNG file.
  void shot(const std::string& file, int width = 1920, int height = 1080) const;

 private:
  struct Run;

  Run& run() const;
  Pointer& pointer() const;
  Point aim(std::string_view path) const;
  // Lets requests finish, and ends the app if it has asked for that.
  void settle();

  void keep(const JournalEntry& entry);

  std::vector<Noted> events_;
  std::unordered_map<std::size_t, std::size_t> eventAt_;  // by a hash of each, its place in events_
  double networkWaits_ = 0;
  std::unique_ptr<Run> run_;
};

}  // namespace fm
