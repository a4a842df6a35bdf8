/*
 * Draws shapes, text and pictures with an SDL renderer, in a window or on a surface. Callers work
 * in unscaled units; positions and sizes are multiplied by scale_ to reach pixels, and measured
 * sizes are divided by it again. Text goes from font bytes to cached fonts to cached white
 * textures, which are tinted when drawn. Pictures are textures named by an id, and drawing into
 * them nests through the targets_ stack. On a software renderer, plain quads, opaque shapes and
 * opaque picture cores take cheaper paths. While the clip covers nothing, clipEmpty_ makes the
 * drawing calls return early.
 */
#include "platform/sdl/sdl_renderer.hpp"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/log.hpp"
#include "platform/text_metrics.hpp"

namespace {
constexpr size_t kMaxFonts = 24;
constexpr size_t kMaxTexts = 256;
// A screen's texts are well under 1 MB; this keeps the last several screens.
constexpr size_t kMaxTextBytes = 8u << 20;
constexpr int kMaxPixelSize = 640;

// Rounds instead of cutting: 0.5 becomes 127.5 and then 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// The window's format when it is a 32-bit one (an off-screen surface keeps ARGB8888).
Uint32 ScreenFormat(SDL_Renderer* renderer) {
  // Opaque pictures on a software renderer use this format, so copying them to the screen needs no
  // pixel conversion.
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
  if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format) || SDL_BYTESPERPIXEL(format) != 4)
    return SDL_PIXELFORMAT_ARGB8888;
  return format;
}

SDL_Color ToSdl(Color c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

std::vector<char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FontKey(int px, bool bold, int outlinePx) {
  // 24 px bold with a 2 px outline gives "24b2", and the same size in regular without one "24r0".
  return std::to_string(px) + (bold ? "b" : "r") + std::to_string(outlinePx);
}

std::string TextKey(const std::string& utf8, int px, bool bold, int outlinePx) {
  // The font part never contains '|', so the first one ends it, and a text with '|' in it cannot
  // clash with another key.
  return FontKey(px, bold, outlinePx) + '|' + utf8;
}

// Averages k x k blocks of an ARGB8888 surface into an opaque RGB24 one.
SDL_Surface* BoxFilter(SDL_Surface* src, int k) {
  // Pixels left over when the size is no multiple of k are dropped at the right and bottom.
  const int w = src->w / k, h = src->h / k;
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!dst) return nullptr;
  const int area = k * k;
  for (int y = 0; y < h; ++y) {
    auto* out = static_cast<Uint8*>(dst->pixels) + y * dst->pitch;
    for (int x = 0; x < w; ++x) {
      int r = 0, g = 0, b = 0;
      for (int dy = 0; dy < k; ++dy) {
        // Rows are reached through the pitch, which may be wider than the pixels in a row.
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + (y * k + dy) * src->pitch);
        for (int dx = 0; dx < k; ++dx) {
          Uint32 p = row[x * k + dx];
          r += (p >> 16) & 0xFF;
          g += (p >> 8) & 0xFF;
          b += p & 0xFF;
        }
      }
      // Adding half the area rounds to the nearest value: with k = 2, a sum of 10 gives (10 + 2) /
      // 4 = 3 rather than 2.
      out[x * 3 + 0] = static_cast<Uint8>((r + area / 2) / area);
      out[x * 3 + 1] = static_cast<Uint8>((g + area / 2) / area);
      out[x * 3 + 2] = static_cast<Uint8>((b + area / 2) / area);
    }
  }
  return dst;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const FontFiles& fonts, int supersample)
    : renderer_(renderer),
      scale_(std::max(1, supersample)),
      fonts_(kMaxFonts, SIZE_MAX),
      texts_(kMaxTexts, kMaxTextBytes) {
  // The drawing code takes blending as the resting state; steps that turn it off turn it on again.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (software_) opaqueFormat_ = ScreenFormat(renderer_);
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) Debug::LogError(std::string("Text disabled, SDL_ttf failed to start: ") + TTF_GetError());
  IMG_Init(IMG_INIT_PNG);
  // The regular face comes first, because LoadFace falls back on it when the bold one is missing.
  LoadFace(0, fonts.regular.empty() ? FontFiles::Default().regular : fonts.regular);
  LoadFace(1, fonts.bold.empty() ? FontFiles::Default().bold : fonts.bold);
}

