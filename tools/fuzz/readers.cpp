/*
 * Runs the app's readers on arbitrary bytes and checks what must hold for whatever they accept,
 * mostly by writing the result and reading it back. Input that a reader turns down ends the check
 * quietly, while a broken promise leaves as an exception that nothing here catches. Each call
 * builds the objects it needs afresh.
 */
#include "tools/fuzz/readers.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "core/main_record.h"
#include "economy/server_time.h"
#include "platform/formats/amf3.h"
#include "platform/formats/json.h"
#include "platform/formats/xml.h"
#include "platform/net/link_opener.h"
#include "platform/package/symbol.h"
#include "platform/runtime.h"
#include "platform/storage/memory_storage.h"
#include "services/invite_id.h"
#include "tools/fuzz/value_maker.h"

namespace fm::fuzz {
namespace {

void require(bool holds, const char* promise) {
  if (!holds) throw std::logic_error(promise);
}

// Whatever the app has taken in, it must be able to read what it writes.
void requireReadable(const MemoryStorage& storage, const char* file) {
  // Decoding is not enough: the value must be a record, so a file that holds a bare number or
  // string fails too.
  require(decodeAmf3(storage.read(file).value_or("")).value_or(Value()).record() != nullptr,
          "a written file decodes");
}

void storeEveryField(MainRecord& record) {
  for (StoredField* field : record.fields) field->store();
  record.saveNow();
}

struct CheckingBrowser : System {
  DeviceInfo deviceInfo() const override { return {}; }
  std::int64_t epochMilliseconds() const override { return 0; }
  LocalDate localDate() const override { return {}; }
  void exit() override {}
  void fail(const std::string&) override {}
  void warmFonts() override {}
  void launch(const std::string& uri) override {
    // A byte such as 0xe9 fails whether char is signed or not: it is then -23, below the space, or
    // 233, above 0x7f.
    require(std::ranges::all_of(uri, [](char byte) { return byte > ' ' && byte < 0x7f; }),
            "an opened link is printable ASCII");
  }
};

void useValues(const XmlElement& element, CheckingBrowser& browser) {
  // The result is dropped, as the conversion itself is under test: it must cope with any text.
  Value(element.text).toInt();
  for (const auto& [name, value] : element.attributes) {
    Value(value).toInt();
    if (const auto uri = safeLink(value)) browser.launch(*uri);
  }
  for (const XmlElement& child : element.children) useValues(child, browser);
}

}  // namespace

// Whatever the reader takes in, the writer writes again, the same way each time.
void storedFile(const std::string& bytes) {
  const std::optional<Value> read = decodeAmf3(bytes);
  if (!read) return;
  const std::optional<std::string> written = encodeAmf3(*read);
  require(written.has_value(), "what was read is written");
  const std::optional<Value> again = decodeAmf3(*written);
  require(again.has_value(), "what was written is read");
  // The two written forms are compared, not the input, because AMF3 can spell one value in several
  // ways.
  require(encodeAmf3(*again) == written, "and it reads back as it was");
  require(decodeJson(encodeJson(*read)).has_value(), "the cloud copy decodes");
}

void builtRecord(const std::string& bytes) {
  ValueMaker maker(bytes);
  const Value made = maker.make();
  const std::optional<std::string> written = encodeAmf3(made);
  // The writer may refuse any value, but it must refuse one that contains itself, which has no
  // finite plain form.
  require(!written || !ValueMaker::holdsItself(made), "a value that holds itself is not written");
  if (!written) return;
  const std::optional<Value> read = decodeAmf3(*written);
  require(read.has_value(), "what was written is read");
  require(encodeAmf3(*read) == written, "and it reads back as it was");
}

void packageJson(const std::string& bytes) {
  // A SymbolError is a proper refusal; any other exception gets out. The same bytes then go to the
  // JSON reader in either case.
  try {
    parseSymbol(bytes);
  } catch (const SymbolError&) {
  }
  if (const std::optional<Value> value = decodeJson(bytes)) {
    require(decodeJson(encodeJson(*value)).has_value(), "what was decoded is encoded and decoded");
  }
}

void feed(const std::string& bytes) {
  CheckingBrowser browser;
  if (const auto root = parseXml(bytes)) useValues(*root, browser);
}

void cloudContent(const std::string& bytes) {
  const RecordPtr cloud = decodeJson(bytes).value_or(Value()).record();
  if (!cloud) return;
  MemoryStorage storage;
  Runtime runtime;
  MainRecord record(storage, runtime.stage);
  // The storage is still empty, so no earlier progress mixes with the cloud record that is put in
  // next.
  record.load();
  record.sharedobj3 = cloud;
  record.retriveDatas1();
  storeEveryField(record);
  requireReadable(storage, "Frostmere.conf");
}

void referrer(const std::string& bytes) {
  // The keys have no bit set, one bit just above the lowest byte, and every bit set.
  for (const std::int32_t key : {0, 256, -1}) {
    const std::string id = xorString(bytes, key);
    if (!corectRefferal(id)) continue;
    require(id.find_first_of("/.#$[]") == std::string::npos, "an invite id is one database key");
    require(percentEncode(id).find_first_of("/?#. ") == std::string::npos, "and one path segment");
  }
}

void serverTime(const std::string& bytes) {
  const std::optional<double> seconds = serverSeconds(bytes);
  if (!seconds) return;
  // Both bounds are allowed. A NaN compares false with each of them and so breaks the promise as
  // well.
  require(*seconds >= kEarliestServerTime && *seconds <= kLatestServerTime,
          "a time that a server's clock can give");
}

}  // namespace fm::fuzz
