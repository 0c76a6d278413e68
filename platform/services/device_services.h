#pragma once

#include "platform/services/share_sheet.h"

namespace fm {

// The outside services of the device. Each says for itself whether it is supported.
struct DeviceServices {
  ShareSheet& shareSheet;
};

}  // namespace fm
