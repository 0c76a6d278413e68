#pragma once

#include <string>

// What the fuzzer feeds to the readers of a package's content, once its signature holds: each
// function throws std::logic_error when a promise of that reader is broken.
namespace fm::fuzz {

void packageZip(const std::string& bytes);
void picture(const std::string& bytes);
void sound(const std::string& bytes);

}  // namespace fm::fuzz
