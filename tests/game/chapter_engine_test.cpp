// What the engine offers and chapter 1 does not use: other scripts, on chapter 1's scene.

#include "chapter/chapter.h"
#include "tests/game/chapter_test.h"

namespace fm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Answers for scripts/main.lua with the test's own text and passes every other entry on to the
// wrapped package, so that a short script can run on real scenery.
class WithScript : public Archive {
 public:
  WithScript(PackagePtr rest, std::string main) : rest_(std::move(rest)), main_(std::move(main)) {}
  // has() and entries() are passed on unchanged, so main.lua is listed only if the wrapped package
  // lists it, while read() finds it either way.
  bool has(const std::string& entry) const override { return rest_->archive().has(entry); }
  std::optional<std::string> read(const std::string& entry) const override {
    return entry == "scripts/main.lua" ? main_ : rest_->archive().read(entry);
  }
  std::vector<std::string> entries() const override { return rest_->archive().entries(); }

 private:
  PackagePtr rest_;
  std::string main_;
};

class ChapterEngine : public ChapterTest {
 protected:
  ChapterEngine() { reachTitle(); }
  // Members are destroyed after this body has run. The core holds a plain pointer to the chapter,
  // which has to be cleared while the chapter still exists.
  ~ChapterEngine() override { core().chapter.MainRefMc = nullptr; }

  // The script is loaded under the name FM_2, on the scenery of FM_1. The result is null when the
  // chapter is refused.
  std::unique_ptr<LoadedChapter> load(const std::string& script) {
    const PackagePtr scenery = bundledPackage(core().device.bundle, settings, "FM_1");
    return loadChapter(
        core(), app().gateway,
        std::make_shared<Package>("FM_2", std::make_unique<WithScript>(scenery, script)));
  }
  // Starts on a new record that opens at the given view. To go on with a record that an earlier
  // run has filled, call host() instead.
  void play(const std::string& script, const std::string& view, ValueMap entries = {}) {
    entries.insert({{"saved", "saved"}, {"labelname", view}});
    host(script, makeRecord(std::move(entries)));
  }
  // The record comes by value, so a test may pass the one of the chapter that this call replaces:
  // the old chapter is destroyed only when the newly loaded one is assigned over it.
  void host(const std::string& script, RecordPtr stored) {
    chapter = load(script);
    ASSERT_TRUE(chapter);
    core().chapter.MainRefMc = chapter.get();
    core().display.layer(Layer::Chapter).add(chapter->root().ptr());
    chapter->getAccess("english", 2, std::move(stored));
    chapter->gameMc().gotoAndStop("game");
  }

  std::unique_ptr<LoadedChapter> chapter;
};

// The tiles of "zoom51" stand in for things to take.
constexpr char kTakes[] = R"(
    function zoom51Handler()
      local board = gameMc.puz1
      object_takenfun(board.q1, 1, "first", 0)
      object_takenfun2(board.q5, 5, "replaced", 0)
      object_takenfun2(board.q2, 101, "second", 0)
      object_takenfun3(board.q3, 101, "third", 4)
      object_takenfun4(board.q4, 4, "fourth", 0)
    end)";

// The newest take goes to the front, the second copy of 101 gets no slot of its own, and 4 leaves
// no trace of 5 in the slots. What remains is 4, 1, 101.
TEST_F(ChapterEngine, TakesStackAtTheTopAndTheGroupItemCounts) {
  play(kTakes, "zoom51");
  for (const char* object : {"q5", "q2", "q1", "q3"}) act(object);
  tap("q4");
  EXPECT_FALSE(visible("sparkys_btn1"));
  wait(500);
  EXPECT_THAT(slots(), ElementsAre(4, 1, 101));
  EXPECT_EQ(record("inven1"), Value(makeArray({true, true, 4, "i4"})));
  // A counter ends one past the number given in the script, so "third" goes from 4 to 5 and
  // "second" from 0 to 1. object_takenfun differs: it leaves "first" at 2.
  EXPECT_THAT((std::vector{counter("first"), counter("second"), counter("third"), counter("fourth"),
                           counter("replaced")}),
              ElementsAre(2, 1, 5, 1, 0));

  // Loaded again from the same record, the third slot still counts two copies of 101.
  host(kTakes, chapter->record());
  EXPECT_EQ(text("i3.txt"), "2");
}