SdlRenderer::~SdlRenderer() {
  pictures_.clear();  // textures go before their renderer
  texts_.Clear();
  // Fonts go before TTF_Quit ends the library, and while faces_ still holds the bytes they read
  // from.
  fonts_.Clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (ttfReady_) TTF_Quit();
}

void SdlRenderer::LoadFace(int index, const std::string& path) {
  faces_[index].path = path;
  faces_[index].data = ReadFile(path);
  // Empty data marks a face as unusable: Font then returns null and MeasureText estimates.
  if (!faces_[index].data.empty()) return;
  if (index == 1 && !faces_[0].data.empty()) {
    Debug::LogWarning("Bold font missing (" + path + "), using the regular face");
    faces_[1] = faces_[0];
    return;
  }
  Debug::LogError("Font file missing or unreadable: " + path + "; text is measured by estimate and not drawn");
}

int SdlRenderer::PixelSize(float size) const {
  // At scale 2, a size of 14.5 opens a 29 px font. The lower bound keeps tiny sizes at one pixel.
  return std::clamp(static_cast<int>(std::lround(size * static_cast<float>(scale_))), 1, kMaxPixelSize);
}

TTF_Font* SdlRenderer::Font(int px, bool bold, int outlinePx) {
  Face& face = faces_[bold ? 1 : 0];
  if (!ttfReady_ || face.data.empty()) return nullptr;
  // The outline width is a setting of the open font, so each width gets a font object of its own
  // and the fill's font stays at 0.
  const std::string key = FontKey(px, bold, outlinePx);
  if (FontPtr* found = fonts_.Find(key)) return found->get();
  // SDL_ttf goes on reading these bytes while the font is open, so they stay in the face. The 1
  // passed below hands over the reader, which is then freed even if opening fails.
  SDL_RWops* rw = SDL_RWFromConstMem(face.data.data(), static_cast<int>(face.data.size()));
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
  if (!font) {
    // A file FreeType cannot read fails at every size: drop it once, don't retry each frame.
    Debug::LogError("Could not open font " + face.path + " at " + std::to_string(px) + " px: " + TTF_GetError() +
                    "; text is measured by estimate and not drawn");
    face.data.clear();
    return nullptr;
  }
  if (outlinePx > 0) TTF_SetFontOutline(font, outlinePx);
  // Each font costs 1 against a limit of SIZE_MAX, so only the count limit bounds this cache.
  return fonts_.Put(key, FontPtr(font), 1).get();
}

SdlRenderer::TexturePtr SdlRenderer::RenderWhite(TTF_Font* font, const std::string& utf8, int* w, int* h) {
  // White multiplied by a tint gives the tint, so one texture serves all colours and the colour
  // stays out of the cache key.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
  *w = surface->w;
  *h = surface->h;
  SDL_FreeSurface(surface);
  if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}

// Returns null when no font opens, and otherwise an entry whose fill may be null. The pointer
// leads into the cache, so it is meant for use before another text is added.
const SdlRenderer::TextImage* SdlRenderer::Text(const std::string& utf8, int px, bool bold, int outlinePx) {
  const std::string key = TextKey(utf8, px, bold, outlinePx);
  if (TextImage* found = texts_.Find(key)) return found;
  TTF_Font* font = Font(px, bold, 0);
  if (!font) return nullptr;
  TextImage image;
  // The fill is rendered before the outline font is fetched: that fetch may change the font cache,
  // and `font` is not used after it.
  image.fill = RenderWhite(font, utf8, &image.w, &image.h);
  if (outlinePx > 0) {
    if (TTF_Font* outlined = Font(px, bold, outlinePx)) image.outline = RenderWhite(outlined, utf8, &image.ow, &image.oh);
  }
  if (!image.fill && !warnedText_) {
    // Cached anyway (empty), so a string that cannot be drawn costs one try.
    warnedText_ = true;
    Debug::LogWarning("Text could not be rendered (" + std::to_string(utf8.size()) + " bytes at " +
                      std::to_string(px) + " px): " + TTF_GetError());
  }
  // Four bytes a pixel for both images plus 64 for the entry: a 100x20 text without an outline
  // costs 8064, and an empty entry 64.
  const size_t cost = 4u * (static_cast<size_t>(image.w) * image.h + static_cast<size_t>(image.ow) * image.oh) + 64;
  return &texts_.Put(key, std::move(image), cost);
}

