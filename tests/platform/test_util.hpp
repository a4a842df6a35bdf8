/*
 * Gives tests a scratch folder and a way to check PNG pictures. A test builds file paths from
 * TempDir, loads a picture into Image, checks Ok() before it asks for size or pixels, and compares
 * colours from At() by means of Near().
 */
#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

// A temporary folder removed with the fixture.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    // The process id and the test name keep runs apart; outside a running test info is null and
    // the name falls back to x.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path = std::filesystem::temp_directory_path() /
           ("tintloop_platform_" + std::to_string(getpid()) + "_" + (info ? info->name() : "x"));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the process.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string File(const std::string& name) const { return (path / name).string(); }
};

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// A PNG read back through SDL_image, as 32-bit ARGB.
class Image {
 public:
  explicit Image(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return;
    surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(loaded);
  }
  bool Ok() const { return surface_ != nullptr; }
  int W() const { return surface_->w; }
  int H() const { return surface_->h; }
  Rgb At(int x, int y) const {
    // pitch counts bytes and may exceed 4 * width, so the row is found through Uint8 before pixels
    // are indexed.
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
    Uint32 p = row[x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
  }

 private:
  struct Free {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  std::unique_ptr<SDL_Surface, Free> surface_;
};

inline bool Near(Rgb a, Rgb b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
