#pragma once

#include <string>
#include <string_view>

#include "platform/base/signal.h"
#include "platform/formats/value.h"
#include "platform/stage/element.h"

namespace fm {

// What the rest of the app uses of a chapter: its root and its game object.
class LoadedChapter {
 public:
  virtual ~LoadedChapter() = default;

  // Hands the chapter its language, number and record, and shows its title page.
  virtual void getAccess(const std::string& language, int chapterNo, RecordPtr record) = 0;
  // Drops all that the chapter has pending and takes it off the stage and out of the library. The
  // object may still be in one of its own handlers, so destroy it only after that has returned.
  virtual void unload() = 0;

  // What goes into MC1; hiding it hides the chapter.
  virtual Element& root() const = 0;
  // The scene. Its label is the chapter's state, and moving it runs that state's handler.
  virtual Element& gameMc() const = 0;
  // The completion panel; null unless the state is "cong".
  virtual Element* mcGameCong() const = 0;

  std::string state() const { return gameMc().label(); }
  bool at(std::string_view label) const { return state() == label; }
  bool inPlay() const { return !at("add") && !at("start") && !at("cong") && !at("empty"); }

  // The run's ChapterRecord; null once the completion has unbound it.
  virtual RecordPtr record() const = 0;
  // Files a new empty record.
  virtual void clean() = 0;
  virtual void unbindRecord() = 0;
  // The next title page opens on a new empty record.
  virtual void forgetHandedRecord() = 0;
  // Gives every field its start value.
  virtual void resets() = 0;
  // Forgets the run and shows the title page.
  virtual void playagnfn() = 0;

  // Stops all sounds, the clock and the scene's input handlers.
  virtual void removel() = 0;
  // Undoes removel for input and clock.
  virtual void rearm() = 0;
  virtual void stopClock() = 0;
  // Puts the chapter's own pause overlay at rest.
  virtual void closePauseOverlay() = 0;
  // Refreshes the play screen after a change of coins or sound switches.
  virtual void SupFun() = 0;
  // Refreshes the coin texts only.
  virtual void updateCoins() = 0;
  // Starts or stops the chapter's music, as `bgsoundon` says.
  virtual void gamesound() = 0;
  virtual void hideHintText() = 0;

  // Seconds played, and the same as "mm:ss".
  virtual int timeCount() const = 0;
  virtual std::string clockText() const = 0;
  // The tutorial is over.
  virtual bool tutfinish2() const = 0;

  bool pausevar = false;  // the clock does not count
  // The chapter's copies of the music and effects switches.
  bool bgsoundon = false;
  bool effctsound = false;
};

// The chapter that is hosted now, if any, and what the app knows of its run.
struct CurrentChapter {
  LoadedChapter* MainRefMc = nullptr;
  int walkNO = 0;     // the number that the chapter was handed; also offered as WalkThrough_url_no
  int starCount = 0;  // reported by the chapter at its completion
  int timeValue = 0;  // likewise: seconds played
  bool levelSkipFin = false;  // a chapter skip was granted since the hand-over

  // The run is being left or restarted: whatever waits to call back into it must be dropped.
  Signal<> runEnded;

  bool loaded() const { return MainRefMc != nullptr; }
  bool inPlay() const { return loaded() && MainRefMc->inPlay(); }
  bool at(std::string_view state) const { return loaded() && MainRefMc->at(state); }
  LoadedChapter* operator->() const { return MainRefMc; }
};

}  // namespace fm
