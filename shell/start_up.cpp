/*
 * Takes the app through a chain of screens, each bound to one member function that does its share
 * of the start-up work and names the next. Fixed delays link the steps from declaration to
 * preloader, which instead waits for the UI packages. Maintitle then creates the economy's panels
 * and opens the title. The delayed calls belong to owner_.
 */
#include "shell/start_up.h"

#include "shell/title_screen.h"

namespace fm {
namespace {

// The frames of the title art.
constexpr int kWithBanner = 1;
constexpr int kWithoutBanner = 2;

}  // namespace

StartUp::StartUp(Core& core, Services& services, Promotions& promotions, Economy& economy,
                 Progress& progress, Lifecycle& lifecycle)
    : core_(core),
      services_(services),
      promotions_(promotions),
      economy_(economy),
      progress_(progress),
      lifecycle_(lifecycle),
      uiPackages_(core) {
  const std::pair<Screen, void (StartUp::*)()> steps[] = {
      {Screen::declaration, &StartUp::declaration}, {Screen::purchase, &StartUp::purchase},
      {Screen::ganalytics, &StartUp::ganalytics},   {Screen::admob, &StartUp::admob},
      {Screen::promote, &StartUp::promote},         {Screen::coremob, &StartUp::coremob},
      {Screen::preloader, &StartUp::preloader},     {Screen::Maintitle, &StartUp::Maintitle}};
  for (const auto& [screen, step] : steps) {
    // `step = step` copies the member pointer, as the table is gone when the constructor returns.
    core_.screens.bind(screen, [this, step = step] { (this->*step)(); });
  }
  // Launch follows the bindings, since the intro's end goes to a screen bound above.
  launch();
}

void StartUp::launch() {
  constexpr int kLastIntroFrame = 120;
  Element& intro = core_.screens.show("Korvel");
  intro.bindFrame(kLastIntroFrame, owner_, [this, &intro] {
    intro.stop();
    core_.sounds.soundOff();
    core_.screens.go(Screen::declaration);
  });
  intro.gotoAndPlay(2);
  // The record is loaded only in declaration, so the switch is peeked at here. A null lets the
  // intro music play, just as a stored yes does.
  const Value musicOn = core_.record.peek(core_.record.bgsoundon);
  if (musicOn.isNull() || musicOn.toBool()) core_.audio.play("intro");
}

void StartUp::declaration() {
  core_.record.load();
  promotions_.banner.PromoteGame();
  Element& view = core_.screens.show("start_up");
  view["title"].gotoAndStop(kWithoutBanner);
  showVersion(view, core_.settings);
  progress_.packages.levelVersionCheckFun();
  // The delays are milliseconds: 1800 here and five of 1000 after it put preloader at least 6800
  // ms after this step.
  goAfter(1800, Screen::purchase);
  lifecycle_.handleBackgroundAndForeground();
}

void StartUp::purchase() {
  services_.adverts.InitAdIronSource();
  goAfter(1000, Screen::ganalytics);
}

void StartUp::ganalytics() {
  services_.analytics.start(core_.settings.text("analyticsAddress"));
  services_.invite.start();
  promotions_.slots.RewardpromotionHandler();
  promotions_.slots.ExitpromotionHandler();
  promotions_.banner.showAtStartUp();
  // The view is still the one that declaration showed.
  if (promotions_.banner.shown()) core_.screens.view()["title"].gotoAndStop(kWithBanner);
  goAfter(1000, Screen::admob);
}

void StartUp::admob() {
  services_.network.start();
  services_.rating.Application_Rater_init();
  goAfter(1000, Screen::promote);
}

void StartUp::promote() {
  services_.update.getAppUpdateInfo();
  progress_.selection.UnlockallLevels();
  services_.update.LoadExternalOffers();
  goAfter(1000, Screen::coremob);
}

void StartUp::coremob() {
  progress_.files.load();
  goAfter(1000, Screen::preloader);
}

void StartUp::preloader() {
  promotions_.campaign.newGamePromotion1();
  // If a package fails to load, the callback is not run and the start-up goes no further than this
  // screen.
  uiPackages_.load([this] { core_.screens.go(Screen::Maintitle); });
}

void StartUp::Maintitle() {
  services_.analytics.logPlayerEntryEvent();
  economy_.createPanels();
  core_.record.SessionNumber.add(1);
  core_.record.caseEnter.set(core_.record.lastEnter());
  core_.screens.go(Screen::Title);
}

void StartUp::goAfter(double delay, Screen next) {
  core_.scheduler.after(owner_, delay, [this, next] { core_.screens.go(next); });
}

}  // namespace fm
