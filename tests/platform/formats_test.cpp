/*
 * Holds the readers and writers of AMF3, JSON, XML and whole numbers to exact bytes, texts and
 * limits. Most tests are a table of inputs and expected results that one loop checks, with the
 * input or a name shown on failure. Values go through the writer and back through the reader, so
 * that the two must agree, and damaged or oversized input must come back as an empty result. The
 * small builders make byte strings from notation and values of a chosen depth or size, so that a
 * limit is tried both at its edge and one step beyond.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/formats/amf3.h"
#include "platform/formats/json.h"
#include "platform/formats/longest_text.h"
#include "platform/formats/numbers.h"
#include "platform/formats/xml.h"

namespace fm {
namespace {

// "0a 0b" is two bytes, and 'ab' the bytes of a text.
std::string bytes(std::string_view notation) {
  std::string out;
  // A quoted run is copied as it stands, so its closing quote must be there. Otherwise two hex
  // digits make one byte: i++ leaves i on the second digit and the loop steps past it. "05 'ab'"
  // becomes 05 61 62.
  for (std::size_t i = 0; i < notation.size(); ++i) {
    if (notation[i] == '\'') {
      while (notation[++i] != '\'') out += notation[i];
    } else if (notation[i] != ' ') {
      out += static_cast<char>(std::stoi(std::string(notation.substr(i++, 2)), nullptr, 16));
    }
  }
  return out;
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  while (times-- > 0) out += text;
  return out;
}

TEST(Amf3, WritesAndReadsTheBytesOfThePublishedFormat) {
  // The outer array is object 0 and this one object 1, so its second use is written as the
  // reference 09 02, the index shifted left by one.
  const ArrayPtr shared = makeArray({1});
  const ArrayPtr mixed = makeArray({true});
  mixed->named["k"] = 2;
  // Integers carry seven bits a byte, with the high bit set while more follow, and a fourth byte
  // carries eight: 128 is 81 00. Beyond 29 signed bits a whole number is written as a double, as
  // 268435456 is. Lengths are doubled plus one, so "é" with its two bytes has 05. The empty text
  // is 01 and takes no place among the texts referred to, so the second "ab" is still reference 0.
  const std::pair<Value, const char*> cases[] = {
      {Value::Undefined{}, "00"},
      {Value(), "01"},
      {false, "02"},
      {127, "04 7f"},
      {128, "04 81 00"},
      {16384, "04 81 80 00"},
      {2097152, "04 80 c0 80 00"},
      {268435455, "04 bf ff ff ff"},
      {-1, "04 ff ff ff ff"},
      {-268435456, "04 c0 80 80 00"},
      {268435456, "05 41 b0 00 00 00 00 00 00"},
      {1.5, "05 3f f8 00 00 00 00 00 00"},
      {"é", "06 05 c3 a9"},
      {makeArray({"ab", "", "ab"}), "09 07 01 06 05 'ab' 06 01 06 00"},
      {mixed, "09 03 03 'k' 04 02 01 03"},
      {makeArray({shared, shared}), "09 05 01 09 03 01 04 01 09 02"},
      {makeRecord({{"a", makeRecord({{"a", 1}})}}), "0a 0b 01 03 'a' 0a 01 00 04 01 01 01"},
  };
  for (const auto& [value, notation] : cases) {
    EXPECT_EQ(encodeAmf3(value), bytes(notation)) << notation;
    EXPECT_EQ(decodeAmf3(bytes(notation)), value) << notation;
  }
}

TEST(Amf3, ReadsSealedObjectsAndKeepsSharedArraysShared) {
  // Two objects of the class P with the sealed member x; the second refers to the first's traits.
  EXPECT_EQ(decodeAmf3(bytes("09 05 01 0a 13 03 'P' 03 'x' 04 01 0a 01 04 02")),
            Value(makeArray({makeRecord({{"x", 1}}), makeRecord({{"x", 2}})})));
  // Compares the arrays themselves, not their contents: two equal copies would pass a comparison
  // of values.
  const ArrayPtr twice = decodeAmf3(bytes("09 05 01 09 01 01 09 02"))->array();
  EXPECT_EQ(twice->get(0).array(), twice->get(1).array());
}

TEST(Amf3, RefusesHostileInput) {
  // Each array holds the one before it twice: tiny to read, but 2^40 values to walk through.
  std::string doubling = bytes("09 53 01 09 01 01");
  // 0x7f announces 63 items. The first is four arrays deep and its outermost is object 1; the loop
  // adds the other 62.
  std::string chain = bytes("09 7f 01 09 03 01 09 03 01 09 03 01 09 01 01");
  for (char n = 1; n <= 40; ++n) {
    doubling += bytes("09 05 01") + repeated({9, static_cast<char>(n * 2)}, 2);
  }
  // Shallow as written, but each array holds the one before it.
  for (int n = 0; n < 62; ++n) {
    // The first added array refers to the nest of four, and each later one to the array added just
    // before it, which is object n + 4. From index 64 the doubled index needs two bytes: 65 gives
    // 130, written as 81 02.
    const int index = n == 0 ? 1 : n + 4;
    chain += bytes("09 03 01 09");
    if (index >= 64) chain += '\x81';
    chain += static_cast<char>(index * 2 % 128);
  }
  // The cyclic array refers to itself as object 0, and the huge ones announce 268435455 items or
  // bytes that never follow. The endless nesting has to be refused without exhausting the stack.
  const std::pair<const char*, std::string> cases[] = {
      {"cyclic", bytes("09 03 01 09 00")},
      {"unknown string", bytes("06 02")},
      {"unknown traits", bytes("0a 05")},
      {"externalizable", bytes("0a 07 01")},
      {"huge array", bytes("09 ff ff ff ff 01")},
      {"huge string", bytes("06 ff ff ff ff 'a'")},
      {"endless nesting", repeated(bytes("09 03 01"), 100000)},
      {"doubling references", doubling},
      {"deep references", chain},
  };
  for (const auto& [name, input] : cases) EXPECT_FALSE(decodeAmf3(input)) << name;

  // Cuts a valid text after every byte but the last. Each beginning must be refused, not read as a
  // smaller value.
  const std::string whole = *encodeAmf3(makeRecord({{"list", makeArray({1.5, "text", 300})}}));
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    EXPECT_FALSE(decodeAmf3(whole.substr(0, cut))) << cut;
  }
}

// Each holds the one below it twice: `levels` arrays that a walk visits 2^levels times.
Value doubling(int levels) {
  Value value = makeArray();
  while (levels-- > 0) value = makeArray({value, value});
  return value;
}

Value nested(int depth) {
  Value value = 1;
  while (depth-- > 0) value = makeArray({value});
  return value;
}

// Reaches two levels deeper than `height` through a reference.
Value referredTwice(int height) {
  // The shared value is met first one level down, where it is written out, and then two levels
  // down, where it is a mere reference. The writer has to count the depth behind that reference
  // too.
  const Value shared = nested(height);
  return makeArray({shared, makeArray({shared})});
}

TEST(Amf3, ReadsBackWhatItWritesUpToItsLimits) {
  // A text that a script has put many times into many lists is written once; read back, each
  // list holds its own copies.
  const std::string text(16000, 'h');
  // Written out in full, the 4950 copies of 16000 bytes would take about 79 MB.
  const RecordPtr repeatedTexts = makeRecord();
  for (int list = 0; list < 9; ++list) {
    repeatedTexts->set("list" + std::to_string(list), makeArray(std::vector<Value>(550, text)));
  }
  const ArrayPtr shared = makeArray({makeRecord({{"key", "value"}}), text});
  const RecordPtr sharedObjects = makeRecord();
  for (int key = 0; key < 100; ++key) sharedObjects->set(std::to_string(key), shared);
  // These lie just within the limits. A walk through doubling(23) meets 2^24 - 1 arrays, and one
  // level more, as in the next test, is too many.
  const Value cases[] = {
      repeatedTexts, sharedObjects, nested(kDeepestValue), referredTwice(kDeepestValue - 2),
      doubling(23),
  };
  for (const Value& value : cases) {
    const std::optional<std::string> written = encodeAmf3(value);
    ASSERT_TRUE(written);
    EXPECT_EQ(decodeAmf3(*written), value);
  }
}

TEST(Amf3, WritesNothingThatItCouldNotReadBack) {
  const ArrayPtr cycle = makeArray();
  cycle->push(makeArray({cycle}));
  const std::pair<const char*, Value> cases[] = {
      {"cyclic", cycle},
      {"too deep", nested(kDeepestValue + 1)},
      {"too deep through a reference", referredTwice(kDeepestValue - 1)},
      {"too long a walk", doubling(24)},
  };
  for (const auto& [name, value] : cases) EXPECT_FALSE(encodeAmf3(value)) << name;
  // The two arrays hold each other. Emptying one breaks the ring, which counted references alone
  // would never free.
  cycle->items.clear();
}

TEST(Value, ConvertsBetweenKinds) {
  EXPECT_EQ(Value(" 12.9 ").toInt(), 12);
  EXPECT_EQ(Value("1.2.3").toInt(), 0);
  EXPECT_TRUE(std::isnan(Value("1.2.3").toNumber()));
  // Whole numbers wrap at 32 bits: 4294967297 is 2^32 + 1 and leaves 1. 1e300 is a multiple of
  // 2^32 and leaves 0.
  EXPECT_EQ(Value(4294967297.0).toInt(), 1);
  EXPECT_EQ(Value(1e300).toInt(), 0);
  EXPECT_EQ(Value(7.0).toText(), "7");
  EXPECT_TRUE(Value("false").toBool());
  EXPECT_FALSE(Value(std::nan("")).toBool());
}

TEST(Json, ExchangesRecordsAndRefusesWhatIsNoJson) {
  const Value record = makeRecord({{"a", makeArray({10.0, 0.5, "é", true, Value()})}});
  EXPECT_EQ(encodeJson(record), R"({"a":[10,0.5,"é",true,null]})");
  EXPECT_EQ(decodeJson(encodeJson(record)), record);
  EXPECT_EQ(encodeJson(std::nan("")), "null");
  EXPECT_FALSE(decodeJson(R"({"a":)"));
  // Exactly kDeepestValue brackets are read and one more pair is refused, the same limit that the
  // AMF3 writer keeps.
  EXPECT_TRUE(decodeJson(repeated("[", kDeepestValue) + repeated("]", kDeepestValue)));
  EXPECT_FALSE(decodeJson(repeated("[", kDeepestValue + 1) + repeated("]", kDeepestValue + 1)));
  EXPECT_FALSE(decodeJson(repeated("[", 100000) + repeated("]", 100000)));
}

// Each doubtful text reads one way: as the value shown, or as no JSON at all.
TEST(Json, ReadsNumbersAtTheEdgesAndRepeatedKeysOneWay) {
  // A number too large for a double is refused, while one too small becomes 0.
  // 18446744073709551616 is 2^64, past every 64-bit integer, and is read as a double. Of two equal
  // keys the later wins.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"1e400", std::nullopt},
      {"[1, -1e400]", std::nullopt},
      {"[-0, -0.0, 1e-400]", "[0,0,0]"},
      {"[18446744073709551616, -1e300]", "[1.8446744073709552e+19,-1e+300]"},
      {R"({"a": 1, "a": 2})", R"({"a":2})"},
      {"[NaN, Infinity]", std::nullopt},
      {R"("\ud800")", std::nullopt},
      {"\"\xff\"", std::nullopt},
      {"[1,]", std::nullopt},
  };
  for (const auto& [text, read] : cases) {
    const std::optional<Value> value = decodeJson(text);
    // Compares the text written again, since -0.0 equals 0.0 as a number and only its text would
    // show a sign that was kept.
    EXPECT_EQ(value ? std::optional(encodeJson(*value)) : std::nullopt, read) << text;
  }
}

TEST(Xml, ReadsChildrenAndAttributesAndRefusesWhatIsMalformed) {
  const auto root = parseXml(R"(<list><L2>3</L2><Link id="a&amp;b"/></list>)");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->child("L2").text, "3");
  EXPECT_EQ(root->child("Link").attribute("id"), "a&b");
  // A missing child is an empty element, so lookups can be chained without a check at each step.
  EXPECT_EQ(root->child("none").child("deeper").attribute("id"), "");
  EXPECT_FALSE(parseXml("<list><L2>3</list>"));
  EXPECT_FALSE(parseXml(""));
  EXPECT_FALSE(parseXml(repeated("<a>", 100000) + repeated("</a>", 100000)));
}

// A feed's value that no feed needs, such as a game's name of 900 KB, reads as a missing one.
TEST(Xml, ReadsAValueLongerThanAnyTextAsMissing) {
  const std::string longest(kLongestText, 'n');
  const std::string longer(kLongestText + 1, 'n');
  // A is exactly at the limit and B one byte over, in both attribute and text. B's values read as
  // empty while the document and A stay whole.
  const auto root = parseXml("<p><A id='" + longest + "'>" + longest + "</A><B id='" + longer +
                             "'>" + longer + "</B></p>");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->child("A").attribute("id"), longest);
  EXPECT_EQ(root->child("A").text, longest);
  EXPECT_EQ(root->child("B").attribute("id"), "");
  EXPECT_EQ(root->child("B").text, "");
}

// Versions and counts are stored in 32 bits: any other number would read back as another.
TEST(Numbers, TakesOnlyAWholeNumberOf32BitsAsAnInt) {
  // The least int is written as -2147483647 - 1 because 2147483648 fits no 32-bit int before the
  // minus is applied.
  const std::pair<double, std::optional<std::int32_t>> cases[] = {
      {5, 5},
      {-0.0, 0},
      {2147483647, 2147483647},
      {-2147483648.0, -2147483647 - 1},
      {2147483648.0, std::nullopt},
      {-2147483649.0, std::nullopt},
      {1e300, std::nullopt},
      {2.5, std::nullopt},
      {std::nan(""), std::nullopt},
      {INFINITY, std::nullopt},
  };
  for (const auto& [number, exact] : cases) EXPECT_EQ(exactInt(number), exact) << number;
}

}  // namespace
}  // namespace fm
