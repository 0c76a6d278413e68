#pragma once

#include <zip.h>

#include <map>
#include <string>

namespace fm {

// A zip of `entries`, each compressed with `method`, as the zip library writes it.
inline std::string zipWith(zip_int32_t method, const std::map<std::string, std::string>& entries) {
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, nullptr);
  zip_source_keep(buffer);
  zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
  for (const auto& [entry, content] : entries) {
    const zip_int64_t index = zip_file_add(
        zip, entry.c_str(), zip_source_buffer(zip, content.data(), content.size(), 0), 0);
    zip_set_file_compression(zip, index, method, 0);
  }
  zip_close(zip);
  zip_stat_t stat;
  zip_source_stat(buffer, &stat);
  std::string bytes(stat.size, '\0');
  zip_source_open(buffer);
  zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  return bytes;
}

// `zip`, whose end has no comment, with `comment` after its end; its length field is off by `off`.
inline std::string commented(std::string zip, const std::string& comment, int off = 0) {
  const std::size_t length = comment.size() + off;
  zip[zip.size() - 2] = static_cast<char>(length & 0xff);
  zip[zip.size() - 1] = static_cast<char>(length >> 8 & 0xff);
  return zip + comment;
}

}  // namespace fm