Vec2 SdlRenderer::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // The division is in whole numbers, so 1601 pixels at scale 2 give 800.
  return {static_cast<float>(w / scale_), static_cast<float>(h / scale_)};
}

void SdlRenderer::Clear(Color c) {
  SDL_Color s = ToSdl(c);
  SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
  // SDL clears the whole target whatever the clip is, so clipEmpty_ is not consulted.
  SDL_RenderClear(renderer_);
}

// The software rasteriser shades triangles pixel by pixel, which makes a
// full-screen theme gradient cost tens of milliseconds. Axis-aligned quads
// (solid or vertical gradient, as Draw::Rectangle / GradientRect emit them)
// become runs of filled rows instead, one per distinct colour.
bool SdlRenderer::FillAxisQuad(const std::vector<Vertex>& v, const std::vector<int>& idx) {
  static const std::vector<int> kQuad{0, 1, 2, 0, 2, 3};
  if (v.size() != 4 || idx != kQuad) return false;
  const float x0 = v[0].pos.x, y0 = v[0].pos.y, x1 = v[2].pos.x, y1 = v[2].pos.y;
  if (v[1].pos.x != x1 || v[1].pos.y != y0 || v[3].pos.x != x0 || v[3].pos.y != y1) return false;
  if (!(v[0].color == v[1].color) || !(v[2].color == v[3].color)) return false;
  // Infinite or NaN positions cannot be turned into row numbers below.
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return false;
  if (x1 <= x0 || y1 <= y0) return true;  // nothing to cover
  int outH = 0;
  SDL_GetRendererOutputSize(renderer_, nullptr, &outH);
  const float k = static_cast<float>(scale_);
  const float left = x0 * k, width = (x1 - x0) * k;
  // Rounding both edges lets stacked quads meet without gap or overlap: a shared edge at 10.4 ends
  // one at row 9 and starts the next at row 10.
  const float top = std::round(y0 * k), span = std::round(y1 * k) - top;
  // Only the rows on the target are walked, however tall the quad.
  const int first = static_cast<int>(std::max(top, 0.f));
  const int bottom = static_cast<int>(std::min(top + span, static_cast<float>(outH)));
  int runStart = first;
  SDL_Color runColor{0, 0, 0, 0};
  // Fills the rows from runStart up to but not including `end`. The first call comes before any
  // row is gathered and draws nothing.
  auto flush = [&](int end) {
    // A clear run (an invisible viewport or hit area) leaves every pixel as it was.
    if (end <= runStart || runColor.a == 0) return;
    SDL_SetRenderDrawColor(renderer_, runColor.r, runColor.g, runColor.b, runColor.a);
    SDL_FRect rect{left, static_cast<float>(runStart), width, static_cast<float>(end - runStart)};
    // Opaque runs are plain fills; blending them would give the same pixels, slower.
    const bool opaque = runColor.a == 255;
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &rect);
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  };
  for (int row = first; row < bottom; ++row) {
    // The colour is taken at the row's centre: a quad on rows 10 to 19 has a span of 10, so t runs
    // from 0.05 to 0.95. Rows above the target still count, because t is measured from the
    // unclipped top.
    const float t = span > 0 ? (static_cast<float>(row) - top + 0.5f) / span : 0;
    const SDL_Color c = ToSdl(Lerp(v[0].color, v[3].color, t));
    // Colours are compared as bytes, so neighbouring rows that round to the same colour share one
    // fill.
    if (row > first && c.r == runColor.r && c.g == runColor.g && c.b == runColor.b && c.a == runColor.a) continue;
    flush(row);
    runStart = row;
    runColor = c;
  }
  flush(bottom);
  return true;
}

