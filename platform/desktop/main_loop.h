#pragma once

#include "platform/desktop/curl_http.h"
#include "platform/desktop/desktop_system.h"
#include "platform/desktop/window.h"
#include "platform/desktop/writes_behind.h"

namespace fm {

// Runs the app on real time until its window is closed or it ends itself. Unless it has failed,
// the last thing it hears is the background event.
void runMainLoop(Runtime& runtime, Window& window, CurlHttp& http, WritesBehind& storage,
                 const DesktopSystem& system);

}  // namespace fm
