#pragma once

#include "chapter/scene.h"

namespace fm {

// What the UI kit's symbols do by themselves, whatever the chapter: their prices, and the buttons
// that lead straight to the app. Each function takes a new instance of its symbol.
namespace CommonCode {

// fGamePlayUI, with its menu panel.
void wireDisplay(Scene& scene, Element& display);
// fgameCong.
void wireCompletion(Scene& scene, Element& panel);
// btnskip.
void showSkipPrice(const Scene& scene, Element& button);

}  // namespace CommonCode
}  // namespace fm