void SdlRenderer::Geometry(const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
  if (vertices.empty() || clipEmpty_) return;
  if (software_ && FillAxisQuad(vertices, indices)) return;
  const float k = static_cast<float>(scale_);
  // scratch_ is a member so that its memory is used again from call to call.
  scratch_.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    scratch_[i].position = SDL_FPoint{vertices[i].pos.x * k, vertices[i].pos.y * k};
    scratch_[i].color = ToSdl(vertices[i].color);
    scratch_[i].tex_coord = SDL_FPoint{0, 0};
  }
  // Blended triangles all of alpha 0 change no pixel: skipped, not rasterised.
  if (std::all_of(scratch_.begin(), scratch_.end(), [](const SDL_Vertex& v) { return v.color.a == 0; })) return;
  // Only the software renderer takes this shortcut. One vertex below 255 rules it out, since alpha
  // is interpolated across the triangles.
  bool opaque = software_;
  for (size_t i = 0; opaque && i < scratch_.size(); ++i) opaque = scratch_[i].color.a == 255;
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // Without indices SDL takes the vertices in order, three to a triangle.
  const int rc = SDL_RenderGeometry(renderer_, nullptr, scratch_.data(), static_cast<int>(scratch_.size()),
                                    indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (rc != 0 && !warnedGeometry_) {
    warnedGeometry_ = true;
    Debug::LogWarning(std::string("Geometry rejected by SDL (reported once): ") + SDL_GetError());
  }
}

Vec2 SdlRenderer::MeasureText(const std::string& utf8, const TextStyle& style) {
  const int px = PixelSize(style.size);
  const float k = static_cast<float>(scale_);
  // A text drawn before without an outline already has its size. The key asks for outline 0, as
  // the outline does not count towards the measured size.
  if (const TextImage* cached = texts_.Find(TextKey(utf8, px, style.bold, 0)); cached && cached->fill)
    return {cached->w / k, cached->h / k};
  TTF_Font* font = Font(px, style.bold, 0);
  // The estimate is given the unscaled size, so its result is not divided by k.
  if (!font) return TextMetrics::Approximate(utf8, style.size);
  int w = 0, h = 0;
  // An empty text has no width but still the height of a line.
  if (utf8.empty()) return {0, TTF_FontHeight(font) / k};
  if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return TextMetrics::Approximate(utf8, style.size);
  return {w / k, h / k};
}

void SdlRenderer::DrawText(const std::string& utf8, Vec2 anchor, const TextStyle& style) {
  if (utf8.empty() || clipEmpty_) return;
  const bool outlined = style.outline.a > 0 && style.outlineWidth > 0;
  // Fully transparent text is skipped unless its outline can be seen.
  if (style.color.a <= 0 && !outlined) return;
  const float k = static_cast<float>(scale_);
  // A thin outline still gets a pixel: a width of 0.3 at scale 1 rounds to 0 and is raised to 1.
  const int outlinePx = outlined ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * k))) : 0;
  const TextImage* image = Text(utf8, PixelSize(style.size), style.bold, outlinePx);
  if (!image || !image->fill) return;

  // `align` decides which part of the width sits on anchor.x, while anchor.y is the middle of the
  // height.
  float left = anchor.x * k;
  if (style.align == TextAlign::Center) left -= image->w * 0.5f;
  if (style.align == TextAlign::Right) left -= static_cast<float>(image->w);
  // Whole pixels keep glyphs crisp under nearest-neighbour sampling.
  const int x = static_cast<int>(std::lround(left));
  const int y = static_cast<int>(std::lround(anchor.y * k - image->h * 0.5f));

  // The outline is drawn first so that the fill covers its inner part. The textures are shared by
  // all draws of this text, so tint and alpha are set anew each time.
  if (image->outline) {
    SDL_Color o = ToSdl(style.outline);
    SDL_SetTextureColorMod(image->outline.get(), o.r, o.g, o.b);
    SDL_SetTextureAlphaMod(image->outline.get(), o.a);
    // Centres the larger image behind the fill: 104 pixels against 100 start 2 further left.
    SDL_Rect dst{x - (image->ow - image->w) / 2, y - (image->oh - image->h) / 2, image->ow, image->oh};
    SDL_RenderCopy(renderer_, image->outline.get(), nullptr, &dst);
  }
  SDL_Color c = ToSdl(style.color);
  SDL_SetTextureColorMod(image->fill.get(), c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(image->fill.get(), c.a);
  SDL_Rect dst{x, y, image->w, image->h};
  SDL_RenderCopy(renderer_, image->fill.get(), nullptr, &dst);
}

