#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The pages of an Ogg file, to be changed and sealed again with a check sum that holds.
namespace fm::fuzz {

inline constexpr std::size_t kOggPageHeader = 27;  // up to the count of segments

// The pages from the first, up to the first that is not whole.
inline std::vector<std::string> oggPages(std::string_view ogg) {
  std::vector<std::string> pages;
  for (std::size_t at = 0; at + kOggPageHeader <= ogg.size() && ogg.substr(at, 4) == "OggS";) {
    const auto segments = static_cast<unsigned char>(ogg[at + kOggPageHeader - 1]);
    std::size_t length = kOggPageHeader + segments;
    for (std::size_t segment = 0; segment < segments && at + kOggPageHeader + segment < ogg.size();
         ++segment) {
      length += static_cast<unsigned char>(ogg[at + kOggPageHeader + segment]);
    }
    if (at + length > ogg.size()) break;
    pages.emplace_back(ogg.substr(at, length));
    at += length;
  }
  return pages;
}

// Where the data of a page begins.
inline std::size_t oggDataOf(const std::string& page) {
  return kOggPageHeader + static_cast<unsigned char>(page[kOggPageHeader - 1]);
}

// `page` with the check sum of what it holds now.
inline std::string sealedOggPage(std::string page) {
  constexpr std::size_t kSum = 22;
  page.replace(kSum, 4, 4, '\0');
  std::uint32_t crc = 0;
  for (const char byte : page) {
    crc ^= static_cast<std::uint32_t>(static_cast<unsigned char>(byte)) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = crc << 1 ^ ((crc >> 31) != 0 ? 0x04c11db7U : 0);
  }
  for (std::size_t byte = 0; byte < 4; ++byte)
    page[kSum + byte] = static_cast<char>(crc >> (8 * byte));
  return page;
}

}  // namespace fm::fuzz
