#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/loaded_chapter.h"
#include "platform/stage/stage.h"

namespace fm {

// The panels that a chapter may open by itself: the contact page, the earn-coins panel and the
// walkthrough. Once the player has closed one that content opened, that content opens it no more
// without a tap until it is shown anew (the owner of its pending work has been dropped, as at a
// chapter's next run), as its questions after a no; and a panel that a chapter opened closes as
// its run ends.
class ContentPanels {
 public:
  ContentPanels(Stage& stage, CurrentChapter& chapter);

  // What is opened while it lives, whatever it leads to, is opened by the content whose pending
  // work `asker` owns.
  class Asking {
   public:
    Asking(ContentPanels& panels, const Owner& asker)
        : panels_(panels), before_(std::exchange(panels.asker_, asker.lifetime())) {}
    ~Asking() { panels_.asker_ = before_; }
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;

   private:
    ContentPanels& panels_;
    std::optional<Lifetime> before_;
  };

  // `close` hides the panel of that name without an answer to anyone.
  void add(const std::string& panel, std::function<void()> close);
  // Whether the panel may open now; the first refusal after the player's close goes to the
  // journal.
  bool opens(const std::string& panel);
  // The player has closed it.
  void closed(const std::string& panel);

 private:
  struct Opened {
    std::function<void()> close;
    std::optional<Lifetime> by;        // the content that opened it; none for the app
    std::optional<Lifetime> declined;  // the content whose panel the player closed last
    bool reported = false;
  };

  Stage& stage_;
  std::map<std::string, Opened> panels_;
  std::optional<Lifetime> asker_;
  Owner owner_;
};

}  // namespace fm