int SdlRenderer::MakePicture(Vec2 size, bool opaque) {
  // Rounded up so that the picture covers the whole size: 10.2 units at scale 2 are 20.4 and make
  // 21 pixels.
  const int w = static_cast<int>(std::ceil(size.x * scale_)), h = static_cast<int>(std::ceil(size.y * scale_));
  // 0 stands for no picture, here as in drawingPicture_.
  if (w <= 0 || h <= 0) return 0;
  SDL_Texture* t = SDL_CreateTexture(renderer_, opaque ? opaqueFormat_ : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888), SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return 0;
  Picture p;
  p.texture = TexturePtr(t);
  p.opaque = opaque;
  if (opaque) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  } else {
    // Shapes blended into a clear texture come out premultiplied.
    static const SDL_BlendMode kPremultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Red 255 at alpha 128 drawn into a clear texture is stored as 128, so copying must not
    // multiply by alpha again. Where the renderer refuses the custom mode, the plain one is set
    // and EndTexture divides the alpha out instead.
    p.premultiplied = SDL_SetTextureBlendMode(t, kPremultiplied) == 0;
    if (!p.premultiplied) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  const int id = nextPicture_++;
  pictures_[id] = std::move(p);
  return id;
}

bool SdlRenderer::BeginTexture(int id) { return DrawInto(id, true); }

// A true result must be matched by one EndTexture; false leaves target and stack as they were.
// With `clear` false the picture keeps what it holds.
bool SdlRenderer::DrawInto(int id, bool clear) {
  auto it = pictures_.find(id);
  if (it == pictures_.end() || SDL_SetRenderTarget(renderer_, it->second.texture.get()) != 0) return false;
  // SDL keeps the window's viewport and clip aside while a texture is the
  // target; a picture made while another is drawn returns to that one.
  targets_.push_back({drawingPicture_, clipEmpty_});
  clipEmpty_ = false;
  drawingPicture_ = id;
  if (!clear) return true;
  // Alpha 0 everywhere is the ground on which the premultiplied colours are built up.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

// Reads from the current render target, so `texture` must still be the target when this is called.
void SdlRenderer::Unpremultiply(SDL_Texture* texture) {
  int w = 0, h = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return;
  std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) return;
  for (Uint32& px : pixels) {
    const Uint32 a = px >> 24;
    if (a == 0 || a == 255) continue;
    // Division with rounding: at alpha 128 a stored 64 becomes (64 * 255 + 64) / 128 = 128. The
    // skip above keeps alpha 0 from being a divisor, and the cap stops a channel from spilling
    // into its neighbour.
    auto un = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
    px = (a << 24) | (un((px >> 16) & 255) << 16) | (un((px >> 8) & 255) << 8) | un(px & 255);
  }
  SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
}