TEST_F(ChapterEngine, AFullInventoryRefusesAllButAnotherCopy) {
  // 33 items and one 101 fill the inventory. q1 would need a new slot, so it is refused and stays
  // tappable. q2 is another 101, so Gobj1 rises from 1 to 2 and the list stays as it was.
  std::vector<Value> items(33, 6);
  items.emplace_back(101);
  play(kTakes, "zoom51", {{"invFrameHint", makeArray(items)}, {"Gobj1", 1}});
  tap("q1");
  EXPECT_TRUE(tappable("q1"));
  act("q2");
  EXPECT_EQ(counter("Gobj1"), 2);
  EXPECT_EQ(record("invFrameHint"), Value(makeArray(items)));
}

TEST_F(ChapterEngine, AnItemCanBeGivenUsedAndKept) {
  play(R"(
      dropRules = {
        {view = "zoom5", item = 2, counter = "step", value = 0, target = "mc5", label = "a1", keep = true},
        {view = "zoom5", item = 3, counter = "step", value = 1, target = "mc5", label = "a2"}}
      function GroupObjFun() counters.changes = counters.changes + 1 end
      function zoom5Handler()
        for _, item in ipairs{101, 2, 2, 3} do visibletrue(item) end
        visiblefalse(6)
        waitingPoint(gameMc.mc5, "a2")
        waitingPoint(gameMc.mc5, "a3", function() visiblefalse(101) end)
      end)",
       "zoom5");
  // Given items line up in the order of the calls, unlike takes. The second 2 adds no slot, and
  // removing 6, which was not held, changes none.
  EXPECT_THAT(slots(), ElementsAre(101, 2, 3));
  EXPECT_EQ(counter("changes"), 4);

  // A finger that leaves the screen drops nothing.
  Pointer& finger = runtime().stage.pointer();
  finger.press(element("i2").stageBounds().centre());
  EXPECT_EQ(text("txtObject1"), "key");
  finger.move(element("mc5").stageBounds().centre());
  finger.leave();
  EXPECT_FALSE(visible("Invbox"));

  // The rule for item 2 says keep, so its slot stays. The drop moves step from 0 to 1, the value
  // that the rule for item 3 asks for.
  drag("i2", "mc5");
  player.clearTheWay();
  EXPECT_THAT(slots(), ElementsAre(101, 2, 3));
  // Item 3 has no keep and is used up. Its drop plays mc5 on to a3, where the script's callback
  // takes 101 away and Gobj1 falls to 0.
  drag("i3", "mc5");
  player.clearTheWay();
  EXPECT_THAT(slots(), ElementsAre(2));
  EXPECT_EQ(counter("step"), 2);
  EXPECT_EQ(counter("Gobj1"), 0);
}

TEST_F(ChapterEngine, ALockWithoutAButtonOpensOnItsLastTurnAndKeepsInputOff) {
  play(R"(
      function zoom4Handler()
        openLock{clip = gameMc.mc4, answer = {2, 1, 1, 2}, buttons = "n", wheels = "a",
                 counter = "lock", value = 0, label = "a1"}
        waitingPoint(gameMc.mc4, "a2")
      end)",
       "zoom4");
  // The answer 2, 1, 1, 2 is one turn of n1 and one of n4 away. After the first turn the counter
  // must not move; the second opens the lock without any button to confirm it, and the clip runs
  // from a1 to its stop at a2.
  act("mc4.n1");
  EXPECT_EQ(counter("lock"), 0);
  act("mc4.n4");
  EXPECT_EQ(counter("lock"), 1);
  EXPECT_EQ(element("mc4").label(), "a2");
}

