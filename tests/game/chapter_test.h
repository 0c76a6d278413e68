#pragma once

#include "platform/formats/amf3.h"
#include "tests/game/game_test.h"
#include "tools/driver/chapter_one_player.h"

namespace fm {

// A test that plays inside chapter 1.
class ChapterTest : public GameTest {
 protected:
  static constexpr std::string_view kLevelFile = "File1to10.conf";

  ChapterTest() {
    desktop.adverts = false;
    seed({{"ssst", 1}});
  }

  // Starts the app and enters the chapter, whose stored record is as it was.
  void enter() {
    reachTitle();
    player.enter();
  }
  void enterWithRecord(ValueMap entries) {
    stop();
    storage->write(kLevelFile,
                   *encodeAmf3(makeRecord({{"Game1", makeRecord(std::move(entries))}})));
    enter();
  }
  // Resumes a run in the lit room, with the tutorial declined, unless `changes` say otherwise.
  void resume(ValueMap changes = {}) {
    changes.insert({{"saved", "saved"},
                    {"labelname", "main2"},
                    {"puzzle1", 2},
                    {"puzzle10", 1},
                    {"puzzle12", 1},
                    {"puzzle24", 1},
                    {"task1", true},
                    {"task1_show", true},
                    {"task_show", true},
                    {"tutfinish1", true},
                    {"tutfinish2", true}});
    enterWithRecord(std::move(changes));
  }

  int counter(std::string_view key) const { return record(key).toInt(); }
  int coins() const { return field("TotalHintCount").toInt(); }
  // The items that the slots show, from the top.
  std::vector<int> slots() const {
    std::vector<int> items;
    for (int k = 1; k <= 34; ++k) {
      const std::string slot = "mcContainer.i" + std::to_string(k);
      if (visible(slot)) items.push_back(frame(slot));
    }
    return items;
  }
  // Taps, and lets the animation that follows end.
  void act(std::string_view path) {
    tap(path);
    until([this] { return player.ready(); });
  }

  ChapterOnePlayer player{*this};
};

}  // namespace fm
