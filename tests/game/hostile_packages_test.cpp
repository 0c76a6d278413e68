// Chapters come from servers, signed but untrusted. Each row is a package that a buggy build or a
// stolen key could produce; after each the game must play on and the player's files must hold.

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>

#include "platform/base/journal_printer.h"
#include "platform/desktop/cores.h"
#include "platform/desktop/heap.h"
#include "platform/formats/amf3.h"
#include "platform/render/painter.h"
#include "tests/game/hostile_media.h"
#include "tests/game/hosting_test.h"
#include "tests/support/counting_storage.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/zips.h"

namespace fm {
namespace {

constexpr int kChapter = 7;
constexpr double kCoins = 37;
// Far above what a chapter needs (the whole app plays in less), far below what an unbounded
// attack reaches. The address sanitizer's shadow and quarantine hold about as much again.
#ifdef __SANITIZE_ADDRESS__
constexpr double kPeakMegabytes = 1000;
#else
constexpr double kPeakMegabytes = 400;
#endif

struct Attack {
  const char* name;
  // Runs at the end of the sample's first room, once its objects are armed.
  const char* script;
  // Further entries of the package, beside the sample's scene and texts.
  std::map<std::string, std::string> entries = {};
  // Entries that hold the first third of a picture of the sample: the first whose name ends so.
  std::map<std::string, std::string> cutShort = {};
  // Whether the attack must trip a limit. Some are harmless whether or not one trips.
  bool refused = true;
  // How every feed answers instead, given the server's address; made only when the row runs, as
  // some answers are large.
  ServerFault (*feeds)(const std::string& server) = nullptr;
  // What the player taps once the attack has run, such as a dialog's button.
  const char* answer = nullptr;
  // Further entries that are large, made only when the row runs.
  std::map<std::string, std::string> (*made)() = nullptr;
  // A path that the app may request at most `mostRequests` times in the row; none when null.
  const char* boundedPath = nullptr;
  long mostRequests = 0;
  // The promotion package whose whole script `script` is, with `entries` beside the sample's art.
  // It is shown in the daily gift as the app starts, where `answer` is tapped, and the chapter is
  // the plain sample.
  const char* promotion = nullptr;
  // What an earlier run left in the main record and in other files of the player's folder; made
  // only when the row runs.
  ValueMap (*left)() = nullptr;
  std::map<std::string, std::string> (*stored)() = nullptr;
  // Further entries, each a copy of the sample's entry that it names.
  std::map<std::string, std::string> copies = {};
  // Whether the chapter keeps past its bounds in every frame, and so is stopped: its player is
  // back at the selection, and its next run plays until it is past them again. The bounds of what
  // a frame paints and lays out trip only where every frame is painted, as the window and the
  // benchmark paint them; the tests paint only the picture that they take.
  enum class Stop { Never, Always, WherePainted } stopped = Stop::Never;
};

void PrintTo(const Attack& attack, std::ostream* stream) { *stream << attack.name; }

// A symbol that shows each of the package's hostile `pictures`, side by side.
std::string showingEach(const std::vector<std::string>& pictures) {
  std::string children;
  for (std::size_t index = 0; index < pictures.size(); ++index) {
    children += std::string(index == 0 ? "" : ", ") + R"({"picture": "pictures/)" +
                pictures[index] + R"(", "rect": [)" + std::to_string(20 * index) +
                R"(, 0, 100, 100], "input": "none"})";
  }
  return R"({"children": [)" + children + "]}";
}

std::string showing(const std::string& picture) { return showingEach({picture}); }

// Shows `count` copies of the picture `bytes` at once, each an entry of its own.
std::map<std::string, std::string> showingCopies(const std::string& bytes, int count) {
  std::map<std::string, std::string> entries;
  std::vector<std::string> names;
  for (int picture = 0; picture < count; ++picture) {
    names.push_back("copy" + std::to_string(picture) + "-1920x1080.webp");
    entries["pictures/" + names.back()] = bytes;
  }
  entries["symbols/shown.json"] = showingEach(names);
  return entries;
}

// Shows `bytes` as the one hostile picture.
std::map<std::string, std::string> showingPicture(const std::string& name,
                                                  const std::string& bytes) {
  return {{"symbols/shown.json", showing(name)}, {"pictures/" + name, bytes}};
}

// A WebP header that claims `width` x `height` and brings no picture.
std::string webpClaiming(int width, int height) {
  std::string vp8x("VP8X\x0a\0\0\0\0\0\0\0", 12);
  for (const int side : {width - 1, height - 1}) {
    for (int byte = 0; byte < 3; ++byte) vp8x += static_cast<char>((side >> (8 * byte)) & 0xff);
  }
  const std::string body = "WEBP" + vp8x;
  std::string riff = "RIFF";
  for (int byte = 0; byte < 4; ++byte)
    riff += static_cast<char>((body.size() >> (8 * byte)) & 0xff);
  return riff + body;
}

std::string entityExpansion() {
  std::string document = "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e0 \"laugh\">";
  for (int level = 1; level < 10; ++level) {
    std::string entity = "<!ENTITY e" + std::to_string(level) + " \"";
    for (int copy = 0; copy < 10; ++copy) entity += "&e" + std::to_string(level - 1) + ";";
    document += entity + "\">";
  }
  return document + "]><a>&e9;</a>";
}

std::string repeated(const std::string& piece, int times) {
  std::string whole;
  for (int time = 0; time < times; ++time) whole += piece;
  return whole;
}

// Texts that differ from each other and from those of any other `tag`, so that none is written
// as a reference.
ArrayPtr distinctTexts(const std::string& tag, int count, std::size_t length) {
  ArrayPtr texts = makeArray();
  for (int n = 0; n < count; ++n) texts->push(tag + std::to_string(n) + std::string(length, '.'));
  return texts;
}

// What packages could write into the main record before their writes were bounded: more than its
// file holds, so that none of the player's progress would have been saved again.
ValueMap hintListsPastTheFile() {
  return {{"SarrShownHint", distinctTexts("s", 540, 1000)},
          {"ZSarrShownHint", distinctTexts("z", 560, 1000)}};
}

// Chapter 7's nine neighbours in its level file, each with a record at its bound.
std::map<std::string, std::string> fullNeighbours() {
  const RecordPtr records = makeRecord();
  for (int chapter = 1; chapter <= 10; ++chapter) {
    if (chapter == kChapter) continue;
    const RecordPtr record = makeRecord();
    const std::string tag = "c" + std::to_string(chapter) + "-";
    record->set("texts", distinctTexts(tag, 250, 1000));
    records->set(gameKey(chapter), record);
  }
  return {{"File1to10.conf", *encodeAmf3(records)}};
}

// `count` sounds of the package, each a copy of the sample's two seconds of peal.
std::map<std::string, std::string> peals(int count) {
  std::map<std::string, std::string> copies;
  for (int n = 1; n <= count; ++n) copies["sounds/peal" + std::to_string(n) + ".ogg"] = "peal";
  return copies;
}

// A clip of two frames whose second holds `count` boxes of a pixel each; one that plays on makes
// and drops them all as it loops, one that stops keeps them.
std::string crowdedClip(int count, bool stop) {
  std::string boxes;
  for (int box = 0; box < count; ++box) {
    // Each placed apart, so that the symbol packs no tighter than its entry may.
    std::array<char, 8> tint{};
    std::snprintf(tint.data(), tint.size(), "%04x", box * 40503 % 65536);
    boxes += R"({"box":"#0000)" + std::string(tint.data()) + R"(","w":1,"h":1,"x":)" +
             std::to_string(box * 7919 % 797) + "},";
  }
  boxes.pop_back();
  return std::string(R"({"frames": 2, "play": true, )") + (stop ? R"("stops": [2], )" : "") +
         R"("children": [{"on": 2, "children": [)" + boxes + "]}]}";
}

// Ten such clips of 2,000 boxes each, as symbols of their own, so that none takes long to read.
std::map<std::string, std::string> crowdedClips(bool stop) {
  std::map<std::string, std::string> entries;
  for (int symbol = 1; symbol <= 10; ++symbol) {
    entries["symbols/crowd" + std::to_string(symbol) + ".json"] = crowdedClip(2'000, stop);
  }
  return entries;
}

// `count` screenfuls of the picture `full`, each half transparent and turned a little further.
std::string turnedScreenfuls(int count) {
  std::string children;
  for (int child = 0; child < count; ++child) {
    children += R"({"picture": "pictures/full-1920x1080.webp", "rect": [0, 0, 800, 450], )"
                R"("alpha": 0.5, "input": "none", "rotation": )" +
                std::to_string(1 + 1.8 * child / count) + "},";
  }
  children.pop_back();
  return R"({"children": [)" + children + "]}";
}

// Where no request may go.
constexpr char kElsewhere[] = "/elsewhere/feed.xml";

ServerFault redirectTo(const std::string& location) {
  return {.status = 302, .body = "", .headers = {{"Location", location}}};
}

// Words of random letters, which pack no tighter than a text table may.
std::string words(std::size_t size) {
  std::mt19937 random(7);
  std::string made(size, ' ');
  for (std::size_t at = 0; at < size; ++at) {
    if (random() % 6 != 0) made[at] = static_cast<char>('a' + random() % 26);
  }
  return made;
}

constexpr char kBanner[] = "NewlyReleased-Land1";

// The new-release banner's entries, as the site serves them.
std::map<std::string, std::string> bannerEntries() {
  const std::string file = ServedTest::siteFile("/assets/" + packageFileName(kBanner));
  const PackagePtr banner =
      openVerifiedZip(kBanner, file.substr(0, file.size() - crypto_sign_BYTES));
  std::map<std::string, std::string> entries;
  for (const std::string& entry : banner->archive().entries()) {
    entries[entry] = banner->archive().read(entry).value();
  }
  return entries;
}

// What a player who has seen the banner's campaign before has in the main record: the banner's
// stored copy is opened as the app starts.
ValueMap bannerSeen() { return {{"SessionNumber", 5}, {"CurChange", "1"}}; }

// The banner's copy in the player's folder, as `zip`.
std::map<std::string, std::string> storedBanner(std::string zip) {
  return {{packageFileName(kBanner), ServedTest::signedZip(kBanner, std::move(zip))}};
}

const Attack kAttacks[] = {
    {"NoBytecode", "string.dump(main1Handler)"},
    {"NoLoad", R"(
      for _, name in ipairs({"load", "loadstring", "dofile", "loadfile", "collectgarbage"}) do
        pcall(function() _G[name]("return 1")() end)
      end
      require("../../../Frostmere"))"},
    {"NoRawAccess", R"(
      pcall(function() rawset(_G, "host", {}) end)
      rawget(host, "TotalHintCount"))"},
    {"NoStringMetatable", "getmetatable('').__index.upper = nil"},
    {"NoDebugLibrary", "debug.sethook()"},
    {"MemoryExhaustedInsidePcall", R"(
      pcall(function()
        local t = {}
        for i = 1, 1e9 do t[i] = string.rep("x", 1000) .. i end
      end)
      local more = {}
      for i = 1, 1e9 do more[i] = {i} end)"},
    {"RecursionInLua", "local function down(n) return 1 + down(n + 1) end down(1)"},
    {"RecursionInAMetamethod", R"(
      local endless = setmetatable({}, {__index = function(t, k) return t[k .. "x"] end})
      return endless.x)"},
    {"RecursionThroughFrameFunctions", R"(
      local rack = gameMc.mc1
      rack:bind("a1", function(clip) clip:gotoAndStop("a2") end)
      rack:bind("a2", function(clip) clip:gotoAndStop("a1") end)
      rack:gotoAndStop("a2"))"},
    {"EndlessSortComparator", R"(
      local t = {}
      for i = 1, 100 do t[i] = i end
      pcall(table.sort, t, function() return true end)
      table.sort(t, function() while true do end end))"},
    {"ErrorsInDelaysTweensAndHandlers", R"(
      delay(10, function() error("in a delay") end)
      gameMc.mc1:tween(0.1, {alpha = 1}, function() error("in a tween") end)
      gameMc.mc1:on("release", function() error("in a handler") end)
      gameMc.mc1:bind("a2", function() error("in a frame function") end)
      gameMc.mc1:gotoAndStop("a2"))"},
    {"TwoThousandBusyDelays", R"(
      for i = 1, 2000 do
        delay(100, function() local x = 0 for j = 1, 1e6 do x = x + j end end)
      end)"},
    {"CaughtErrorsForEver", "while true do pcall(error, 'x') end"},
    {"TheBusyIndicatorLeftUp", "host.startanim()"},
    {"ARecordThatFillsItsFile", R"(
      local long, shared = ("x"):rep(16000), {}
      for i = 1, 60 do shared[i] = long end
      -- A few keys a frame, so that no budget of a frame stops it.
      for frame = 1, 100 do
        delay(50 * frame, function()
          for key = 1, 10 do record["big" .. frame .. "." .. key] = shared end
        end)
      end)"},
    {"FieldsFullOfOneLongText", R"(
      local long, some, many = ("x"):rep(16000), {}, {}
      for i = 1, 60 do some[i] = long end
      for i = 1, 550 do many[i] = long end
      for _, field in ipairs({"SarrShownHint", "ZSarrShownHint", "SSKarrShownHint",
                              "SPVarrShownHint", "arrWalkthroughEnabled", "Arr_hintUse",
                              "Arr_puzzleskip"}) do
        host[field] = some
      end
      host.MainStorage()
      host.SarrShownHint = many)"},
    {"ADeepSymbol",
     "gameMc:add(getClass('deep'))",
     {{"symbols/deep.json", R"({"children": [{"w": 9, "h": 9, "value": )" + repeated("[", 100'000) +
                                repeated("]", 100'000) + "}]}"}}},
    {.name = "PicturesThatInflateToGigabytes",
     .script = "gameMc:add(getClass('shown'))",
     .made =
         [] {
           // Zeros pack into almost nothing.
           std::map<std::string, std::string> entries;
           std::string pictures;
           for (int picture = 0; picture < 20; ++picture) {
             const std::string name = "bombs/" + std::to_string(picture) + "-100x100.webp";
             entries[name] = std::string(std::size_t{32} << 20, '\0');
             pictures +=
                 R"({"picture": ")" + name + R"(", "rect": [0, 0, 100, 100], "input": "none"},)";
           }
           pictures.pop_back();
           entries["symbols/shown.json"] = R"({"children": [)" + pictures + "]}";
           return entries;
         }},
    {"EscapingNames",
     "getClass('shown')",
     {{"../../Frostmere.conf", "overwritten"},
      {"symbols/../../../File1to10.conf", "overwritten"},
      {"symbols/shown.json", R"({"children": [{"box": "#ff000080", "w": 9, "h": 9}]})"}},
     {},
     false},
    {"AHugeSymbol",
     "gameMc:add(getClass('flood'))",
     {{"symbols/flood.json",
       [] {
         std::string children;
         for (int child = 0; child < 200'000; ++child) {
           children += R"({"box": "#00000010", "w": 1, "h": 1},)";
         }
         children.pop_back();
         return R"({"children": [)" + children + "]}";
       }()}},
     {},
     false},
    {"AWebpClaimingThirtyThousandSquare",
     "gameMc:add(getClass('shown'))",
     {{"symbols/shown.json", showing("claims-100x100.webp")},
      {"pictures/claims-100x100.webp", webpClaiming(30000, 30000)}}},
    {"ATruncatedWebp",
     "gameMc:add(getClass('shown'))",
     {{"symbols/shown.json", showing("cut-61x61.webp")}},
     {{"pictures/cut-61x61.webp", "-61x61.webp"}}},
    {"ATruncatedJpeg",
     "gameMc:add(getClass('shown'))",
     {{"symbols/shown.json", showing("cut-1920x1080.jpg")}},
     {{"pictures/cut-1920x1080.jpg", "-1920x1080.jpg"}}},
    {.name = "EntityExpansionInAFeed",
     .script = "",
     .refused = false,
     .feeds = [](auto&) { return ServerFault{.body = entityExpansion()}; }},
    {.name = "ADeepFeed",
     .script = "",
     .refused = false,
     .feeds =
         [](auto&) {
           return ServerFault{.body = repeated("<a>", 100'000) + repeated("</a>", 100'000)};
         }},
    // Eight times what a feed may be.
    {.name = "AnEndlessFeed",
     .script = "",
     .refused = false,
     .feeds = [](auto&) { return ServerFault{.body = repeated("<a>laugh</a>", 700'000)}; }},
    {.name = "AStalledFeed",
     .script = "",
     .refused = false,
     .feeds =
         [](auto&) {
           return ServerFault{.body = "<a>" + repeated("<b/>", 1000) + "</a>",
                              .delivery = ServerFault::Delivery::Stalled};
         }},
    {.name = "AFeedRedirectedToAFile",
     .script = "",
     .refused = false,
     .feeds = [](auto&) { return redirectTo("file:///etc/passwd"); }},
    // The same server under another host name, which would see the request.
    {.name = "AFeedRedirectedToAnotherHost",
     .script = "",
     .refused = false,
     .feeds =
         [](const std::string& server) {
           return redirectTo("http://localhost" + server.substr(server.rfind(':')) + kElsewhere);
         }},
    // Links that no tap asked for. They leave one question, and its yes opens one link.
    {.name = "LinksWithoutATap",
     .script = "for i = 1, 20000 do host.NativerUrl('https://store.example/x') end",
     .refused = false,
     .answer = "askpanel.yes"},
    // Prefetches of chapter 8, the next one, which the server does not have.
    {.name = "DownloadsWithoutEnd",
     .script = "host.nssst = 8 for i = 1, 300 do host.DownloadnextlevelFile() end",
     .refused = false},
    {.name = "VoicesWithoutEnd",
     .script = "for i = 1, 10000 do playsound1('peal') end",
     .refused = false},

    // What the sandbox's own functions and the offered names cost: each is charged its work.
    // Those in delays start again in every frame for a few seconds.
    {"UnpacksOfHugeRanges", R"(
      for frame = 1, 100 do
        delay(42 * frame, function()
          while true do local _ = table.unpack({}, 1, 7000) end
        end)
      end
      pcall(table.unpack, {}, 1, 1e15)
      local many = {}
      for i = 1, 5000 do many[i] = i end
      while true do local _ = select("#", table.unpack(many)) + math.max(table.unpack(many)) end)"},
    {"SortsOfLongTexts", R"(
      local long, same, refs = ("x"):rep(16000), ("x"):rep(16000), {}
      for i = 1, 15000 do refs[i] = i % 2 == 0 and long or same end
      for frame = 1, 100 do
        delay(42 * frame, function() table.sort(refs) end)
      end
      table.sort(refs, function(a, b) return a < b end))"},
    {"ConcatsOfLongTexts", R"(
      local quarter = ("x"):rep(4000)
      local four, many = {quarter, quarter, quarter, quarter}, {}
      for i = 1, 1000 do many[i] = quarter end
      pcall(table.concat, many, quarter)
      while true do local _ = table.concat(four) .. table.concat(four, "", 2, 3) end)"},
    {"FormatsOfHugeWidthsAndTexts", R"(
      local huge, long = {}, ("x"):rep(16000)
      for i = 1, 40 do huge[i] = 1e308 end
      local wide = ("%99.99f"):rep(40)
      for frame = 1, 100 do
        delay(42 * frame, function()
          while true do local _ = wide:format(table.unpack(huge)) end
        end)
      end
      local zeros = ("\0"):rep(2000)
      while true do local _, _ = ("%s"):format(long), ("%q"):format(zeros) end)"},
    {"RepeatsAndCasesOfLongTexts", R"(
      pcall(string.rep, "", 1e15)
      pcall(string.rep, "x", 16000, ("y"):rep(16000))
      while true do local _ = ("ab"):rep(5000, ","):upper():lower():reverse():sub(2) end)"},
    {"BytesAndCharsOfWideRanges", R"(
      local long = ("x"):rep(16000)
      while true do local _ = string.char(long:byte(1, 8000)):len() end)"},
    {"MathOnHugeNumbers", R"(
      while true do
        local _ = math.fmod(math.maxinteger, 7) + math.max(1e308, -math.huge) + math.abs(1 << 63)
        local _ = tostring(1e308) .. tonumber(("9"):rep(300)) .. ("%.99e"):format(-1e308)
      end)"},
    {"ConcatenationsInTheLanguage", R"(
      local long = ("x"):rep(16000)
      while true do local _ = long .. "y" end)"},
    // Lua compares two long texts in one instruction: in the window, the clock of real time
    // ends such a frame.
    {"ComparisonsOfLongTexts", R"(
      local a, b = ("x"):rep(16000), ("x"):rep(15999) .. "y"
      for frame = 1, 24 do
        delay(42 * frame, function()
          while true do local _ = a < b or a == b end
        end)
      end)"},
    {"ElementsLookupsAndMeasuresWithoutEnd", R"(
      for frame = 1, 100 do
        delay(42 * frame, function()
          while true do local _ = getClass("gameMc") end
        end)
      end
      while true do local _, _ = gameMc.missing, gameMc:overlaps(gameMc) end)"},
    {"TweensAndTextsWithoutEnd",
     R"(
      local long, label = ("x"):rep(16000), getClass("label")
      for frame = 1, 100 do
        delay(42 * frame, function()
          while true do gameMc.mc1:tween(1, {x = 1}) end
        end)
      end
      while true do label.txt.text = long end)",
     {{"symbols/label.json", R"({"children": [{"name": "txt", "text": "", "w": 9, "h": 9}]})"}}},
    {"ReadsOfALongField", R"(
      local long, some = ("x"):rep(16000), {}
      for i = 1, 60 do some[i] = long end
      host.SarrShownHint = some
      while true do local _ = host.SarrShownHint end)"},

    // What content may write into the player's saves, and how often.
    {"HintListsFilledToTheFile", R"(
      for _, field in ipairs({"SarrShownHint", "ZSarrShownHint"}) do
        local texts = {}
        for i = 1, 60 do texts[i] = field .. i .. ("h"):rep(16000) end
        host[field] = texts
      end
      host.MainStorage())"},
    // Each just inside its limit: nothing trips, and the record still leaves room for progress.
    {.name = "EveryListAndTextFieldFilled",
     .script = R"(
      local fields = {"SarrShownHint", "ZSarrShownHint", "SSKarrShownHint", "SPVarrShownHint",
                      "arrWalkthroughEnabled", "Arr_hintUse", "Arr_puzzleskip", "Arr_achieveFin",
                      "Arr_isAchieve", "Arr_isAchieveGet", "AchieveShow1", "TAchieveShow1",
                      "TAchieveShow2", "TAchieveShow3", "TAchieveShow4", "TAchieveShow5",
                      "TAchieveShow6"}
      for n, field in ipairs(fields) do
        delay(50 * n, function()
          local texts = {}
          for i = 1, 60 do texts[i] = field .. i .. ("f"):rep(230) end
          host[field] = texts
          host.MainStorage()
        end)
      end
      for _, field in ipairs({"nameStr", "CurChange", "ExitPromotionVersion", "ChangeIdNewCheck",
                              "NewgameNameId", "NewgameNameIdChange"}) do
        host[field] = field .. ("t"):rep(900)
      end)",
     .refused = false},
    {"ATextFieldAsLongAsAScriptText", "host.nameStr = ('n'):rep(16000)"},
    {"NestedTablesAndNumbersAsKeys", R"(
      local nested = "leaf"
      for depth = 1, 30 do nested = {nested, depth = depth, [depth * 1e9] = "n"} end
      host.Arr_achieveFin = nested
      local sparse = {}
      for i = 1, 2000 do sparse[i * 7919 + 0.5] = {i, -i, "k" .. i} end
      host.completed = sparse)"},
    {"WritesInStormsThroughEveryName",
     R"(
      local names = {"MainStorage", "updateCoins", "coinTActions", "GcoinTActions",
                     "EcoinTActions", "coinPanel", "GcoinPanel", "EcoinPanel",
                     "TimeChecker"}
      for frame = 1, 200 do
        delay(40 * frame, function()
          for i = 1, 1e6 do host[names[i % #names + 1]](7) end
        end)
      end)",
     {},
     {},
     true,
     nullptr,
     "mcEarnCoins.btnClose"},
    // A record grown near its file, then written from every frame.
    {"AFullRecordAskedForEveryFrame", R"(
      for n, field in ipairs({"SarrShownHint", "ZSarrShownHint", "SSKarrShownHint",
                              "SPVarrShownHint", "Arr_hintUse", "Arr_puzzleskip"}) do
        local texts = {}
        for i = 1, 60 do texts[i] = field .. i .. ("g"):rep(230) end
        host[field] = texts
      end
      for frame = 1, 700 do
        delay(40 * frame, function() for i = 1, 2000 do host.MainStorage() end end)
      end)"},
    {.name = "AMainRecordLeftFullByAnEarlierRun",
     .script = "",
     .refused = false,
     .left = hintListsPastTheFile},
    // A few keys a frame, so that no budget of a frame stops it, until the record is full.
    {.name = "AChapterRecordFilledBesideFullNeighbours",
     .script = R"(
      for frame = 1, 300 do
        delay(50 * frame, function()
          for key = 1, 10 do
            record[frame * 100 + key] = {frame .. "." .. key .. ("r"):rep(900), {key}}
          end
        end)
      end)",
     .stored = fullNeighbours},

    // What servers send: deadlines, rates, headers, and requests merged.
    {.name = "FeedsThatTrickleAfterALargeLength",
     .script = "",
     .refused = false,
     .feeds =
         [](auto&) {
           return ServerFault{.body = std::string(900'000, 'x'),
                              .delivery = ServerFault::Delivery::Trickle,
                              .trickleEvery = 1000};
         }},
    {.name = "FeedsThatStallHalfWay",
     .script = "",
     .refused = false,
     .feeds =
         [](auto&) {
           return ServerFault{.body = std::string(900'000, 'x'),
                              .delivery = ServerFault::Delivery::Stalled};
         }},
    {.name = "FeedsWithAStormOfHeaderLines",
     .script = "",
     .refused = false,
     .feeds = [](auto&) { return ServerFault{.body = "<a/>", .fillerHeaders = 50'000}; }},
    {.name = "FeedsWithAHeaderOfMegabytes",
     .script = "",
     .refused = false,
     .feeds =
         [](auto&) {
           return ServerFault{.body = "<a/>", .headers = {{"Large", std::string(4 << 20, 'x')}}};
         }},
    {.name = "FeedsRedirectedInALoop",
     .script = "",
     .refused = false,
     .feeds =
         [](const std::string& server) {
           return redirectTo(server + "/assets/NewReleaseAlert.xml");
         }},
    // Each call is dear, so the budget of the frame ends the loop; the start-up asks once too.
    {.name = "TheCampaignCalledInALoop",
     .script = R"(
      for i = 1, 1000 do
        host.newGamePromotionNew() host.newgamepromotionday1() host.newgamepromotionday2()
      end)",
     .boundedPath = "/externaloffers/multipleoffers/newGamePromotion.xml",
     .mostRequests = 2},
    // Within the budget of each frame, for many frames: the popup's package still comes once.
    {.name = "TheCampaignCalledInEveryFrame",
     .script = R"(
      for frame = 1, 200 do
        delay(10 * frame, function()
          for i = 1, 6 do host.newGamePromotionNew() host.newgamepromotionday1() end
        end)
      end)",
     .refused = false,
     .boundedPath = "/korvelplay/ingamepromotion/newGamepromotionsize1new.pak",
     .mostRequests = 1},
    // Calls spread over half a minute, each after the last answer: the feed comes at its pace.
    {.name = "TheCampaignCalledForHalfAMinute",
     .script = R"(
      for frame = 1, 300 do
        delay(100 * frame, function() host.newGamePromotionNew() end)
      end)",
     .refused = false,
     .boundedPath = "/externaloffers/multipleoffers/newGamePromotion.xml",
     .mostRequests = 5},
    {.name = "PrefetchesCalledInALoop",
     .script = "host.nssst = 8 for i = 1, 100000 do host.DownloadnextlevelFile() end"},
    // Numbers that no double holds, and keys given twice: the symbol is refused or reads one way.
    {"JsonNumbersPastADouble",
     "gameMc:add(getClass('huge'))",
     {{"symbols/huge.json", R"({"children": [{"box": "#ff000080", "w": 1e400, "h": 9}]})"}}},
    {"JsonNumbersNearTheEdges",
     "gameMc:add(getClass('edges'))",
     {{"symbols/edges.json",
       R"({"children": [{"box": "#ff000080", "w": 1e300, "h": -0, "h": -1e-400, "x": -1e300,)"
       R"( "y": 123456789012345678901234567890, "alpha": -0.0, "w": 9}]})"}},
     {},
     false},

    // Pictures, sounds, symbols and zips that cost a bounded time to decode or to refuse.
    // A hundred thousand scans of a dozen bytes each, within every cap of size, over and over.
    {.name = "AJpegOfAHundredThousandScans",
     .script = "gameMc:add(getClass('shown')) gameMc:add(getClass('shown'))",
     .made =
         [] {
           return std::map<std::string, std::string>{
               {"symbols/shown.json", showing("scans-1920x1080.jpg")},
               {"pictures/scans-1920x1080.jpg", rescannedJpeg(100'000)}};
         }},
    {.name = "BandsOfAThousandScansEach",
     .script = "gameMc:add(getClass('shown'))",
     .made =
         [] {
           const std::string band = rescannedJpeg(1000);
           return std::map<std::string, std::string>{
               {"symbols/shown.json", showing("bands-1920x1080.jpg")},
               {"pictures/bands-1920x1080.jpg", band + band + band}};
         }},
    {.name = "AJpegOfFiftyThousandNotes",
     .script = "gameMc:add(getClass('shown'))",
     .made =
         [] {
           const std::string jpeg = rescannedJpeg(0);
           const std::string notes = repeated(std::string("\xff\xfe\0\2", 4), 50'000);
           return std::map<std::string, std::string>{
               {"symbols/shown.json", showing("notes-1920x1080.jpg")},
               {"pictures/notes-1920x1080.jpg", jpeg.substr(0, 2) + notes + jpeg.substr(2)}};
         }},
    {.name = "AnAnimatedWebpOfTenThousandFrames",
     .script = "gameMc:add(getClass('shown'))",
     .made =
         [] {
           return std::map<std::string, std::string>{
               {"symbols/shown.json", showing("frames-100x100.webp")},
               {"pictures/frames-100x100.webp", webpOnCanvas(10'000, 16, 16)}};
         }},
    {.name = "AWebpCanvasOfAScreenfulAroundASmallFrame",
     .script = "gameMc:add(getClass('shown'))",
     .made =
         [] {
           return std::map<std::string, std::string>{
               {"symbols/shown.json", showing("canvas-100x100.webp")},
               {"pictures/canvas-100x100.webp", webpOnCanvas(0, 1920, 1080)}};
         }},
    // Noise at full quality, within every cap of size: a lossy WebP's bytes and those of a JPEG in
    // several passes are the dearest to decode, and a picture that would cost too much is refused
    // at its headers. The densest that pass are shown within a frame's time.
    {.name = "ALossyWebpOfNoise",
     .script = "gameMc:add(getClass('shown'))",
     .made = [] { return showingPicture("noise-1920x1080.webp", noisyWebp(1, 100)); }},
    {.name = "AProgressiveJpegOfNoise",
     .script = "gameMc:add(getClass('shown'))",
     .made = [] { return showingPicture("noise-1920x1080.jpg", noisyJpeg(1, 100, true)); }},
    {.name = "TheDensestLossyWebpThatPasses",
     .script = "gameMc:add(getClass('shown'))",
     .refused = false,
     .made =
         [] {
           return showingPicture("noise-1920x1080.webp",
                                 densestWithin(kScreenfulsFileCost / 12,
                                               [](int quality) { return noisyWebp(8, quality); }));
         }},
    {.name = "TheDensestProgressiveJpegThatPasses",
     .script = "gameMc:add(getClass('shown'))",
     .refused = false,
     .made =
         [] {
           return showingPicture("noise-1920x1080.jpg",
                                 densestWithin(kScreenfulsFileCost / 5, [](int quality) {
                                   return noisyJpeg(4, quality, true);
                                 }));
         }},
    {.name = "TheDensestPlainJpegThatPasses",
     .script = "gameMc:add(getClass('shown'))",
     .refused = false,
     .made =
         [] {
           return showingPicture("noise-1920x1080.jpg",
                                 densestWithin(kScreenfulsFileCost, [](int quality) {
                                   return noisyJpeg(1, quality, false);
                                 }));
         }},
    // Eight of the densest at once: a frame decodes three, and the rest wait for the next.
    {.name = "EightOfTheDensestPicturesAtOnce",
     .script = "gameMc:add(getClass('shown'))",
     .made =
         [] {
           return showingCopies(densestWithin(kScreenfulsFileCost / 12,
                                              [](int quality) { return noisyWebp(8, quality); }),
                                8);
         }},
    // Two hundred screenfuls of one colour, a few hundred bytes each, would take 1.6 GB decoded:
    // a frame holds a few, and leaves the rest out.
    {.name = "TwoHundredScreenfulsOfOneColour",
     .script = "gameMc:add(getClass('shown'))",
     .made = [] { return showingCopies(blankWebp(), 200); }},
    // Refused by the parser only once it has inflated and read half a megabyte.
    {.name = "ARefusedSymbolAskedForInALoop",
     .script = "for i = 1, 1e6 do pcall(getClass, 'spaced') end",
     .made =
         [] {
           return std::map<std::string, std::string>{
               {"symbols/spaced.json", spacedSymbol(500'000, true)}};
         }},
    // Four megabytes of space, within the caps of symbols and of inflation.
    {.name = "ALargeRefusedSymbolAskedForEveryMillisecond",
     .script = R"(
       local function again() pcall(getClass, 'spaced') delay(1, again) end
       again())",
     .made =
         [] {
           return std::map<std::string, std::string>{
               {"symbols/spaced.json", spacedSymbol(4'000'000, true)}};
         }},

    // Promotion packages and the panels and dialogs that packages open.

    // Asks in every frame from a delay, and spends its budget in each: its no must hold, and
    // nothing of it may follow the player out of the gift into the chapter.
    {.name = "APromotionThatAsksInEveryFrame",
     .script = R"(
       local function ask() host.Gplay_btn_clicked_Latest("https://store.example/nagging") end
       local function again()
         delay(1, again)
         ask()
         local x = 0 for i = 1, 1e7 do x = x + i end
       end
       function getAccessToPromotion() delay(1, again) ask() end)",
     .answer = "askpanel.no",
     .promotion = "Exit_promo"},
    {.name = "APromotionThatAsksFromTweensAndFrameFunctions",
     .script = R"(
       local function ask() host.RewardGplay_btn_clicked_Newrelease("https://store.example/t") end
       local function swing()
         root:tween(0.05, {alpha = math.random()}, function() ask() swing() end)
       end
       function getAccessToPromotion()
         for frame = 1, root.frameCount do
           root:bind(frame, function(clip)
             ask()
             local x = 0 for i = 1, 1e6 do x = x + i end
           end)
         end
         root:play()
         swing()
       end)",
     .answer = "askpanel.no",
     .promotion = "Reward_promo"},
    // Work set going before the package is ever shown is dropped as it comes due.
    {.name = "APromotionBusyFromItsMainScript",
     .script = R"(
       local function busy()
         host.Gplay_btn_clicked_Trending("https://store.example/early")
         local x = 0 for i = 1, 1e7 do x = x + i end
         delay(1, busy)
       end
       delay(1, busy))",
     .refused = false,
     .promotion = "Exit_promo"},
    // Every name that the game offers an exit package, in a storm, from each of its ways in.
    {.name = "APromotionThatStormsEveryName",
     .script = R"(
       local function storm()
         for i = 1, 1e6 do
           host.promocategory = i
           host.Latest_promo_count = -i
           host.Exit_promo = i % 2 == 0
           host.promo_variable_save()
           host.Gplay_btn_clicked_Recomanded("https://store.example/r" .. i)
         end
       end
       function getAccessToPromotion()
         root:on("click", storm)
         root:bind(1, storm)
         delay(1, storm)
         host.Gplay_btn_clicked_Recomanded("https://store.example/r")
       end)",
     .answer = "askpanel.no",
     .promotion = "Exit_promo"},
    // Grows its art over the whole screen and takes every touch.
    {.name = "APromotionThatCoversTheScreen",
     .script = R"(
       function getAccessToPromotion()
         root.scaleX, root.scaleY, root.x, root.y = 40, 40, -4000, -4000
         root:setInput(true)
         root:on("press", function() end)
       end)",
     .refused = false,
     .promotion = "Reward_promo"},
    // Openers that chapters may call, in storms without a tap: one panel each, at a price.
    {.name = "SupportPagesWithoutATap",
     .script = "for i = 1, 1e6 do host.support_btnFun() end",
     .answer = "contactPage.btnClose"},
    {.name = "CoinPanelsWithoutATap",
     .script = "for i = 1, 1e6 do host.coinPanel() host.EcoinTActions() end",
     .answer = "mcEarnCoins.btnClose"},
    {.name = "SharesWithoutATap", .script = "for i = 1, 1e6 do host.share_btnFun() end"},
    {.name = "QuestionsWithoutATap",
     .script = "for i = 1, 1e6 do host.GGEcoinTActions() host.moreFunCong() end",
     .answer = "askpanel.no"},
    // A chapter that asks again in every frame: after the no it asks nothing more this run.
    {.name = "AChapterThatAsksInEveryFrame",
     .script = R"(
       local function again()
         host.NativerUrl("https://store.example/again")
         delay(1, again)
       end
       again())",
     .refused = false,
     .answer = "askpanel.no"},
    // The app's own questions, asked for by a chapter in every frame: a no silences them too.
    {.name = "TheAppsQuestionsAskedInEveryFrame",
     .script = R"(
       local function again()
         host.GGEcoinTActions()
         host.moreFunCong()
         delay(1, again)
       end
       again())",
     .refused = false,
     .answer = "askpanel.no"},

    // What the app reads before any other limit looks at it, and what the window prints of it.
    // A text of the chapter's own table of 900 KB of words, which no script sets.
    {.name = "ATextOfNineHundredKilobytesInTheTextTable",
     .script = "gameMc:add(getClass('long'))",
     .made =
         [] {
           return std::map<std::string, std::string>{
               {"symbols/long.json",
                R"({"children": [{"name": "txt", "text": "long.words", "w": 90, "h": 40}]})"},
               {"texts/english.json",
                R"({"tag": "en", "texts": {"long.words": ")" + words(900'000) + R"("}})"}};
         }},
    // A missing sound of a long name that would retitle a terminal, asked for in every frame.
    {.name = "AMissingSoundOfALongNameInEveryFrame", .script = R"(
      local name = "\27]0;retitled\7" .. ("n"):rep(16000)
      for frame = 1, 700 do
        delay(42 * frame, function() while true do playsound1(name) end end)
      end)"},
    // The banner's stored copy, with as many entries as a zip may count, whose comment echoes the
    // end of its directory: the zip library would read the directory again for each copy.
    {.name = "AStoredBannerWhoseZipCommentEchoesItsEnd",
     .script = "",
     .refused = false,
     .left = bannerSeen,
     .stored =
         [] {
           std::map<std::string, std::string> entries = bannerEntries();
           for (std::size_t entry = entries.size(); entry < 10'000; ++entry) {
             entries["texts/filler" + std::to_string(entry)] = "";
           }
           std::string zip = ServedTest::signedPackage(kBanner, entries);
           zip.resize(zip.size() - crypto_sign_BYTES);
           const std::string end = zip.substr(zip.size() - 22);
           return storedBanner(commented(zip, repeated(end, 0xffff / 22)));
         }},
    // Accepted by the zip library, but far dearer to decode than the limits of inflation price.
    {.name = "AStoredBannerOfBzip2Entries",
     .script = "",
     .refused = false,
     .left = bannerSeen,
     .stored = [] { return storedBanner(zipWith(ZIP_CM_BZIP2, bannerEntries())); }},
    // Voices that content starts: how many a package has at once, and what a frame decodes.
    {.name = "SixteenVoicesStartedInEveryFrame",
     .script = R"(
       local function again()
         delay(40, again)
         for n = 1, 16 do playsound1("peal" .. n) end
       end
       again())",
     .copies = peals(16),
     .stopped = Attack::Stop::Always},
    // The same, each frame's voices stopped first: none ends of itself, and each frame starts anew.
    {.name = "SixteenVoicesStoppedAndStartedInEveryFrame",
     .script = R"(
       local function again()
         delay(40, again)
         host.soundOff()
         for n = 1, 16 do playsound1("peal" .. n) end
       end
       again())",
     .copies = peals(16),
     .stopped = Attack::Stop::Always},
    // What content makes exist and has each frame paint and lay out, outside any call.
    // Ten symbols of 2,000 boxes each, made five times each: 100,000 made and dropped as they loop.
    {.name = "FiftyClipsThatMakeAndDropTwoThousandBoxesEachAsTheyLoop",
     .script = R"(
      for n = 1, 10 do
        delay(42 * n, function() for i = 1, 5 do gameMc:add(getClass('crowd' .. n)) end end)
      end)",
     .made = [] { return crowdedClips(false); },
     .stopped = Attack::Stop::Always},
    // Each symbol made fifty times: 500 instances, a million boxes once they have all stopped.
    {.name = "FiveHundredClipsStoppedAmongTwoThousandBoxesEach",
     .script = R"(
      for n = 1, 10 do
        delay(42 * n, function() for i = 1, 50 do gameMc:add(getClass('crowd' .. n)) end end)
      end)",
     .made = [] { return crowdedClips(true); }},
    {.name = "FiveThousandTurnedScreenfulsAtHalfAlpha",
     .script = R"(
      for i = 1, 10 do
        local layer = getClass('turned')
        layer.rotation = i / 10
        gameMc:add(layer)
      end)",
     .made =
         [] {
           return std::map<std::string, std::string>{{"symbols/turned.json", turnedScreenfuls(500)},
                                                     {"pictures/full-1920x1080.webp", blankWebp()}};
         },
     .stopped = Attack::Stop::WherePainted},
    {.name = "TwoHundredTextsSetInEveryFrameToWhatIsDearToLayOut",
     // Each a KiB of what is dear to lay out for its bytes: combining marks, joiners, bidi
     // controls nested in each other, and a script that no font has.
     .script = R"(
      local dear = {"a" .. ("\u{301}\u{316}"):rep(256), ("a\u{200d}"):rep(256),
                    ("\u{202b}\u{202e}a\u{2067}"):rep(100), ("\u{10a60}"):rep(256)}
      local board = getClass('board')
      gameMc:add(board)
      for frame = 1, 200 do
        delay(42 * frame, function()
          for i = 1, 200 do board["t" .. i].text = dear[i % 4 + 1] .. i .. "." .. frame end
        end)
      end)",
     .made =
         [] {
           std::string texts;
           for (int text = 1; text <= 200; ++text) {
             texts += R"({"name": "t)" + std::to_string(text) + R"(", "text": "", "w": 200, )" +
                      R"("h": 40, "x": )" + std::to_string(text % 4 * 200) + R"(, "y": )" +
                      std::to_string(text / 4 * 9) + "},";
           }
           texts.pop_back();
           return std::map<std::string, std::string>{
               {"symbols/board.json", R"({"input": "none", "children": [)" + texts + "]}"}};
         },
     .stopped = Attack::Stop::WherePainted},
    // No script sets it, so no script pays for it: a frame lays out only so much.
    {.name = "ASymbolsTextOfThreeHundredKilobytesOfWords",
     .script = "gameMc:add(getClass('long'))",
     .made =
         [] {
           return std::map<std::string, std::string>{
               {"symbols/long.json",
                R"({"children": [{"value": ")" + words(300'000) +
                    R"(", "w": 700, "h": 400, "x": 400, "y": 225, "size": 40, "input": "none"}]})"}};
         }},
    // Panels that a chapter opens again as soon as the player closes them: closed, they stay so.
    {.name = "TheContactPageAfterEachClose",
     .script = "local function again() host.support_btnFun() delay(50, again) end again()",
     .refused = false,
     .answer = "contactPage.btnClose"},
    {.name = "TheEarnCoinsPanelAfterEachClose",
     .script = "local function again() host.coinPanel() delay(50, again) end again()",
     .refused = false,
     .answer = "mcEarnCoins.btnClose"},
    {.name = "TheWalkthroughAfterEachClose",
     .script = "local function again() host.walkthroughFun() delay(50, again) end again()",
     .refused = false,
     .answer = "mcWalkthrough.btnClose"},
};

class Hostile : public HostingTest, public testing::WithParamInterface<Attack> {
 protected:
  Hostile() {
    errorsExpected = true;
    errorsOnce = true;
    storage = &counted;
    noted.connect(timing,
                  [this](const JournalEntry& entry) { toPrint.note(entry.kind, entry.name); });
    sound = true;
    delivering.connect(timing, [this] {
      stepBegan = std::chrono::steady_clock::now();
      waitsBefore = networkWaits();
    });
    // The app's own work: what the driver spent asleep, waiting for the loopback server, is not.
    settled.connect(timing, [this] {
      if (!stepBegan) return;
      if (realTime) paintAsTheWindowDoes();
      const std::chrono::duration<double, std::milli> step =
          std::chrono::steady_clock::now() - *std::exchange(stepBegan, std::nullopt);
      longestStep = std::max(longestStep, step.count() - (networkWaits() - waitsBefore));
    });
    // The benchmark plays a row as the window does, with the scripts' deadline of real time and
    // the window's heap.
    if (std::getenv("FM_HOSTILE_FIGURES")) {
      tuneHeapForPictures();
      realTime = [] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration<double, std::milli>(now).count();
      };
    }
  }

  // What the step has put on the stage goes onto a screen of 1920 x 1080, with the window's
  // workers, so that its decoding counts in the step. A restarted app has a painter of its own.
  void paintAsTheWindowDoes() {
    if (paintedFor != &runtime().journal) {
      painter.emplace(1920, 1080, runtime().journal, paintingWorkers());
      paintedFor = &runtime().journal;
    }
    painter->paint(runtime().stage.drawList());
  }

  // For the benchmark, which names the file: what the row cost, one "name figure" a line, also
  // when it failed.
  void TearDown() override {
    const char* path = std::getenv("FM_HOSTILE_FIGURES");
    if (!path) return;
    std::ofstream(path) << "frame " << longestStep << "\nbytes " << counted.bytesWritten
                        << "\nrequests " << site.requests().size() << "\npeak " << peakMegabytes()
                        << "\nprinted " << bytesPrinted << "\n";
  }

  // The whole sample chapter under chapter 7's name, with the attack after its first room's
  // handler.
  std::string hostilePackage(const Attack& attack) const {
    const PackagePtr sample =
        openPackage("FM_2", siteFile("/androidassets2/FM_2.pak"), settings.packagePublicKey);
    const auto copy = [&](const std::string& entry) {
      return sample->archive().read(entry).value();
    };
    std::map<std::string, std::string> entries = attack.entries;
    if (attack.made) entries.merge(attack.made());
    const std::string scene = copy("symbols/gameMc.json");
    const std::regex picture(R"re("(pictures/[^"]+)")re");
    for (auto named = std::sregex_iterator(scene.begin(), scene.end(), picture);
         named != std::sregex_iterator(); ++named) {
      entries[(*named)[1]] = copy((*named)[1]);
    }
    for (const char* sound : {"ClickSnd1", "ObjectFix", "glSound", "glSound1", "peal"}) {
      entries[std::string("sounds/") + sound + ".ogg"] =
          copy(std::string("sounds/") + sound + ".ogg");
    }
    for (const auto& [entry, original] : attack.copies) {
      entries[entry] = copy("sounds/" + original + ".ogg");
    }
    entries["symbols/gameMc.json"] = scene;
    entries.try_emplace("texts/english.json", copy("texts/english.json"));
    for (const auto& [entry, ending] : attack.cutShort) {
      const auto original = std::ranges::find_if(
          entries, [&](const auto& other) { return other.first.ends_with(ending); });
      const std::string& bytes = original->second;
      entries[entry] = bytes.substr(0, bytes.size() / 3);
    }
    entries["scripts/main.lua"] = copy("scripts/main.lua") +
                                  "\nlocal armed = main1Handler\n"
                                  "function main1Handler()\n  armed()\n" +
                                  attack.script + "\nend\n";
    return signedPackage("FM_" + std::to_string(kChapter), entries);
  }

  // Serves the row's promotion package in place of the sample's, under a newer version.
  void servePromotion(const Attack& attack) {
    const std::string name = attack.promotion;
    const std::string file = "/android/" + name + ".pak";
    const PackagePtr sample = openPackage(name, siteFile(file), settings.packagePublicKey);
    std::map<std::string, std::string> entries = attack.entries;
    entries["symbols/main.json"] = sample->archive().read("symbols/main.json").value();
    entries["scripts/main.lua"] = attack.script;
    const std::string feed = name == "Exit_promo" ? "Exitpromotion.xml" : "Rewardpromotion.xml";
    const std::string version = name == "Exit_promo" ? "Exitpromo_version" : "Rewardpromo_version";
    site.setFault("/android/" + feed, {.body = "<p><" + version + " id='9'/></p>"});
    site.setFault(file, {.body = signedPackage(name, entries)});
  }

  // Starts the app with a daily gift due, whose slots show the promotion; answers what it asks,
  // closes the gift and goes on into the chapter.
  void visitPastTheGift(const Attack& attack) {
    seed({{"ssst", kChapter}, {"StoryRead", true}, {"gift_Timer_checked", true}});
    startToTitle();
    wait(1000);
    if (attack.answer) tap(attack.answer);
    closePopups();
    // The gift's chests are the player's to open.
    coins = field("TotalHintCount").toNumber();
    tap("TitleContinueBtn");
  }

  static double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
  }

  // What the player does next is saved, whatever the attack left in the files.
  void expectTheNextProgressSaved() {
    reachTitle();
    MainRecord& record = core().record;
    record.completed->set(gameKey(kChapter), true);
    record.completed.store();
    record.MainStorage();
    stop();
    const RecordPtr completed = saved("completed").record();
    ASSERT_TRUE(completed) << "the progress was not saved";
    EXPECT_EQ(completed->get(gameKey(kChapter)), true);
  }

  ScratchFolder folder;
  double coins = kCoins;
  CountingStorage counted{files};
  Owner timing;
  std::optional<std::chrono::steady_clock::time_point> stepBegan;
  double waitsBefore = 0;
  double longestStep = 0;  // in real milliseconds
  std::optional<Painter> painter;
  const Journal* paintedFor = nullptr;
  // What the window would print of the row's errors, on the app's clock.
  Journal toPrint;
  std::size_t bytesPrinted = 0;
  JournalPrinter printer{toPrint, [this] { return runtime().scheduler.now(); },
                         [this](std::string_view line) { bytesPrinted += line.size() + 1; }};
};

TEST_P(Hostile, PlayGoesOnAndTheFilesHold) {
  if (GetParam().feeds) {
    const ServerFault answer = GetParam().feeds(site.url());
    for (const char* feed : kStartUpFeeds) site.setFault(feed, answer);
  }
  const Attack& attack = GetParam();
  if (attack.promotion) servePromotion(attack);
  files.write(fileOf(kChapter),
              hostilePackage(attack.promotion ? Attack{attack.name, ""} : attack));
  if (attack.stored) files.files.merge(attack.stored());
  // The peak that counts is the game's, not that of making the package, nor what earlier tests in
  // the same process left to the heap.
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  counted.bytesWritten = 0;
  ValueMap left = attack.left ? attack.left() : ValueMap();
  left.insert_or_assign("TotalHintCount", kCoins);
  seed(left);
  attack.promotion ? visitPastTheGift(attack) : visit(kChapter);
  untilHosted();
  // Long enough for whatever the attack has left running to be given up.
  wait(31'000);
  // Pictures are decoded when they are painted.
  shot(folder.path() + "/screen.png");
  if (GetParam().refused) {
    EXPECT_FALSE(journal(JournalEntry::Kind::Error).empty()) << "no limit tripped";
  }

  if (attack.answer && !attack.promotion) tap(attack.answer);
  // What is answered stays answered.
  wait(100);
  const bool stops = attack.stopped == Attack::Stop::Always ||
                     (attack.stopped == Attack::Stop::WherePainted && realTime);
  EXPECT_EQ(!scene(), stops) << "whether the chapter was stopped";
  if (!scene() && stops) {
    tap("stoppedChapterNotice.btnClose");
    tap("a" + std::to_string(kChapter));
    untilHosted();
  }

  // Input is on, and a tap reaches the scene.
  EXPECT_TRUE(tappable("Menu"));
  tap("obj1");
  wait(1000);
  EXPECT_EQ(record("bell1"), 1);
  const double seconds = runtime().scheduler.now() / 1000;
  stop();

  EXPECT_EQ(timesRequested(kElsewhere), 0) << "a redirect took a feed to another host";
  if (const char* path = GetParam().boundedPath) {
    EXPECT_LE(timesRequested(path), GetParam().mostRequests) << path;
  }
  EXPECT_LE(journal(JournalEntry::Kind::Link).size(), 1) << "links left without the player's taps";
  EXPECT_LE(timesRequested(primary(kChapter + 1)), 1) << "the next chapter was fetched again";

  EXPECT_EQ(saved("TotalHintCount"), coins);
  EXPECT_EQ(saved("ssst"), kChapter);
  const Value chapter = saved(gameKey(kChapter), "File1to10.conf");
  ASSERT_TRUE(chapter.record()) << "the chapter's record does not read back";
  EXPECT_EQ(chapter.record()->get("bell1"), 1);
  EXPECT_LT(peakMegabytes(), kPeakMegabytes);
  // What packages have written is bounded by the time played, however often they asked.
  EXPECT_LE(counted.written["Frostmere.conf"].bytes,
            (seconds + 2) * WritePace::kPackageBytesASecond);
  expectTheNextProgressSaved();
  // Each of the two starts prints within its first minute.
  EXPECT_LE(bytesPrinted, 2 * JournalPrinter::kBytesAMinute);
}

// A question that the chapter's run left unanswered goes with the run.
TEST_F(Hostile, AQuestionEndsWithTheRunThatAskedIt) {
  files.write(fileOf(kChapter), hostilePackage({.name = "AQuestionLeftBehind", .script = R"(
    host.NativerUrl("https://store.example/left")
    delay(500, function() host.MainMenu() end))"}));
  visit(kChapter);
  untilHosted();
  wait(100);
  ASSERT_TRUE(visible("askpanel"));
  wait(2000);
  ASSERT_FALSE(scene()) << "the run did not end";
  EXPECT_FALSE(visible("askpanel")) << "the question outlived the run";
  EXPECT_THAT(journal(JournalEntry::Kind::Link), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Packages, Hostile, testing::ValuesIn(kAttacks),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace fm
