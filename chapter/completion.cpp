/*
 * Scores a finished run from its playing time, shows the score and stars on the panel, and has the
 * app book it before the clock and the record are cleared.
 */
#include "chapter/completion.h"

#include "chapter/common_code.h"

namespace fm {
namespace {

constexpr int OverAllTime = 480;  // the seconds that give exactly kParScore
constexpr int kLastScoredSecond = 720;
constexpr int kParScore = 4000;
constexpr int kLeastScore = 2000;
constexpr int kMostStars = 5;

}  // namespace

// 480 seconds give 4000 and 720 still give 3760, but 721 drop to 2000.
int scoreValue(int secondsPlayed) {
  return secondsPlayed > kLastScoredSecond ? kLeastScore : kParScore + OverAllTime - secondsPlayed;
}

// Five stars need less than 480 seconds, four last up to 720, and anything slower gets three.
int starsFor(int score) { return score > kParScore ? kMostStars : score > kLeastScore ? 4 : 3; }

void congHandler(Scene& scene, Element& panel) {
  CurrentChapter& result = scene.core.chapter;
  const int score = scoreValue(scene.game.timeCount());
  const int stars = starsFor(score);
  result.starCount = stars;
  result.timeValue = scene.game.timeCount();
  // Done on its own because the clean() at the end binds a new record and leaves the handed one as
  // it is.
  scene.record.unmarkHanded();
  scene.host.ClearShar();

  CommonCode::wireCompletion(scene, panel);
  // levelComplete: the chapter was skipped. Booking the completion clears it.
  panel["higscore"].visible = stars == kMostStars && !scene.core.record.levelComplete();
  panel["score1"].setText(std::to_string(score));
  scene.host.shared_object(scene.chapterNo, score);
  for (int star = stars + 1; star <= kMostStars; ++star) {
    panel["star.st" + std::to_string(star)].visible = false;
  }
  // The script's handler runs before the reset, so it can still read the run's time and counters.
  scene.tell("congHandler");
  scene.game.resets();
  scene.record.clean();
}

}  // namespace fm
