#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.hpp"

// One coloured vertex of a triangle list, in output pixels.
struct Vertex {
  Vec2 pos;
  Color color;
};

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  float size = 36;  // pixel height of the font
  bool bold = false;
  Color color{0, 0, 0, 1};
  Color outline{0, 0, 0, 0};  // alpha 0 = no outline
  float outlineWidth = 0;     // pixels
  TextAlign align = TextAlign::Center;
};

// What the engine asks of a drawing back end. platform/sdl implements it;
// shapes are built into triangle lists by engine/draw.hpp.
class Renderer {
 public:
  Renderer();
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  // Unique per renderer made in this run (caches of textures key on it).
  uint64_t Serial() const { return serial_; }
  // The renderer with that serial while it lives (not a stand-in for it):
  // how a cache that outlives a frame frees its textures later.
  static Renderer* WithSerial(uint64_t serial);
  virtual Vec2 OutputSize() const = 0;
  virtual void Clear(Color c) = 0;
  virtual void Geometry(const std::vector<Vertex>& vertices, const std::vector<int>& indices) = 0;
  // Measures a single line of text in pixels.
  virtual Vec2 MeasureText(const std::string& utf8, const TextStyle& style) = 0;
  // Draws a single line; `anchor` is the left, centre or right point of the
  // line's vertical middle, by style.align.
  virtual void DrawText(const std::string& utf8, Vec2 anchor, const TextStyle& style) = 0;
  virtual void SetClip(std::optional<Rect> clip) = 0;
  virtual void Present() = 0;
  // Writes the current frame as PNG; false on failure.
  virtual bool SavePng(const std::string& path) = 0;

  // Off-screen pictures: drawn once, copied every frame. A renderer without
  // them answers 0 from CreateTexture and the caller draws directly.
  virtual int CreateTexture(Vec2 /*size*/) { return 0; }
  // A picture that covers its whole rectangle: copied without blending.
  virtual int CreateOpaqueTexture(Vec2 size) { return CreateTexture(size); }
  // Later drawing goes into the texture (cleared to transparent) until EndTexture.
  virtual bool BeginTexture(int /*id*/) { return false; }
  // As BeginTexture, but the texture keeps what it shows: drawing goes over
  // it. False where a renderer cannot (then a kept picture is drawn whole).
  virtual bool ResumeTexture(int /*id*/) { return false; }
  virtual bool CanResumeTexture() const { return false; }
  virtual void EndTexture() {}
  // False for an id the renderer does not hold (the picture must be made again).
  virtual bool DrawTexture(int /*id*/, Rect /*dst*/) { return false; }
  // Copies at `alpha` (0..1): the picture was drawn once at full strength
  // (premultiplied where the renderer can), its fades cost nothing to make.
  virtual bool DrawTextureFaded(int id, Rect dst, float alpha) { return alpha >= 1 && DrawTexture(id, dst); }
  // Copies at full strength, where the picture is known to be fully opaque
  // inside `core` (output pixels, like `dst`): a renderer that blends on the
  // CPU copies that part without blending. The pixels are those of DrawTexture
  // (to within a blend's rounding where the picture is a hair under opaque).
  virtual bool DrawTextureOpaqueCore(int id, Rect dst, Rect /*core*/) { return DrawTextureFaded(id, dst, 1); }
  virtual void DestroyTexture(int /*id*/) {}
  // What a picture about to be copied now shows, when its id stays the same
  // while its content changes (a cached group redrawn): renderers that
  // fingerprint frames mix it in, drawing ones ignore it.
  virtual void NoteContent(uint64_t /*fingerprint*/) {}

 protected:
  // A renderer that stands for another one (a recorder over it) shares its
  // serial, so the texture caches made for that one keep working.
  struct SameSerialAs {
    const Renderer& other;
  };
  explicit Renderer(SameSerialAs same) : serial_(same.other.serial_), standIn_(true) {}

 private:
  uint64_t serial_;
  bool standIn_ = false;
};
