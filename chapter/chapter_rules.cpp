/*
 * Turns the global tables of a script that has already run into typed rules. Each table goes
 * through read(), which skips a missing global, so its rule keeps the default, and puts the
 * table's name before any error. The small readers for thresholds and drop rules convert one entry
 * each, and listOf() applies them along a list.
 */
#include "chapter/chapter_rules.h"

#include <algorithm>

#include "chapter/inventory.h"
#include "platform/script/sandbox.h"

namespace fm {
namespace {

constexpr int kMostMissions = 20;

// `read` may be a free function or a member of ScriptValue, since std::invoke takes both; its
// result type becomes the element type.
template <class Read>
auto listOf(const ScriptValue& list, Read read) {
  std::vector<std::invoke_result_t<Read, const ScriptValue&>> entries;
  for (const ScriptValue& entry : list.table().items) entries.push_back(std::invoke(read, entry));
  return entries;
}

// Script lists count from 1, so the counter's name is at 1 and its least value at 2.
Threshold threshold(const ScriptValue& pair) { return {pair[1].text(), pair[2].integer()}; }

// Only `sound` and `demo` name a fallback here, "ObjectFix" and 0.
DropRule dropRule(const ScriptValue& rule) {
  return {.view = rule["view"].text(),
          .item = rule["item"].integer(),
          .counter = rule["counter"].text(),
          .value = rule["value"].integer(),
          .target = rule["target"].text(),
          .label = rule["label"].text(),
          .sound = rule["sound"].orElse("ObjectFix").text(),
          .keep = rule["keep"].truthy(),
          .demo = rule["demo"].orElse(0).integer()};
}

// Runs `take` on the script's global of that name, if it has one.
void read(Sandbox& sandbox, const std::string& name,
          const std::function<void(const ScriptValue&)>& take) {
  // The conversion runs inside the try as well, so an error deep in an entry also names its table.
  try {
    if (const ScriptValue value = sandbox.global(name); !value.isNil()) take(value);
  } catch (const ScriptError& error) {
    throw ScriptError(name + ": " + error.what());
  }
}

}  // namespace

ChapterRules readRules(Sandbox& sandbox) {
  ChapterRules rules;
  read(sandbox, "main2Arr", [&](auto& list) { rules.main2Arr = listOf(list, &ScriptValue::text); });
  read(sandbox, "dropRules", [&](auto& list) { rules.dropRules = listOf(list, dropRule); });
  read(sandbox, "milestones", [&](auto& list) { rules.milestones = listOf(list, threshold); });
  read(sandbox, "missionCount", [&](const ScriptValue& count) {
    // Out-of-range counts are pulled in rather than refused: 35 becomes 20 and -3 becomes 0.
    rules.missionCount = std::clamp(count.integer(), 0, kMostMissions);
  });
  read(sandbox, "innerViews", [&](const ScriptValue& views) {
    // An item without an inner view gets no entry in the map, so the list may have holes.
    for (int item = 1; item <= Inventory::kGroupItem; ++item) {
      if (!views[item].isNil()) rules.innerViews[item] = views[item].text();
    }
  });
  read(sandbox, "tutorial", [&](const ScriptValue& frames) {
    // The values follow the member order of TutorialRules. The optional stays empty when the
    // script has no tutorial.
    rules.tutorial = {listOf(frames["pages"], &ScriptValue::integer), frames["guided"].integer(),
                      frames["confirmSkip"].integer(), threshold(frames["goal"])};
  });
  return rules;
}

}  // namespace fm
