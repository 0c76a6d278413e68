#pragma once

#include "platform/base/scheduler.h"
#include "platform/desktop/desktop_system.h"
#include "platform/net/http.h"

namespace fm {

// This machine on a virtual clock. Links go no further than the journal.
class VirtualSystem : public DesktopSystem {
 public:
  VirtualSystem(Storage& storage, const Scheduler& scheduler, std::optional<std::int64_t> epoch)
      : DesktopSystem(storage),
        scheduler_(scheduler),
        epochAtStart_(epoch.value_or(DesktopSystem::epochMilliseconds())) {}

  std::int64_t epochMilliseconds() const override {
    return epochAtStart_ + static_cast<std::int64_t>(scheduler_.now());
  }
  void launch(const std::string&) override {}
  // Fonts load as they are first needed, the same in every run.
  void warmFonts() override {}

 private:
  const Scheduler& scheduler_;
  std::int64_t epochAtStart_;
};

// A network that answers through a function, without any time passing. Without a function, every
// request fails.
class ScriptedHttp : public HttpClient {
 public:
  using Respond = std::function<HttpResponse(const HttpRequest&)>;

  ScriptedHttp(Scheduler& scheduler, const Respond& respond)
      : scheduler_(scheduler), respond_(respond) {}

  void send(const Owner& owner, HttpRequest request, Done done, Progress) override {
    HttpResponse response = respond_ ? respond_(request) : HttpResponse{};
    if (done) scheduler_.after(owner, 0, std::bind_front(std::move(done), std::move(response)));
  }

 private:
  Scheduler& scheduler_;
  const Respond& respond_;
};

}  // namespace fm
