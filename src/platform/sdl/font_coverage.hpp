#pragma once
#include <string>
#include <vector>

// Which characters a font face can draw (a face without a glyph shows an
// empty box, with no fallback).
namespace FontCoverage {
// The code points of `utf8` that the face in `fontPath` does not provide, in
// order of first appearance; every code point when the face cannot be opened.
std::vector<char32_t> Missing(const std::string& fontPath, const std::string& utf8);
// Decodes UTF-8 (malformed bytes become U+FFFD).
std::vector<char32_t> CodePoints(const std::string& utf8);
}  // namespace FontCoverage
