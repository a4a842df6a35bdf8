/*
 * Turns a picture name into a function that draws it. Load asks Drawing to match the name to a
 * procedural drawing, then wraps the result in Cached, which decides on each draw call whether to
 * paint directly or copy from the shared cache. The set of sizes seen and the cache outlive the
 * pictures and are keyed by name and size, so two pictures loaded under one name share their
 * entries.
 */
#include "shop/ShopPictures.hpp"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "board/HopArt.hpp"
#include "board/ThemeArt.hpp"
#include "engine/picture_key.hpp"
#include "engine/draw.hpp"
#include "engine/log.hpp"
#include "engine/sprite_cache.hpp"

namespace {
// Painted back to front: a faint shadow shifted down, the edge colour at full size, then the
// gradient inset by e, which leaves the edge showing as a border of that width.
void Tile(Renderer& r, Rect rc, Color top, Color bottom, Color edge, float a) {
  const float rad = std::min(rc.w, rc.h) * 0.16f;
  const float e = std::max(2.f, rc.w * 0.025f);
  Draw::RoundedRect(r, {rc.x, rc.y + e * 1.5f, rc.w, rc.h}, rad, Color{0, 0, 0, 0.10f * a});
  Draw::RoundedRect(r, rc, rad, edge.WithAlpha(edge.a * a));
  Draw::RoundedGradientRect(r, {rc.x + e, rc.y + e, rc.w - 2 * e, rc.h - 2 * e}, rad - e, top.WithAlpha(a), bottom.WithAlpha(a));
}

// The order matters: the body covers the lower part of the ring, leaving a shackle, and the
// keyhole goes on top of the body.
void Padlock(Renderer& r, Vec2 c, float s, Color body, float a) {
  Draw::EllipseRing(r, {c.x, c.y - s * 0.28f}, {s * 0.34f, s * 0.38f}, {s * 0.21f, s * 0.25f}, body.WithAlpha(a), 28);
  Draw::RoundedRect(r, {c.x - s * 0.48f, c.y - s * 0.22f, s * 0.96f, s * 0.78f}, s * 0.14f, body.WithAlpha(a));
  Draw::Ellipse(r, {c.x, c.y + s * 0.1f}, {s * 0.1f, s * 0.1f}, Color{1, 1, 1, 0.85f * a}, 12);
  Draw::Rectangle(r, {c.x - s * 0.04f, c.y + s * 0.12f, s * 0.08f, s * 0.22f}, Color{1, 1, 1, 0.85f * a});
}

void Check(Renderer& r, Vec2 c, float s, float a) {
  Draw::Ellipse(r, c, {s, s}, Color::Hex(0x34C46A, a), 24);
  Draw::Line(r, {c.x - s * 0.45f, c.y + s * 0.02f}, {c.x - s * 0.1f, c.y + s * 0.38f}, s * 0.24f, Color{1, 1, 1, a});
  Draw::Line(r, {c.x - s * 0.12f, c.y + s * 0.38f}, {c.x + s * 0.5f, c.y - s * 0.35f}, s * 0.24f, Color{1, 1, 1, a});
}

// Gives the number after the prefix, or -1 unless one to three digits and nothing else follow.
// "skins/12" gives 12; "skins/" and "skins/1234" give -1. The length limit also keeps atoi within
// the range of int.
int Number(const std::string& name, const std::string& prefix) {
  if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size() || name.size() > prefix.size() + 3) return -1;
  for (size_t i = prefix.size(); i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return -1;
  return std::atoi(name.c_str() + prefix.size());
}

// An unknown kind gives an empty function, which Load takes as no picture.
Image::SpriteFn Background(const std::string& kind) {
  if (kind == "unselect")
    return [](Renderer& r, Rect rc, float a) { Tile(r, rc, Color::Hex(0xFFFFFF), Color::Hex(0xF1F3F7), Color::Hex(0xDCE1E8), a); };
  if (kind == "selected")
    return [](Renderer& r, Rect rc, float a) {
      Tile(r, rc, Color::Hex(0xF0FFF4), Color::Hex(0xD9F7E3), Color::Hex(0x34C46A), a);
      const float s = rc.w * 0.13f;
      // On a cell 100 wide, s is 13 and the badge's centre lies 15.6 in from the right and top
      // edges.
      Check(r, {rc.x + rc.w - s * 1.2f, rc.y + s * 1.2f}, s, a);
    };
  if (kind == "lock")
    return [](Renderer& r, Rect rc, float a) {
      Tile(r, rc, Color::Hex(0xE6EAF0), Color::Hex(0xD3D9E2), Color::Hex(0xC3CAD5), a);
      Padlock(r, rc.Center(), rc.w * 0.32f, Color::Hex(0x9AA3B2), a);
    };
  if (kind == "lock_random")
    return [](Renderer& r, Rect rc, float a) {
      Tile(r, rc, Color::Hex(0xFFF3B0), Color::Hex(0xFFC93B), Color::Hex(0xFF9226), a);
      Padlock(r, rc.Center(), rc.w * 0.34f, Color::Hex(0xE07A10), a);
    };
  return {};
}

// Sizes each picture was asked for; a size asked for only once is drawn directly.
std::unordered_set<std::string>& SizesSeen() {
  static std::unordered_set<std::string> seen;
  return seen;
}

// A shop picture is hundreds of triangles and a page shows nine: each is
// drawn once per size into a picture and copied after. A size asked for
// only once (a popup scaling in) is drawn directly.
Image::SpriteFn Cached(const std::string& name, Image::SpriteFn draw) {
  return [name, draw](Renderer& r, Rect rc, float a) {
    const std::string key = PictureKey(name).Fixed(rc.w, 100).Fixed(rc.h, 100).Take();
    auto& seen = SizesSeen();
    // Keeps the set from growing without end while sizes change. After a clear, each size counts
    // as new once more and is drawn directly one time.
    if (seen.size() > 1024) seen.clear();
    // insert reports false for a key already present, so a size is steady from its second request
    // on.
    const bool steady = !seen.insert(key).second;
    // Painted at the origin and at full opacity, so one stored picture serves any position and
    // fade; both are given to Draw instead.
    auto paint = [&](Renderer& target) { draw(target, {0, 0, rc.w, rc.h}, 1); };
    if (!steady || !ShopPictures::Cache().Draw(r, key, {rc.w, rc.h}, {rc.x, rc.y}, paint, a)) draw(r, rc, a);
  };
}

Image::SpriteFn Drawing(const std::string& name) {
  // Names count from 1 and skins from 0, so "skins/27" draws skin 26.
  if (int n = Number(name, "skins/"); n >= 1 && n <= kSkinCount)
    return [skin = n - 1](Renderer& r, Rect rc, float a) { HopArt::DrawSkinIcon(r, rc, skin, a); };
  if (int n = Number(name, "themes/"); n >= 1 && n <= kThemeCount)
    return [theme = n - 1](Renderer& r, Rect rc, float a) { ThemeArt::DrawIcon(r, rc, theme, a); };
  // A badge shows the first skin of its page: page 2 gives (2 - 1) * 9 = skin 9.
  if (int n = Number(name, "picker/page"); n >= 1 && n <= 3)
    return [skin = (n - 1) * 9](Renderer& r, Rect rc, float a) {
      Draw::Ellipse(r, rc.Center(), {rc.w * 0.5f, rc.h * 0.5f}, Color{1, 1, 1, 0.95f * a}, 32);
      HopArt::DrawSkinIcon(r, {rc.x + rc.w * 0.12f, rc.y + rc.h * 0.1f, rc.w * 0.76f, rc.h * 0.76f}, skin, a);
    };
  if (name.rfind("picker/", 0) == 0) return Background(name.substr(7));
  return {};
}
}  // namespace

namespace ShopPictures {
SpriteCache& Cache() {
  // A page of nine skins and nine themes at their cell sizes, with room to spare.
  static SpriteCache cache(4u << 20);
  return cache;
}

Picture Load(const std::string& name) {
  // An empty function tests false, so an unknown name goes on to the warning instead of being
  // wrapped.
  if (auto draw = Drawing(name)) return {name, Cached(name, std::move(draw))};
  Debug::LogWarning("ShopPictures: no picture named " + name);
  return {name, {}};
}
}  // namespace ShopPictures
