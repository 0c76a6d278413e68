#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fm {

class Sandbox;

// Reached once `counter` is at least `atLeast`.
struct Threshold {
  std::string counter;
  int atLeast = 1;
};

// Dropping `item` on `target` in `view` uses it, while `counter` is `value` and the target stands
// at `label`.
struct DropRule {
  std::string view;
  int item = 0;
  std::string counter;
  int value = 0;
  std::string target;
  std::string label;
  std::string sound;
  bool keep = false;  // the item stays in the inventory
  int demo = 0;       // the frame of InvenHintpath_mc that shows this drag; 0 for none
};

// The frames of the tutorial clip, whose frame 1 is the offer.
struct TutorialRules {
  std::vector<int> pages;
  int guided = 0;
  int confirmSkip = 0;
  Threshold goal;  // the automatic hints end here
};

// The tables that a chapter's script declares; docs/chapters.md describes them.
struct ChapterRules {
  std::vector<std::string> main2Arr;      // the close-up view of each hotspot, from hotspot 1 on
  std::map<int, std::string> innerViews;  // by item
  std::vector<DropRule> dropRules;
  std::vector<Threshold> milestones;
  int missionCount = 0;
  std::optional<TutorialRules> tutorial;
};

// Throws ScriptError, which names the table, when one is malformed.
ChapterRules readRules(Sandbox& sandbox);

}  // namespace fm
