/*
 * Decodes the text and asks SDL_ttf about one code point at a time; when no font opens, all of
 * them except space and newline count as missing.
 */
#include "platform/sdl/font_coverage.hpp"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace FontCoverage {
std::vector<char32_t> CodePoints(const std::string& utf8) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte
    // in lead position gives 0.
    const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > utf8.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // For C3 A9, 0xC3 & 0x1F leaves 3, and 3 << 6 | 0x29 gives U+00E9.
    char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

std::vector<char32_t> Missing(const std::string& fontPath, const std::string& utf8) {
  std::vector<char32_t> missing;
  const bool started = TTF_WasInit() > 0 || TTF_Init() == 0;
  TTF_Font* font = started ? TTF_OpenFont(fontPath.c_str(), 16) : nullptr;
  for (char32_t cp : CodePoints(utf8)) {
    if (cp == '\n' || cp == ' ') continue;
    const bool has = font && TTF_GlyphIsProvided32(font, cp);
    if (!has && std::find(missing.begin(), missing.end(), cp) == missing.end()) missing.push_back(cp);
  }
  if (font) TTF_CloseFont(font);
  return missing;
}
}  // namespace FontCoverage
