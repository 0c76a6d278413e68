/*
 * Holds the fixed table of cases and the arithmetic that leads from a chapter to its page and its
 * case. Pages are numbered across all chapters, not afresh in each case.
 */
#pragma once

#include <algorithm>
#include <array>

#include "core/main_record.h"

namespace fm {

inline constexpr int kChaptersAPage = 5;

constexpr bool isChapter(int number) { return number >= 1 && number <= kChapterCount; }
// Chapters 1 to 5 give page 1, and 6 gives (6 - 1) / 5 + 1 = 2.
constexpr int pageOf(int chapter) { return (chapter - 1) / kChaptersAPage + 1; }

inline bool isCompleted(const MainRecord& record, int chapter) {
  return record.completed->get(gameKey(chapter)) == Value(true);
}

// A run of chapters with a cover of its own.
struct Case {
  int number;
  int firstChapter;
  int lastChapter;
  Stored<int> StoredFields::*pageField;  // the page last shown

  int firstPage() const { return pageOf(firstChapter); }
  int lastPage() const { return pageOf(lastChapter); }
  bool holds(int chapter) const { return chapter >= firstChapter && chapter <= lastChapter; }
};

// Keep these in ascending order and without gaps: caseOf compares only lastChapter, and
// caseNumbered takes number - 1 as the index. Each case starts on a fresh page: 20 is on page 4,
// 21 on page 5.
inline constexpr std::array<Case, 4> kCases = {{{1, 1, 20, &StoredFields::TLevelSelectNO},
                                                {2, 21, 30, &StoredFields::TLevelSelectNO1},
                                                {3, 31, 55, &StoredFields::TLevelSelectNO2},
                                                {4, 56, 60, &StoredFields::TLevelSelectNO3}}};

// Both give the nearest case for a number out of range.
inline const Case& caseNumbered(int number) {
  return kCases.at(std::clamp<int>(number, 1, kCases.size()) - 1);
}
inline const Case& caseOf(int chapter) {
  // The search leaves out the last case, which is thus the result when no other matches: 25 gives
  // case 2, 61 gives case 4.
  return *std::find_if(kCases.begin(), kCases.end() - 1,
                       [chapter](const Case& each) { return chapter <= each.lastChapter; });
}

}  // namespace fm
