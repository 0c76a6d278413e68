#pragma once

#include <string>

// What the fuzzer feeds: each function takes bytes from outside the way the app does, and throws
// std::logic_error when a promise of that reader is broken.
namespace fm::fuzz {

void storedFile(const std::string& bytes);
void builtRecord(const std::string& bytes);
void packageJson(const std::string& bytes);
void feed(const std::string& bytes);
void cloudContent(const std::string& bytes);
void referrer(const std::string& bytes);
void serverTime(const std::string& bytes);

}  // namespace fm::fuzz
