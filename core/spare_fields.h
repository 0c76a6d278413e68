#pragma once

#include <memory>
#include <vector>

#include "core/stored.h"

namespace fm {

// The fields that are restored like any other but that the app itself never reads.
std::vector<std::unique_ptr<StoredField>> declareSpareFields(FieldSet* set);

}  // namespace fm
