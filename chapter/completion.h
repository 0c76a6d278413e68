#pragma once

#include "chapter/scene.h"

namespace fm {

// Falls by one a second from 4480, and drops to 2000 after twelve minutes.
int scoreValue(int secondsPlayed);
// 3, 4 or 5.
int starsFor(int score);

// The state "cong": fills the new completion `panel`, has the app book the run, and forgets it.
void congHandler(Scene& scene, Element& panel);

}  // namespace fm