void SdlRenderer::EndTexture() {
  if (targets_.empty()) return;
  auto it = pictures_.find(drawingPicture_);
  // Done before the target changes, because Unpremultiply reads the pixels from it.
  if (it != pictures_.end() && !it->second.premultiplied && !it->second.opaque) Unpremultiply(it->second.texture.get());
  const Target back = targets_.back();
  targets_.pop_back();
  // The outer picture may have been destroyed in the meantime; drawing then returns to the
  // renderer's own output.
  auto outer = pictures_.find(back.picture);
  drawingPicture_ = outer == pictures_.end() ? 0 : back.picture;
  SDL_SetRenderTarget(renderer_, drawingPicture_ ? outer->second.texture.get() : nullptr);
  clipEmpty_ = back.clipEmpty;
}

bool SdlRenderer::DrawTextureFaded(int id, Rect dst, float alpha) {
  auto it = pictures_.find(id);
  // Only an unknown id gives false; a hidden or fully faded picture counts as drawn.
  if (it == pictures_.end()) return false;
  if (clipEmpty_) return true;
  const Picture& p = it->second;
  const Uint8 a = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255));
  if (a == 0) return true;
  // Premultiplied colour fades with its alpha.
  const Uint8 c = p.premultiplied ? a : 255;
  // At alpha 0.5 a is 128, and a premultiplied picture gets 128 on its colours as well, or it
  // would add them at full strength. The values are set on each draw because they stay on the
  // texture.
  SDL_SetTextureColorMod(p.texture.get(), c, c, c);
  SDL_SetTextureAlphaMod(p.texture.get(), a);
  // A copy at whole pixels and the picture's own size needs no resampling.
  if (const auto whole = WholePixels(p.texture.get(), dst)) {
    SDL_RenderCopy(renderer_, p.texture.get(), nullptr, &*whole);
    return true;
  }
  const float k = static_cast<float>(scale_);
  SDL_FRect r{dst.x * k, dst.y * k, dst.w * k, dst.h * k};
  SDL_RenderCopyF(renderer_, p.texture.get(), nullptr, &r);
  return true;
}

std::optional<SDL_Rect> SdlRenderer::WholePixels(SDL_Texture* texture, Rect dst) const {
  const float k = static_cast<float>(scale_);
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  // MakePicture rounds up, so a picture may be up to a pixel larger than asked: 20.4 against 21
  // still counts as 1:1. A larger difference is a real stretch and gives nullopt.
  if (std::abs(dst.w * k - tw) > 1 || std::abs(dst.h * k - th) > 1) return std::nullopt;
  return SDL_Rect{static_cast<int>(std::lround(dst.x * k)), static_cast<int>(std::lround(dst.y * k)), tw, th};
}

// The caller vouches that `core` is opaque throughout, since that part overwrites what lies
// beneath it. `core` is in the same coordinates as `dst`, not relative to the picture.
bool SdlRenderer::DrawTextureOpaqueCore(int id, Rect dst, Rect core) {
  auto it = pictures_.find(id);
  if (it == pictures_.end()) return false;
  const Picture& p = it->second;
  // A graphics card blends for free; an opaque picture is one plain copy already.
  if (!software_ || p.opaque || clipEmpty_) return DrawTextureFaded(id, dst, 1);
  SDL_Texture* t = p.texture.get();
  // Only a 1:1 copy splits cleanly into parts.
  const auto whole = WholePixels(t, dst);
  if (!whole) return DrawTextureFaded(id, dst, 1);
  const float k = static_cast<float>(scale_);
  const int x = whole->x, y = whole->y, tw = whole->w, th = whole->h;
  // The core in the picture's pixels, shrunk to the whole pixels inside it.
  const int cx0 = std::clamp(static_cast<int>(std::ceil(core.x * k)) - x, 0, tw);
  const int cy0 = std::clamp(static_cast<int>(std::ceil(core.y * k)) - y, 0, th);
  // The far edges are clamped to no less than the near ones, so a core outside the picture shrinks
  // to nothing and fails the size test below.
  const int cx1 = std::clamp(static_cast<int>(std::floor((core.x + core.w) * k)) - x, cx0, tw);
  const int cy1 = std::clamp(static_cast<int>(std::floor((core.y + core.h) * k)) - y, cy0, th);
  // A small core saves less than the extra copies cost.
  constexpr int kMinCore = 24;
  if (cx1 - cx0 < kMinCore || cy1 - cy0 < kMinCore) return DrawTextureFaded(id, dst, 1);
  // An earlier faded draw leaves its tint and alpha on the texture.
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  auto copy = [&](int sx, int sy, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const SDL_Rect src{sx, sy, w, h}, to{x + sx, y + sy, w, h};
    SDL_RenderCopy(renderer_, t, &src, &to);
  };
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  // The blend mode differs between pictures, so it is read here and put back before the edges are
  // drawn.
  SDL_GetTextureBlendMode(t, &mode);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  // The five copies cover each pixel once. For a 100x60 picture with a core from 10,10 to 90,50,
  // the core is 80x40, the strips above and below are 100x10, and those at the sides are 10x40.
  copy(cx0, cy0, cx1 - cx0, cy1 - cy0);
  SDL_SetTextureBlendMode(t, mode);
  copy(0, 0, tw, cy0);
  copy(0, cy1, tw, th - cy1);
  copy(0, cy0, cx0, cy1 - cy0);
  copy(cx1, cy0, tw - cx1, cy1 - cy0);
  return true;
}