TEST_F(ChapterEngine, APuzzlesSkipAndVideoArePaidFor) {
  core().record.ssst.set(2);
  play(R"(
      function zoom51Handler()
        puzzleHelps{puzzle = 3, video = "https://video.example/p3",
                    skipped = function() counters.skipped = 1 end}
      end)",
       "zoom51");
  tap("btnvideo");
  tap("btnConfirm");
  EXPECT_THAT(journal(JournalEntry::Kind::Link), ElementsAre("https://video.example/p3"));
  // Closing the panel gives the skip up, so its callback has not run. Only btnConfirm runs it.
  tap("btnskip");
  tap("btnClose");
  EXPECT_EQ(counter("skipped"), 0);
  tap("btnskip");
  tap("btnConfirm");
  EXPECT_EQ(counter("skipped"), 1);
  EXPECT_EQ(text("walk._txt"), "7");
}

TEST_F(ChapterEngine, TheKitsPricesRiseWithTheChapters) {
  // The rows stand on both sides of each rise: chapter 10 costs 2, chapters 11 and 50 cost 4, and
  // 51 costs 8, for the skip and the walkthrough alike.
  for (const auto& [number, skip, walkthrough] :
       {std::tuple{10, "-2", "2"}, {11, "-4", "4"}, {50, "-4", "4"}, {51, "-8", "8"}}) {
    core().record.ssst.set(number);
    core().record.LearderValue.set(number - 1);
    play("function zoom51Handler() puzzleHelps{puzzle = 1, skipped = error} end", "zoom51");
    EXPECT_EQ(text("NMC.Svalue"), skip) << number;
    EXPECT_EQ(text("wtxt._txt"), walkthrough) << number;
  }
}

TEST_F(ChapterEngine, AnItemHintWaitingForAScrollOutlastsAChangeOfRoomButNotACloseUp) {
  // Item 1 is the last of nine, so its slot i9 is out of sight and the hint has to wait for two
  // scrolls. Going from main3 to main2 keeps the mark, while opening zoom3 from main2 ends it.
  const std::vector<Value> items = {7, 8, 9, 10, 11, 12, 13, 14, 1};
  for (const auto& [view, pressed, kept] :
       {std::tuple{"main3", "main2", true}, {"main2", "zoom3", false}}) {
    play("function hintRule() hint.item(1) end", view, {{"invFrameHint", makeArray(items)}});
    tap("Bghint");
    tap(pressed);
    for (int press = 0; press < 2; ++press) {
      tap("mcDownRight");
      wait(600);
    }
    EXPECT_EQ(visible("i9.Hintani_mc1"), kept) << pressed;
  }
}

TEST_F(ChapterEngine, AFaultyScriptIsRefusedOrLeavesInputOn) {
  errorsExpected = true;
  const std::size_t loaded = core().library.packages().size();
  // A text that does not parse, a loop without end, a drop rule with most of its fields absent,
  // and resumePoint() called while loading: each gives no chapter, one error that names FM_2, and
  // a library with as many packages as before.
  for (const char* script :
       {"this is no script", "while true do end", "dropRules = {{item = 1}}", "resumePoint()"}) {
    EXPECT_FALSE(load(script)) << script;
    EXPECT_THAT(journal(JournalEntry::Kind::Error), ElementsAre(HasSubstr("FM_2"))) << script;
    EXPECT_EQ(core().library.packages().size(), loaded);
  }
  // The handler sets backFrame and switches input off before it fails on a clip that is not there.
  // That downbtn then leads to main2 shows both that input is on again and that backFrame kept its
  // value.
  play("function zoom2Handler() backFrame = 'main2' enablefalse() gameMc.nothing:play() end",
       "zoom2");
  EXPECT_THAT(journal(JournalEntry::Kind::Error), ElementsAre(HasSubstr("main.lua:1")));
  tap("downbtn");
  EXPECT_EQ(scene(), "main2");
  // The earlier read took the first error out of the journal, so an empty list means that leaving
  // the view raised no other.
  EXPECT_THAT(journal(JournalEntry::Kind::Error), IsEmpty());
}

}  // namespace
}  // namespace fm
