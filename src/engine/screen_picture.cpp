/*
 * Redraws only what changed since the last frame, into a kept texture, and copies that to the
 * screen. Draw first probes each item for a hash and bounds, Dirty compares these with shown_ to
 * find the changed areas, and overlapping areas are merged into a few parts. Redraw repaints each
 * part through a PartRenderer, which keeps the drawers inside it; RedrawWhole fills a new or
 * outdated picture. The state between calls must agree: shown_ is the last frame's probe, current_
 * tells whether the picture matches it, and owner_ is the serial of the renderer that made
 * picture_.
 */
#include "engine/screen_picture.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

#include "engine/draw.hpp"
#include "engine/engine.hpp"
#include "engine/frame_hash.hpp"
#include "engine/object.hpp"
#include "engine/sprite_cache.hpp"

namespace {
void DrawItem(RenderContext& ctx, const ScreenPicture::Item& item) {
  if (item.world) item.component->OnRenderWorld(ctx);
  else item.component->OnRenderUI(ctx);
}

// The rotation makes the order of the words count, so the same drawers in another order give
// another fingerprint.
uint64_t Mix(uint64_t h, uint64_t word) { return (std::rotl(h, 23) ^ word) * 0x9E3779B97F4A7C15ull; }

// Strict comparisons: rectangles that only share an edge do not overlap, so neighbouring parts are
// not merged.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect Union(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// Whole pixels round what a drawer may touch past its shapes (rounding to
// pixels, glyph edges), inside the screen.
std::optional<Rect> Part(Rect r, Vec2 screen) {
  constexpr float kPad = 2;
  // For example x = 10.4 and w = 20 give x0 = floor(8.4) = 8 and x1 = ceil(32.4) = 33, a part 25
  // pixels wide.
  const float x0 = std::max(0.f, std::floor(r.x - kPad)), y0 = std::max(0.f, std::floor(r.y - kPad));
  const float x1 = std::min(screen.x, std::ceil(r.x + r.w + kPad)), y1 = std::min(screen.y, std::ceil(r.y + r.h + kPad));
  if (!(x1 > x0) || !(y1 > y0)) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// Draws through to `inner`, cut to one part of the picture: a drawer's own
// clip is narrowed to it, and a clear fills only it. Pictures a drawer makes
// on the way (its caches) are drawn whole.
class PartRenderer : public Renderer {
 public:
  // Shares the inner renderer's serial: a SpriteCache drops its textures when the serial differs,
  // and would do so for each part otherwise.
  PartRenderer(Renderer& inner, Rect part) : Renderer(SameSerialAs{inner}), inner_(inner), part_(part), clip_(part) {
    inner_.SetClip(part_);
  }
  ~PartRenderer() override { inner_.SetClip(std::nullopt); }
  bool Failed() const { return failed_; }

  Vec2 OutputSize() const override { return inner_.OutputSize(); }
  void Clear(Color c) override {
    // Inside a drawer's own texture the clear concerns that texture, not the picture, and passes
    // through.
    if (depth_ > 0) return inner_.Clear(c);
    // A clear ignores the clip; an opaque fill of the part is the same pixels.
    if (c.a < 1) failed_ = true;
    else Draw::Rectangle(inner_, part_, c);
  }
  void Geometry(const std::vector<Vertex>& v, const std::vector<int>& i) override { inner_.Geometry(v, i); }
  Vec2 MeasureText(const std::string& utf8, const TextStyle& style) override { return inner_.MeasureText(utf8, style); }
  void DrawText(const std::string& utf8, Vec2 anchor, const TextStyle& style) override { inner_.DrawText(utf8, anchor, style); }
  void SetClip(std::optional<Rect> clip) override {
    if (depth_ > 0) return inner_.SetClip(clip);
    // Remembered as well as applied, because EndTexture has to set it again. Lifting the clip
    // means going back to the part, not to the whole picture.
    clip_ = clip ? Narrowed(*clip) : part_;
    inner_.SetClip(clip_);
  }
  void Present() override {}
  bool SavePng(const std::string& path) override { return inner_.SavePng(path); }
  int CreateTexture(Vec2 size) override { return inner_.CreateTexture(size); }
  int CreateOpaqueTexture(Vec2 size) override { return inner_.CreateOpaqueTexture(size); }
  bool BeginTexture(int id) override { return Enter(inner_.BeginTexture(id)); }
  bool ResumeTexture(int id) override { return Enter(inner_.ResumeTexture(id)); }
  bool CanResumeTexture() const override { return inner_.CanResumeTexture(); }
  void EndTexture() override {
    inner_.EndTexture();
    if (depth_ > 0 && --depth_ == 0) inner_.SetClip(clip_);  // a target change drops the clip
  }
  bool DrawTexture(int id, Rect dst) override { return inner_.DrawTexture(id, dst); }
  bool DrawTextureFaded(int id, Rect dst, float alpha) override { return inner_.DrawTextureFaded(id, dst, alpha); }
  bool DrawTextureOpaqueCore(int id, Rect dst, Rect core) override { return inner_.DrawTextureOpaqueCore(id, dst, core); }
  void DestroyTexture(int id) override { inner_.DestroyTexture(id); }
  void NoteContent(uint64_t fingerprint) override { inner_.NoteContent(fingerprint); }

 private:
  // Counts only targets that were really entered, so depth_ is 0 exactly while drawing goes to the
  // picture itself.
  bool Enter(bool ok) {
    if (ok) ++depth_;
    return ok;
  }
  Rect Narrowed(Rect c) const {
    const float x0 = std::max(c.x, part_.x), y0 = std::max(c.y, part_.y);
    const float x1 = std::min(c.x + c.w, part_.x + part_.w), y1 = std::min(c.y + c.h, part_.y + part_.h);
    // A clip wholly outside the part becomes an empty rectangle, which is still a clip; a negative
    // size must not get through.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  Renderer& inner_;
  Rect part_;
  Rect clip_;
  int depth_ = 0;
  bool failed_ = false;
};
}  // namespace

// Runs each drawer once against a hashing renderer. The result has one entry per item at the same
// index, which Redraw relies on. A drawer may run again in the same frame for real, so its output
// must not depend on how often it is called.
std::vector<ScreenPicture::Drawn> ScreenPicture::ProbeAll(RenderContext& ctx, const std::vector<Item>& items) const {
  std::vector<Drawn> out;
  out.reserve(items.size());
  for (const Item& item : items) {
    FrameHashRenderer probe(ctx.renderer, false);
    probe.TrackBounds();
    RenderContext inner{probe, ctx.camera, ctx.screen};
    DrawItem(inner, item);
    out.push_back({item.component, probe.Hash(), probe.Bounds()});
  }
  return out;
}

// Where the frame differs from the one the picture shows: the old and new
// bounds of every drawer that changed, came, went or changed place in the
// order against one it overlaps.
std::vector<Rect> ScreenPicture::Dirty(const std::vector<Drawn>& now) const {
  std::vector<Rect> dirty;
  auto add = [&dirty](const std::optional<Rect>& r) {
    if (r) dirty.push_back(*r);
  };
  std::unordered_map<const Component*, size_t> before;
  before.reserve(shown_.size());
  for (size_t i = 0; i < shown_.size(); ++i) before.emplace(shown_[i].component, i);
  std::vector<long> was(now.size(), -1);
  std::vector<bool> kept(shown_.size(), false);
  bool inOrder = true;
  long last = -1;
  for (size_t i = 0; i < now.size(); ++i) {
    const auto it = before.find(now[i].component);
    if (it == before.end()) {
      add(now[i].bounds);
      continue;
    }
    const Drawn& old = shown_[it->second];
    was[i] = static_cast<long>(it->second);
    kept[it->second] = true;
    // With A B C shown before, A C B now gives was = 0, 2, 1, and 1 < 2 reveals the new order. A
    // drawer that merely left (A C gives 0, 2) does not count as a reordering.
    if (was[i] < last) inOrder = false;
    last = std::max(last, was[i]);
    if (old.hash == now[i].hash) continue;
    add(old.bounds);
    add(now[i].bounds);
  }
  for (size_t j = 0; j < shown_.size(); ++j)
    if (!kept[j]) add(shown_[j].bounds);
  if (inOrder) return dirty;
  // Two drawers that swapped places in the order change where they overlap.
  for (size_t i = 0; i < now.size(); ++i) {
    if (was[i] < 0 || !now[i].bounds) continue;
    for (size_t k = i + 1; k < now.size(); ++k) {
      // Only pairs whose relative order flipped go on; newcomers have was = -1 and were already
      // added above.
      if (was[k] < 0 || was[k] > was[i] || !now[k].bounds) continue;
      const auto& a = shown_[static_cast<size_t>(was[i])].bounds;
      const auto& b = shown_[static_cast<size_t>(was[k])].bounds;
      // Both the present and the former bounds are tested, since an overlap that has just ended
      // was painted in the old order.
      if (!Overlap(*now[i].bounds, *now[k].bounds) && !(a && b && Overlap(*a, *b))) continue;
      add(now[i].bounds), add(now[k].bounds), add(a), add(b);
    }
  }
  return dirty;
}

bool ScreenPicture::RedrawWhole(RenderContext& ctx, const std::function<bool(Renderer&)>& base,
                                const std::vector<Item>& items) {
  Renderer& r = ctx.renderer;
  if (!r.BeginTexture(picture_)) return false;
  const bool ok = base(r);
  if (ok)
    for (const Item& item : items) DrawItem(ctx, item);
  // Ended even when the base failed, so that the renderer is not left drawing into the picture.
  r.EndTexture();
  return ok;
}

// Needs a picture that shows the previous frame, because pixels outside the parts are left as they
// are. Failing midway leaves it half updated; Draw then clears current_, and the next use repaints
// it whole.
bool ScreenPicture::Redraw(RenderContext& ctx, const std::function<bool(Renderer&)>& base, const std::vector<Item>& items,
                           const std::vector<Drawn>& now, const std::vector<Rect>& parts) {
  Renderer& r = ctx.renderer;
  if (!r.ResumeTexture(picture_)) return false;
  bool ok = true;
  for (const Rect& part : parts) {
    // Lives for one part only: its destructor lifts the clip before the next part or EndTexture.
    PartRenderer cut(r, part);
    RenderContext into{cut, ctx.camera, ctx.screen};
    ok = base(cut);
    for (size_t i = 0; ok && i < items.size(); ++i) {
      // Uses the same padding as the parts, so a drawer whose edge pixels reach into a part is
      // repainted too, even if it did not change itself. One without bounds drew nothing to
      // repaint.
      const auto at = now[i].bounds ? Part(*now[i].bounds, ctx.screen) : std::nullopt;
      if (at && Overlap(*at, part)) DrawItem(into, items[i]);
    }
    ok = ok && !cut.Failed();
    if (!ok) break;
  }
  r.EndTexture();
  return ok;
}

bool ScreenPicture::Draw(RenderContext& ctx, const std::function<bool(Renderer&)>& base, uint64_t baseHash,
                         const std::vector<Item>& items) {
  Renderer& r = ctx.renderer;
  // Only a renderer that draws over a kept picture saves anything by it.
  if (!r.CanResumeTexture()) return false;
  if (owner_ != r.Serial()) {
    Forget();
    owner_ = r.Serial();
  }
  // A renderer that could not create the picture is not asked again until Forget or a change of
  // renderer resets the flag.
  if (none_) return false;
  auto now = ProbeAll(ctx, items);
  const Vec2 size{std::ceil(ctx.screen.x), std::ceil(ctx.screen.y)};
  uint64_t hash = Mix(Mix(baseHash, static_cast<uint64_t>(size.x)), static_cast<uint64_t>(size.y));
  for (const Drawn& d : now) hash = Mix(Mix(hash, reinterpret_cast<uintptr_t>(d.component)), d.hash);
  // Much changed (or the base or the size): not worth cutting out, and
  // drawn on the screen directly.
  std::vector<Rect> parts;
  // The first frame has nothing to compare with, and a new base or size touches every pixel, so
  // these go straight to the caller.
  bool small = !shown_.empty() && baseHash == shownBase_ && size == shownSize_;
  if (small) {
    float area = 0;
    for (const Rect& d : Dirty(now))
      if (const auto p = Part(d, size)) parts.push_back(*p);
    // Overlapping parts become one; too many become their bounds.
    for (bool merged = true; merged;) {
      // The search restarts after each merge because the grown rectangle may now reach parts
      // already passed. Each merge removes one part, so it ends.
      merged = false;
      for (size_t i = 0; i < parts.size() && !merged; ++i)
        for (size_t k = i + 1; k < parts.size() && !merged; ++k)
          if (Overlap(parts[i], parts[k])) {
            parts[i] = Union(parts[i], parts[k]);
            parts.erase(parts.begin() + static_cast<long>(k));
            merged = true;
          }
    }
    // Too many: the two that waste least when joined become one.
    while (parts.size() > kMaxParts) {
      size_t bi = 0, bk = 1;
      float best = INFINITY;
      for (size_t i = 0; i < parts.size(); ++i)
        for (size_t k = i + 1; k < parts.size(); ++k) {
          const Rect u = Union(parts[i], parts[k]);
          // The extra pixels a join would cover: two 10 x 10 parts with a gap of 10 between them
          // join into 30 x 10, so the waste is 300 - 200 = 100.
          const float waste = u.w * u.h - parts[i].w * parts[i].h - parts[k].w * parts[k].h;
          if (waste < best) best = waste, bi = i, bk = k;
        }
      parts[bi] = Union(parts[bi], parts[bk]);
      parts.erase(parts.begin() + static_cast<long>(bk));
    }
    for (const Rect& p : parts) area += p.w * p.h;
    // On a 1000 x 800 screen the limit is 600000 pixels of parts.
    small = area <= kMaxDirtyShare * size.x * size.y;
  }
  // Stored before anything is drawn and even when false is returned, as the caller then draws this
  // same frame and the next one is compared with it. From here on use shown_, not the moved-from
  // list.
  shown_ = std::move(now);
  shownBase_ = baseHash;
  shownSize_ = size;
  if (!small) {
    // Drawn on the screen: the picture goes until little changes again.
    if (picture_) r.DestroyTexture(picture_);
    picture_ = 0;
    current_ = false;
    lastParts_ = 0;
    return false;
  }
  // After a frame with much change there is no picture, so the first quiet frame makes one and
  // paints it whole; later quiet frames repaint only parts.
  if (!picture_ || !(size == size_)) {
    if (picture_) r.DestroyTexture(picture_);
    picture_ = r.CreateOpaqueTexture(size);
    size_ = size;
    current_ = false;
    none_ = picture_ == 0;
    if (none_) return false;
  }
  // An up-to-date picture with no changed parts is reused without drawing into it at all.
  const bool redrawn = current_ ? parts.empty() || Redraw(ctx, base, items, shown_, parts) : RedrawWhole(ctx, base, items);
  // Read before current_ is updated, since it tells which of the two ways was taken.
  lastParts_ = current_ ? parts.size() : 0;
  current_ = redrawn;
  if (!redrawn) return false;
  drawn_ = hash;
  r.NoteContent(drawn_);
  if (r.DrawTexture(picture_, {0, 0, size_.x, size_.y})) return true;
  picture_ = 0;  // lost (a renderer reset): made again next time
  current_ = false;
  return false;
}

void ScreenPicture::Forget() {
  // The renderer may be gone by now, so it is looked up by serial and the texture is destroyed
  // only if it is found.
  if (picture_)
    if (Renderer* r = Renderer::WithSerial(owner_)) r->DestroyTexture(picture_);
  *this = ScreenPicture{};
}

size_t ScreenPicture::Bytes() const { return picture_ ? SpriteCache::BytesOf(size_) : 0; }
