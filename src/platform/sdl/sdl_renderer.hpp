#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/renderer.hpp"
#include "platform/font_files.hpp"
#include "engine/lru_cache.hpp"

// Renderer over SDL_Renderer: shapes through SDL_RenderGeometry, text through
// SDL_ttf. Text is rendered white once per (text, pixel size, bold, outline)
// and tinted with colour/alpha modulation, so fading or recoloured HUD text
// keeps hitting the cache.
class SdlRenderer : public Renderer {
 public:
  // Takes ownership of `renderer`. With `supersample` k > 1 the target is k
  // times the logical size: everything is drawn k times larger and SavePng
  // box-filters back down, which smooths the edges of software-drawn shapes.
  SdlRenderer(SDL_Renderer* renderer, const FontFiles& fonts, int supersample = 1);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  Vec2 OutputSize() const override;
  void Clear(Color c) override;
  void Geometry(const std::vector<Vertex>& vertices, const std::vector<int>& indices) override;
  Vec2 MeasureText(const std::string& utf8, const TextStyle& style) override;
  void DrawText(const std::string& utf8, Vec2 anchor, const TextStyle& style) override;
  void SetClip(std::optional<Rect> clip) override;
  void Present() override;
  // Reads back the current target; call it before Present (an accelerated
  // back buffer is undefined after a flip). The PNG is opaque RGB at the
  // logical size.
  bool SavePng(const std::string& path) override;
  int CreateTexture(Vec2 size) override { return MakePicture(size, false); }
  int CreateOpaqueTexture(Vec2 size) override { return MakePicture(size, true); }
  bool ResumeTexture(int id) override { return DrawInto(id, false); }
  bool CanResumeTexture() const override { return true; }
  bool BeginTexture(int id) override;
  void EndTexture() override;
  bool DrawTexture(int id, Rect dst) override { return DrawTextureFaded(id, dst, 1); }
  bool DrawTextureFaded(int id, Rect dst, float alpha) override;
  bool DrawTextureOpaqueCore(int id, Rect dst, Rect core) override;
  void DestroyTexture(int id) override;

  SDL_Renderer* Handle() const { return renderer_; }
  size_t CachedTextCount() const { return texts_.Size(); }
  size_t CachedTextBytes() const { return texts_.Cost(); }
  size_t MaxTextBytes() const { return texts_.MaxCost(); }
  // Bytes of the off-screen pictures alive now (4 per target pixel).
  size_t PictureBytes() const;
  bool FontsLoaded() const { return !faces_[0].data.empty(); }

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
  };
  using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
  using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

  struct TextImage {
    TexturePtr fill;
    TexturePtr outline;
    int w = 0, h = 0;    // fill size in target pixels
    int ow = 0, oh = 0;  // outline size in target pixels
  };
  struct Face {
    std::string path;
    std::vector<char> data;  // the file, kept in memory for every size opened from it
  };

  void LoadFace(int index, const std::string& path);
  int PixelSize(float size) const;
  TTF_Font* Font(int px, bool bold, int outlinePx);
  const TextImage* Text(const std::string& utf8, int px, bool bold, int outlinePx);
  TexturePtr RenderWhite(TTF_Font* font, const std::string& utf8, int* w, int* h);
  bool FillAxisQuad(const std::vector<Vertex>& vertices, const std::vector<int>& indices);

  SDL_Renderer* renderer_;
  int scale_;
  bool ttfReady_ = false;
  bool software_ = false;
  // Opaque pictures are made in the screen's own pixel format where SDL blits
  // on the CPU: copying one to the screen is then a row copy, not a per-pixel
  // conversion (and what is drawn into it lands as it would on the screen).
  Uint32 opaqueFormat_ = SDL_PIXELFORMAT_ARGB8888;
  bool clipEmpty_ = false;
  bool warnedGeometry_ = false;
  bool warnedText_ = false;
  Face faces_[2];  // regular, bold
  std::vector<SDL_Vertex> scratch_;
  struct Picture {
    TexturePtr texture;
    bool premultiplied = false;  // copied with a premultiplied blend
    bool opaque = false;
  };
  // Software SDL has no custom blend modes: its pictures are turned back to
  // straight alpha once, when drawn.
  void Unpremultiply(SDL_Texture* texture);
  int MakePicture(Vec2 size, bool opaque);
  // Makes picture `id` the target, cleared to transparent when `clear`.
  bool DrawInto(int id, bool clear);
  // A picture copied at (within a pixel of) its own size lands on whole
  // pixels at exactly its size: software SDL truncates float rectangles, and
  // a one-pixel difference would make every copy a scaled one. nullopt for a
  // scaled copy.
  std::optional<SDL_Rect> WholePixels(SDL_Texture* texture, Rect dst) const;
  std::map<int, Picture> pictures_;  // off-screen pictures by id
  int drawingPicture_ = 0;
  int nextPicture_ = 1;
  struct Target {
    int picture;  // 0: the window
    bool clipEmpty;
  };
  std::vector<Target> targets_;  // what each BeginTexture returns to
  LruCache<FontPtr> fonts_;
  LruCache<TextImage> texts_;
};
