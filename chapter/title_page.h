#pragma once

#include "chapter/scene.h"

namespace fm {

// Builds the state "start": Play, and Continue if the handed record holds a run.
void showTitlePage(Scene& scene);

}  // namespace fm
