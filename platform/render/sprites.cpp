#include "platform/render/sprites.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <latch>
#include <map>
#include <numeric>

#include "platform/base/utf8.h"
#include "platform/render/decoder.h"
#include "platform/stage/stage.h"

namespace fm {
namespace {

constexpr double kBakedScale = 2.4;

Rect grown(const Rect& rect, double by) {
  return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

// The bytes of plain values, as a part of a cache key.
template <class... Values>
std::string keyOf(Values... values) {
  std::string key;
  (key.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
  return key;
}

std::string effectKey(const DrawState& state) {
  if (state.glow) return keyOf('g', state.glow->color, state.glow->blur, state.glow->strength);
  return state.tint == Color{} ? "" : keyOf('t', state.tint);
}

int pixelsOf(double length) {
  return static_cast<int>(std::clamp(std::round(length), 1.0, 4096.0));
}

}  // namespace

bool atOwnSize(const Rect& area, double width, double height) {
  return std::abs(area.width - width) <= 1.01 && std::abs(area.height - height) <= 1.01;
}

Rect reachOf(const DrawOp& op) {
  const double margin = std::holds_alternative<TextDraw>(op.content) ? Typesetter::kMargin : 0;
  return grown(op.rect, margin + (op.state.glow ? op.state.glow->blur : 0));
}

Sprite Sprites::of(const DrawOp& op) {
  const auto* shown = std::get_if<PictureDraw>(&op.content);
  if (shown) {
    if (auto none = notMade(op, *shown)) return *none;
  } else if (textsWaiting_.contains(textKey(op, std::get<TextDraw>(op.content), scaleOf(op)))) {
    return {.waits = true};
  }
  if (shown && maySliceWhenPainted(op)) {
    const Bitmap& source = cached(wholePicture(*shown));
    const Slicing slicing = slicingOf(source, op);
    // It goes on whole pixels only at its own size, as a copy sliced in advance would.
    const Matrix& matrix = op.state.matrix;
    const Rect area{0, 0, op.rect.width * matrix.a * scale_.x,
                    op.rect.height * matrix.d * scale_.y};
    if (atOwnSize(area, slicing.width, slicing.height)) {
      return {&source, reachOf(op), slicing};
    }
  }
  const Recipe plain = shown ? picture(op, *shown) : text(op, std::get<TextDraw>(op.content));
  Recipe recipe = plain;
  if (const auto& glow = op.state.glow) {
    recipe = {plain.key + effectKey(op.state), [&] {
                const Bitmap& source = cached(plain);
                const double ownWidth = reachOf(op).width - 2 * glow->blur;
                return glowOf(source, glow->color, pixelsOf(glow->blur * source.width / ownWidth),
                              glow->strength);
              }};
  } else if (op.state.tint != Color{}) {
    recipe = {plain.key + effectKey(op.state),
              [&] { return tinted(cached(plain), op.state.tint); }};
  }
  return {&cached(recipe), reachOf(op)};
}

std::string Sprites::entryKey(const DrawOp& op) {
  const auto* shown = std::get_if<PictureDraw>(&op.content);
  return (shown ? picture(op, *shown) : text(op, std::get<TextDraw>(op.content))).key +
         (op.state.glow || op.state.tint != Color{} ? effectKey(op.state) : "");
}

std::optional<Sprites::Turned> Sprites::turned(const DrawOp& op, const Sprite& sprite,
                                               const Matrix& toPixels, bool smooth, bool make) {
  const Bitmap& source = *sprite.bitmap;
  const Rect& rect = sprite.rect;
  Matrix within = toPixels * Matrix{rect.width / source.width,   0,      0,
                                    rect.height / source.height, rect.x, rect.y};
  // Whole pixels of the offset move the turned bitmap; the rest is turned into it.
  const Point offset{std::floor(within.tx), std::floor(within.ty)};
  within.tx -= offset.x;
  within.ty -= offset.y;
  const Rect reach = within.map(
      grown({0, 0, static_cast<double>(source.width), static_cast<double>(source.height)}, 1));
  const Rect box = reach.outward();
  const std::string key = entryKey(op) + keyOf('r', within.a, within.b, within.c, within.d,
                                               within.tx, within.ty, smooth);
  // Large ones would crowd the cache out.
  const double screenful = Stage::kWidth * scale_.x * Stage::kHeight * scale_.y;
  if (box.width * box.height > screenful / 8) return std::nullopt;
  if (!make && !entries_.contains(key)) return std::nullopt;
  const Bitmap& bitmap = cached({key, [&] { return turnedInto(source, within, box, smooth); }});
  return Turned{&bitmap, {offset.x + box.x, offset.y + box.y}};
}

// A picture to decode, and the sizes to which it is to be stretched.
struct Sprites::Job {
  std::string entry;
  std::string bytes;
  std::map<std::string, const DrawOp*> slices;  // by their keys
  std::optional<PictureDecoding> decoding;      // once `bytes` stays where it is
  bool waits = false;                           // for a later frame
  std::optional<Bitmap> whole;
};

// One stretched copy of a decoded picture.
struct Sprites::Slice {
  std::string key;
  std::size_t job = 0;  // of the picture that it stretches
  const DrawOp* op = nullptr;
  Bitmap made;
};

bool Sprites::made(const DrawOp& op, const PictureDraw& shown) {
  const std::string& entry = shown.art->entry;
  if (entries_.contains(entry) || refused_.contains(entry)) return true;
  const std::string plain = picture(op, shown).key;
  return entries_.contains(plain) || entries_.contains(plain + effectKey(op.state));
}

std::optional<Sprite> Sprites::notMade(const DrawOp& op, const PictureDraw& shown) {
  if (made(op, shown)) return std::nullopt;
  decodeAhead({&op}, oneAfterAnother);
  if (made(op, shown)) return std::nullopt;
  const auto known = known_.find(shown.art->entry);
  return Sprite{.waits = known == known_.end() || !overfills(known->second.bytes)};
}

void Sprites::oneAfterAnother(std::size_t count, const std::function<void(std::size_t)>& job) {
  for (std::size_t index = 0; index < count; ++index) job(index);
}

std::vector<Sprites::Job> Sprites::jobsFor(const std::vector<const DrawOp*>& ops) {
  std::vector<Job> jobs;
  std::size_t read = 0;
  for (const DrawOp* op : ops) {
    const auto* shown = std::get_if<PictureDraw>(&op->content);
    if (!shown || made(*op, *shown)) continue;
    const std::string& entry = shown->art->entry;
    const std::string plain = picture(*op, *shown).key;
    // One known not to fit into what the frame has left is not read again for nothing.
    if (const auto known = known_.find(entry);
        known != known_.end() &&
        (spent_ + known->second.cost > kDecodingEachFrame || overfills(known->second.bytes))) {
      continue;
    }
    auto job = std::ranges::find(jobs, entry, &Job::entry);
    if (job == jobs.end()) {
      std::string bytes = shown->package->archive().read(entry).value_or("");
      if (read + bytes.size() > kReadAhead) break;
      read += bytes.size();
      job = jobs.insert(job, {entry, std::move(bytes)});
    }
    if (plain != entry && !maySliceWhenPainted(*op)) job->slices[plain] = op;
  }
  return jobs;
}

// A text whose glyphs are placed, to be painted on any thread.
struct Sprites::TextJob {
  std::string key;
  SetText set;
  Bitmap made;
};

std::vector<Sprites::TextJob> Sprites::textJobsFor(const std::vector<const DrawOp*>& ops) {
  std::vector<TextJob> jobs;
  for (const DrawOp* op : ops) {
    const auto* shown = std::get_if<TextDraw>(&op->content);
    if (!shown) continue;
    const Point scale = scaleOf(*op);
    std::string key = textKey(*op, *shown, scale);
    if (entries_.contains(key) || entries_.contains(key + effectKey(op->state)) ||
        std::ranges::find(jobs, key, &TextJob::key) != jobs.end()) {
      continue;
    }
    const std::optional<TextDraw> laidOut = affordable(*shown);
    if (!laidOut) {
      textsWaiting_.insert(std::move(key));
      continue;
    }
    // The fonts serve one thread, so the glyphs are placed here and only the painting is shared.
    jobs.push_back({std::move(key), typesetter_.set(*laidOut, op->rect, scale), {}});
  }
  return jobs;
}

std::optional<TextDraw> Sprites::affordable(const TextDraw& text) {
  // A text is fitted at each size from its own down to the least, until it fits.
  const auto sizes = [](double size) {
    return std::max(0.0, std::ceil(size - TextStyle::kLeastSize)) + 1;
  };
  const double left = static_cast<double>(kLaidOutEachFrame - laidOut_);
  // Even a text without bytes, as a caret alone, is fitted at each size.
  const double bytes = std::max(1.0, static_cast<double>(text.text.size()));
  const double cost = bytes * sizes(text.style.size);
  if (cost <= left) {
    laidOut_ += static_cast<std::size_t>(cost);
    return text;
  }
  if (text.owner) text.owner->load().overran = true;
  if (laidOut_ > 0) {
    if (!std::exchange(textsWaitReported_, true)) {
      journal_.error("texts wait for later frames, as one frame lays out only so much");
    }
    return std::nullopt;
  }
  if (!std::exchange(textCutReported_, true)) {
    journal_.error("a text that no frame could lay out whole is cut or set smaller");
  }
  TextDraw cheaper = text;
  std::size_t end = std::min(text.text.size(), kLaidOutEachFrame);
  while (end > 0 && end < text.text.size() && !startsCharacter(text.text[end])) --end;
  cheaper.text.resize(end);
  const double most =
      static_cast<double>(kLaidOutEachFrame) / std::max(1.0, static_cast<double>(end));
  cheaper.style.size = std::min(text.style.size, TextStyle::kLeastSize + std::floor(most) - 1);
  laidOut_ = kLaidOutEachFrame;
  return cheaper;
}

std::size_t Sprites::readHeaders(std::vector<Job>& jobs, const std::vector<TextJob>& texts) {
  std::size_t incoming = 0;
  for (const TextJob& text : texts) incoming += text.set.bytes();
  for (Job& job : jobs) {
    job.decoding = PictureDecoding::of(job.bytes, decodedScale());
    const std::size_t cost = job.decoding ? job.decoding->cost() : 0;
    known_[job.entry] = {cost, job.decoding ? job.decoding->bytes() : 0};
    job.waits = spent_ + cost > kDecodingEachFrame;
    if (job.waits && !std::exchange(waitReported_, true)) {
      journal_.error("pictures wait for later frames, as one frame decodes only so much");
    }
    if (job.waits) continue;
    spent_ += cost;
    if (job.decoding) incoming += job.decoding->bytes();
    for (const auto& [key, op] : job.slices) {
      incoming += std::size_t{4} * pixelsOf(op->rect.width * scale_.x) *
                  pixelsOf(op->rect.height * scale_.y);
    }
  }
  return incoming;
}

void Sprites::leaveOutWhatOverfills(std::vector<Job>& jobs) {
  std::size_t incoming = 0;
  for (Job& job : jobs) {
    if (job.waits || !job.decoding) continue;
    job.waits = overfills(incoming + job.decoding->bytes());
    if (!job.waits) {
      incoming += job.decoding->bytes();
    } else if (!std::exchange(leftOutReported_, true)) {
      journal_.error("pictures left out, as one frame holds only so many");
    }
  }
}

// How far the decoding of one picture has come, by its parts.
struct Sprites::Progress {
  std::size_t firstPart = 0;
  std::size_t parts = 0;
  std::atomic<bool> claimed = false;  // by the thread that allocates the picture's pixels
  std::latch allocated{1};
  std::atomic<std::size_t> left = 0;
  std::latch decoded{1};
};

std::vector<std::size_t> Sprites::largestPartsFirst(const std::vector<Job>& jobs,
                                                    const std::vector<Progress>& progress) {
  std::vector<std::size_t> bytes;  // of the file that each part decodes
  for (std::size_t job = 0; job < jobs.size(); ++job) {
    for (std::size_t part = 0; part < progress[job].parts; ++part)
      bytes.push_back(jobs[job].decoding->partBytes(part));
  }
  std::vector<std::size_t> order(bytes.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(order, std::greater(),
                           [&bytes](std::size_t part) { return bytes[part]; });
  return order;
}

void Sprites::decodeAhead(const std::vector<const DrawOp*>& ops, const Workers& workers) {
  keep(ops);
  std::vector<Job> jobs = jobsFor(ops);
  std::vector<TextJob> texts = textJobsFor(ops);
  if (jobs.empty() && texts.empty()) return;
  // What the frame is about to make goes into the room that the bitmaps of earlier screens leave.
  makeRoom(readHeaders(jobs, texts));
  leaveOutWhatOverfills(jobs);
  // Each part of a picture apart, so that a large one is decoded on several cores at once.
  std::vector<std::size_t> partsOf;  // the job of each part
  std::vector<Progress> progress(jobs.size());
  for (std::size_t job = 0; job < jobs.size(); ++job) {
    Progress& made = progress[job];
    made.firstPart = partsOf.size();
    made.parts = jobs[job].decoding && !jobs[job].waits ? jobs[job].decoding->parts() : 0;
    made.left = made.parts;
    if (made.parts == 0) made.decoded.count_down();
    partsOf.insert(partsOf.end(), made.parts, job);
  }
  // Each copy apart, as one picture may be stretched to a screenful more than once.
  std::vector<Slice> slices;
  for (std::size_t job = 0; job < jobs.size(); ++job) {
    if (jobs[job].waits) continue;
    for (const auto& [key, op] : jobs[job].slices) slices.push_back({key, job, op, {}});
  }
  const std::vector<std::size_t> largestFirst = largestPartsFirst(jobs, progress);
  // Jobs may run in any order, so a copy whose picture is not yet decoded decodes the parts that
  // no other thread has taken, and waits only for those that others are decoding.
  std::vector<std::atomic<bool>> taken(partsOf.size());
  const auto decodePart = [&](std::size_t part) {
    if (taken[part].exchange(true)) return;
    Job& job = jobs[partsOf[part]];
    Progress& made = progress[partsOf[part]];
    // The first part to begin makes room for the picture, and the others wait for it.
    if (!made.claimed.exchange(true)) {
      job.decoding->allocate();
      made.allocated.count_down();
    }
    made.allocated.wait();
    job.decoding->decode(part - made.firstPart);
    if (--made.left > 0) return;
    job.whole = job.decoding->finish();
    if (job.whole) job.whole->solid = solidCore(*job.whole);
    made.decoded.count_down();
  };
  // The pictures first, as they are the larger. No worker touches the typesetter or the cache.
  workers(partsOf.size() + texts.size() + slices.size(), [&](std::size_t index) {
    if (index < partsOf.size()) return decodePart(largestFirst[index]);
    index -= partsOf.size();
    if (index < texts.size()) {
      texts[index].made = texts[index].set.paint();
      return;
    }
    Slice& slice = slices[index - texts.size()];
    const Progress& made = progress[slice.job];
    for (std::size_t part = made.firstPart; part < made.firstPart + made.parts; ++part)
      decodePart(part);
    made.decoded.wait();
    if (const auto& whole = jobs[slice.job].whole) slice.made = sliced(*whole, *slice.op);
  });
  for (Job& job : jobs) {
    if (job.waits) continue;
    cached({job.entry, [&] { return job.whole ? std::move(*job.whole) : refuse(job.entry); }});
  }
  for (Slice& slice : slices) {
    if (jobs[slice.job].whole) cached({slice.key, [&slice] { return std::move(slice.made); }});
  }
  for (TextJob& text : texts) cached({text.key, [&text] { return std::move(text.made); }});
}

Point Sprites::decodedScale() const { return {scale_.x / kBakedScale, scale_.y / kBakedScale}; }

std::optional<Bitmap> Sprites::decode(std::string_view bytes) const {
  auto bitmap = decodePicture(bytes, decodedScale());
  if (bitmap) bitmap->solid = solidCore(*bitmap);
  return bitmap;
}

Sprites::Recipe Sprites::wholePicture(const PictureDraw& picture) {
  // Entries are named by their content, so packages that carry the same picture share it.
  return {picture.art->entry, [this, &picture] {
            const std::string& entry = picture.art->entry;
            if (refused_.contains(entry)) return Bitmap(1, 1);
            auto bitmap = decode(picture.package->archive().read(entry).value_or(""));
            return bitmap ? std::move(*bitmap) : refuse(entry);
          }};
}

Bitmap Sprites::refuse(const std::string& entry) {
  refused_.insert(entry);
  journal_.error("missing picture " + entry);
  return {1, 1};
}

Sprites::Recipe Sprites::picture(const DrawOp& op, const PictureDraw& picture) {
  Recipe whole = wholePicture(picture);
  if (picture.art->slice <= 0) return whole;
  return {whole.key + keyOf(op.rect.width, op.rect.height, picture.art->slice),
          [this, whole, &op] { return sliced(cached(whole), op); }};
}

bool Sprites::maySliceWhenPainted(const DrawOp& op) const {
  const auto* shown = std::get_if<PictureDraw>(&op.content);
  const Matrix& matrix = op.state.matrix;
  // A small copy costs little to make and keep, and is quicker to paint again than nine parts.
  const double screenful = Stage::kWidth * scale_.x * Stage::kHeight * scale_.y;
  return shown && shown->art->slice > 0 && !op.state.glow && op.state.tint == Color{} &&
         matrix.b == 0 && matrix.c == 0 && std::abs(matrix.a - 1) < 0.01 &&
         std::abs(matrix.d - 1) < 0.01 &&
         op.rect.width * scale_.x * op.rect.height * scale_.y > screenful / 4;
}

Slicing Sprites::slicingOf(const Bitmap& source, const DrawOp& op) const {
  const auto& art = *std::get<PictureDraw>(op.content).art;
  const Point density{source.width / std::max(1.0, art.size.x),
                      source.height / std::max(1.0, art.size.y)};
  // Whole pixels at the display's own density need no scaling later.
  const Point scale = std::abs(density.x - scale_.x) < 0.03 ? scale_ : density;
  return {{art.slice * density.x, art.slice * density.y},
          pixelsOf(op.rect.width * scale.x),
          pixelsOf(op.rect.height * scale.y)};
}

Bitmap Sprites::sliced(const Bitmap& source, const DrawOp& op) const {
  const Slicing slicing = slicingOf(source, op);
  return nineSliced(source, slicing.width, slicing.height, slicing.border);
}

std::string Sprites::textKey(const DrawOp& op, const TextDraw& text, Point scale) {
  const TextStyle& style = text.style;
  return keyOf(scale, op.rect, style.size, style.color, style.outline.value_or(Color{0, 0, 0, 0}),
               style.font, style.align, style.top, style.singleLine, text.caret) +
         text.languageTag + ':' + text.text;
}

Sprites::Recipe Sprites::text(const DrawOp& op, const TextDraw& text) {
  const Point scale = scaleOf(op);
  return {textKey(op, text, scale),
          [this, &op, &text, scale] { return typesetter_.render(text, op.rect, scale); }};
}

// In steps, so that a text that grows or shrinks is not set anew for every frame.
Point Sprites::scaleOf(const DrawOp& op) const {
  const Matrix& matrix = op.state.matrix;
  const double own = std::clamp(std::round(std::hypot(matrix.a, matrix.b) * 10) / 10, 0.5, 2.0);
  return {own * scale_.x, own * scale_.y};
}

const Bitmap& Sprites::cached(const Recipe& recipe) {
  auto entry = entries_.find(recipe.key);
  if (entry == entries_.end()) {
    Bitmap bitmap = recipe.make();
    bytes_ += bitmap.pixels.size() * sizeof(std::uint32_t);
    entry = entries_.emplace(recipe.key, Entry{std::move(bitmap)}).first;
  }
  entry->second.lastUse = frame_;
  return entry->second.bitmap;
}

void Sprites::keep(const std::vector<const DrawOp*>& ops) {
  const auto touch = [this](const std::string& key) {
    if (const auto entry = entries_.find(key); entry != entries_.end())
      entry->second.lastUse = frame_;
  };
  for (const DrawOp* op : ops) {
    std::string plain;
    if (const auto* shown = std::get_if<PictureDraw>(&op->content)) {
      touch(shown->art->entry);
      plain = picture(*op, *shown).key;
    } else if (const auto* text = std::get_if<TextDraw>(&op->content)) {
      plain = textKey(*op, *text, scaleOf(*op));
    } else {
      continue;
    }
    touch(plain);
    touch(plain + effectKey(op->state));
  }
}

void Sprites::makeRoom(std::size_t incoming) {
  while (bytes() + incoming > kBudget && !entries_.empty()) {
    const auto oldest = std::ranges::min_element(
        entries_, {}, [](const auto& entry) { return entry.second.lastUse; });
    if (oldest->second.lastUse == frame_) break;
    bytes_ -= oldest->second.bitmap.pixels.size() * sizeof(std::uint32_t);
    entries_.erase(oldest);
  }
}

void Sprites::endFrame() {
  makeRoom(0);
  spent_ = 0;
  laidOut_ = 0;
  textsWaiting_.clear();
  ++frame_;
}

}  // namespace fm