// Erasing the entry frees its texture, and an unknown id does nothing. Ids on targets_ are looked
// up again by EndTexture.
void SdlRenderer::DestroyTexture(int id) { pictures_.erase(id); }

size_t SdlRenderer::PictureBytes() const {
  size_t bytes = 0;
  for (const auto& [id, p] : pictures_) {
    int w = 0, h = 0;
    // Counts 4 bytes a pixel, which fits ARGB8888 and the formats ScreenFormat returns.
    if (SDL_QueryTexture(p.texture.get(), nullptr, nullptr, &w, &h) == 0) bytes += 4u * static_cast<size_t>(w) * h;
  }
  return bytes;
}

void SdlRenderer::SetClip(std::optional<Rect> clip) {
  if (!clip) {
    clipEmpty_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const float k = static_cast<float>(scale_);
  // Rounds outward so that partly covered pixels stay visible: at scale 1, x 10.3 with width 5.2
  // runs from 10 to 16. A width of 0 at x 0.5 would grow to one pixel, which is why the unrounded
  // size is tested too.
  const float x0 = std::floor(clip->x * k), y0 = std::floor(clip->y * k);
  const float x1 = std::ceil((clip->x + clip->w) * k), y1 = std::ceil((clip->y + clip->h) * k);
  SDL_Rect rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
  // An empty clip hides everything. Skip the draws ourselves rather than rely
  // on how a given SDL version treats an empty or negative rectangle.
  clipEmpty_ = clip->w <= 0 || clip->h <= 0 || rect.w <= 0 || rect.h <= 0;
  // With an empty clip SDL keeps its earlier rectangle, so drawing calls must check clipEmpty_
  // themselves.
  if (!clipEmpty_) SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::Present() { SDL_RenderPresent(renderer_); }

// Reads the current target at its full pixel size and shrinks it by scale_, so a supersampled
// image is saved at its unscaled size.
bool SdlRenderer::SavePng(const std::string& path) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    Debug::LogError(std::string("Screenshot failed, no output size: ") + SDL_GetError());
    return false;
  }
  SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!full) {
    Debug::LogError(std::string("Screenshot failed: ") + SDL_GetError());
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, full->pixels, full->pitch) == 0;
  SDL_Surface* out = nullptr;
  // Both ways end in RGB24, so the saved image has no alpha. BoxFilter relies on the ARGB8888
  // layout read above.
  if (ok) out = scale_ > 1 ? BoxFilter(full, scale_) : SDL_ConvertSurfaceFormat(full, SDL_PIXELFORMAT_RGB24, 0);
  // Saving is tried only when reading and converting worked; both surfaces are freed below in
  // either case.
  ok = ok && out && IMG_SavePNG(out, path.c_str()) == 0;
  if (!ok) Debug::LogError("Screenshot could not be written to " + path + ": " + SDL_GetError());
  if (out) SDL_FreeSurface(out);
  SDL_FreeSurface(full);
  return ok;
}
