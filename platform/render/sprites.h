#pragma once

#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "platform/base/journal.h"
#include "platform/render/decoder.h"
#include "platform/render/typesetter.h"

namespace fm {

// How a nine-sliced picture is stretched as it is painted, instead of into a copy of its own.
struct Slicing {
  Point border;   // in pixels of the picture, which stay as they are
  int width = 0;  // of what it is stretched to, in pixels of the screen
  int height = 0;
};

// A bitmap, and the rectangle that it fills in the coordinates of its draw operation.
struct Sprite {
  const Bitmap* bitmap = nullptr;
  Rect rect;
  // Of a nine-sliced picture that goes onto whole pixels unstretched but for its slicing.
  std::optional<Slicing> slicing;
  // Where there is no bitmap: whether the picture waits for a later frame, or is left out.
  bool waits = false;
};

// Makes the bitmaps of pictures and texts when they are first shown, and releases those that have
// gone longest unused once they take too much memory.
class Sprites {
 public:
  // Calls a job with each number below a count, perhaps several at once, and waits for all.
  using Workers = std::function<void(std::size_t, const std::function<void(std::size_t)>&)>;

  // What the cache keeps of the bitmaps that no frame needs now, with what is set aside.
  static constexpr std::size_t kBudget = std::size_t{16} << 20;
  // What a frame reads of its pictures' files to decode them side by side; the rest are read one
  // at a time as they are painted.
  static constexpr std::size_t kReadAhead = std::size_t{16} << 20;
  // What the pictures that one frame decodes may cost together, in PictureDecoding::cost: three of
  // the dearest, which cores decode side by side, and twice what the game's own dearest frame
  // decodes. A picture that would go past it waits for a later frame, so that no frame is held for
  // long however many a screen shows.
  static constexpr std::size_t kDecodingEachFrame = 3 * PictureDecoding::kMostCost;
  // The most that the bitmaps of the cache may take while a frame needs them all: a dozen
  // screenfuls of 1920 x 1080, twice what the cache holds at the game's own fullest frame. A
  // picture that would take more is left out of the frame.
  static constexpr std::size_t kMostHeld = std::size_t{96} << 20;

  // What the texts that one frame lays out may cost together, in bytes laid out, each text's
  // bytes counted once for every size at which it may be fitted. A text that would go past it
  // waits for a later frame; one that no frame could afford is laid out as its first bytes, from
  // a smaller size. Six times the game's dearest frame (2.6 KiB, its language screen, kept by
  // `frostmere-bench frames`); the dearest texts to lay out for their bytes take some 1.5 us a
  // byte, so a frame lays out for some 25 ms at most.
  static constexpr std::size_t kLaidOutEachFrame = std::size_t{16} << 10;

  // `scale`: display pixels to a stage unit.
  Sprites(Point scale, Journal& journal) : scale_(scale), journal_(journal) {}

  // The bytes of the bitmaps that the cache holds now, with those set aside.
  std::size_t bytes() const { return bytes_ + aside_; }
  // Counts `bytes` held beside the cache, as a painter's layer, against the budget from the end
  // of this frame on.
  void setAside(std::size_t bytes) { aside_ = bytes; }

  // Has `workers` make side by side the pictures and texts that `of` would make one after the
  // other, as far as the frame's decoding allows.
  void decodeAhead(const std::vector<const DrawOp*>& ops, const Workers& workers);
  // Workers that are the calling thread alone.
  static void oneAfterAnother(std::size_t count, const std::function<void(std::size_t)>& job);
  // Valid until endFrame. `op` is a picture or a text. Without a bitmap for a picture that waits
  // for a later frame or is left out.
  Sprite of(const DrawOp& op);
  // What the pictures decoded in this frame have cost so far.
  std::size_t decodingSpent() const { return spent_; }
  // What the texts laid out in this frame have cost so far, as kLaidOutEachFrame counts it.
  std::size_t layoutSpent() const { return laidOut_; }

  // A sprite turned in advance, and the pixel of the screen where its top left corner goes.
  struct Turned {
    const Bitmap* bitmap = nullptr;
    Point at;
  };
  // `sprite`, the sprite of `op`, under `toPixels`. Only with `make` is one made that is not kept
  // already. Valid until endFrame.
  std::optional<Turned> turned(const DrawOp& op, const Sprite& sprite, const Matrix& toPixels,
                               bool smooth, bool make);
  void endFrame();

 private:
  struct Entry {
    Bitmap bitmap;
    unsigned lastUse = 0;
  };
  // A way to a bitmap, which is followed only if the key is not in the cache.
  struct Recipe {
    std::string key;
    std::function<Bitmap()> make;
  };

  struct Job;
  struct Progress;
  struct Slice;
  struct TextJob;

  // Whether what `op` shows of `picture` is made already, or cannot be.
  bool made(const DrawOp& op, const PictureDraw& shown);
  // Makes now the picture of `op` if the frame has room for it. Nothing if it waits or is left out.
  std::optional<Sprite> notMade(const DrawOp& op, const PictureDraw& shown);
  // Whether a bitmap of that many bytes would take the cache past kMostHeld.
  bool overfills(std::size_t bytes) const { return bytes_ + aside_ + bytes > kMostHeld; }
  // Has the jobs that would take the cache past kMostHeld wait, as they are left out.
  void leaveOutWhatOverfills(std::vector<Job>& jobs);
  std::vector<Job> jobsFor(const std::vector<const DrawOp*>& ops);
  std::vector<TextJob> textJobsFor(const std::vector<const DrawOp*>& ops);
  // What of `text` this frame can afford to lay out, if anything.
  std::optional<TextDraw> affordable(const TextDraw& text);
  // Reads the headers of the jobs' pictures, and has those that the frame's decoding leaves no room
  // for wait. Returns the bytes that the jobs will make.
  std::size_t readHeaders(std::vector<Job>& jobs, const std::vector<TextJob>& texts);
  // The parts of the jobs' pictures, numbered in turn, in the order to hand them out: the largest
  // first, whichever pictures they belong to, so that none is left to run alone at the end.
  static std::vector<std::size_t> largestPartsFirst(const std::vector<Job>& jobs,
                                                    const std::vector<Progress>& progress);
  Slicing slicingOf(const Bitmap& source, const DrawOp& op) const;
  Bitmap sliced(const Bitmap& source, const DrawOp& op) const;
  // Whether `op` may go onto the screen sliced as it is painted; `of` makes sure.
  bool maySliceWhenPainted(const DrawOp& op) const;
  // Display pixels to a pixel of the baked pictures.
  Point decodedScale() const;
  std::optional<Bitmap> decode(std::string_view bytes) const;
  const Bitmap& cached(const Recipe& recipe);
  Recipe wholePicture(const PictureDraw& picture);
  Recipe picture(const DrawOp& op, const PictureDraw& picture);
  static std::string textKey(const DrawOp& op, const TextDraw& text, Point scale);
  Recipe text(const DrawOp& op, const TextDraw& text);
  std::string entryKey(const DrawOp& op);
  // Marks what `ops` show as needed by this frame.
  void keep(const std::vector<const DrawOp*>& ops);
  // Releases the bitmaps that have gone longest unused, as far as this frame needs none of them,
  // until `incoming` more bytes fit within the budget.
  void makeRoom(std::size_t incoming);
  Point scaleOf(const DrawOp& op) const;
  // A picture that cannot be shown is journalled once and never read or decoded again.
  Bitmap refuse(const std::string& entry);

  Point scale_;
  Journal& journal_;
  Typesetter typesetter_;
  std::unordered_map<std::string, Entry> entries_;
  std::unordered_set<std::string> refused_;  // pictures, by entry
  // What is known of the pictures read, by entry: what each costs to decode, and takes decoded.
  struct Known {
    std::size_t cost = 0;
    std::size_t bytes = 0;
  };
  std::unordered_map<std::string, Known> known_;
  std::size_t spent_ = 0;                         // on decoding, in this frame
  std::size_t laidOut_ = 0;                       // on texts, in this frame
  std::unordered_set<std::string> textsWaiting_;  // for a later frame, by key
  bool waitReported_ = false;
  bool textsWaitReported_ = false;
  bool textCutReported_ = false;
  bool leftOutReported_ = false;
  std::size_t bytes_ = 0;
  std::size_t aside_ = 0;
  unsigned frame_ = 0;
};

// The area that `op` may touch, in its own coordinates.
Rect reachOf(const DrawOp& op);
// Whether `area`, in pixels, is a bitmap of that size within a pixel either way: what goes onto
// whole pixels unstretched.
bool atOwnSize(const Rect& area, double width, double height);

}  // namespace fm
