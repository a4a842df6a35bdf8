/*
 * Makes sure that the characters the game draws exist in the font face that draws them. Texts are
 * gathered in three ways: from live scene objects and prefab templates, from the ring symbols, and
 * from string literals in the source files. All of them end in ExpectDrawable, which adds one
 * failure for each missing character and lets the test go on, so one run lists every gap.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "ui/DeviReruvud.hpp"
#include "board/HopArt.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/ui/text.hpp"
#include "platform/font_files.hpp"
#include "platform/sdl/font_coverage.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestWorld.hpp"
#include "ui/UIManager.hpp"

namespace {
std::string Hex(char32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

// Every glyph of `text` must be in the face it is drawn with.
void ExpectDrawable(const std::string& text, bool bold, const std::string& where) {
  const FontFiles faces = FontFiles::Default();
  for (char32_t cp : FontCoverage::Missing(bold ? faces.bold : faces.regular, text))
    ADD_FAILURE() << where << ": " << Hex(cp) << " of \"" << text << "\" is not in the " << (bold ? "bold" : "regular")
                  << " face";
}

// Every Text under the live objects, shown or not.
void CheckTexts(const std::string& scene) {
  // Counted so that a scene that failed to build cannot pass with nothing to check.
  int seen = 0;
  for (const auto& obj : Engine::Objects()) {
    if (obj->isDestroyed()) continue;
    if (Text* t = obj->GetComponent<Text>()) {
      ExpectDrawable(t->text, t->bold, scene + " / " + obj->name);
      ++seen;
    }
  }
  EXPECT_GT(seen, 10) << scene;
}

void CheckTemplate(const Prefab& prefab) {
  if (!prefab.build) return;
  GameObject* g = prefab.build();
  ASSERT_NE(g, nullptr);
  // Walks the template's tree with a list of objects still to visit, so Texts at any depth are
  // reached.
  std::vector<GameObject*> todo{g};
  while (!todo.empty()) {
    GameObject* o = todo.back();
    todo.pop_back();
    if (Text* t = o->GetComponent<Text>()) ExpectDrawable(t->text, t->bold, "template " + prefab.name + " / " + o->name);
    for (auto* ch : o->transform.children()) todo.push_back(ch->gameObject);
  }
}
}  // namespace

TEST(Glyphs, EveryTextOfTheScenesIsInItsFace) {
  TestWorld world;
  world.WaitForBoard();
  CheckTexts("game");
  CheckTemplate(world.ui().prefabTextShow);
  if (DeviReruvud::Instance) CheckTemplate(DeviReruvud::Instance->prefabCheat);
  SceneManager::LoadSceneNow(Scenes::kSplash);
  world.Frame();
  CheckTexts("splash");
}

TEST(Glyphs, BoardSymbolsAreInTheBoldFace) {
  for (int i = 0; i < kHopColorCount; ++i) ExpectDrawable(HopArt::SymbolFor(static_cast<TypeHop>(i)), true, "colour symbol");
  ExpectDrawable("?", true, "hidden ring");
}

// Texts set while playing (toasts, counters, labels made in code) never sit in
// a scene at rest, so every character outside ASCII in the game's string
// literals must be in both faces.
TEST(Glyphs, EveryNonAsciiCharacterOfTheGameCodeIsInBothFaces) {
  namespace fs = std::filesystem;
  const fs::path src = fs::path(TINTLOOP_SOURCE_DIR) / "src";
  // Compared with the first folder below src, so ui/UIManager.cpp counts as ui and is read.
  const std::set<std::string> skip = {"engine", "platform", "sdk", "app"};
  // A backslash takes the next character with it, so an escaped quote does not end the literal.
  const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
  const std::regex escape(R"(\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8}))");
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
    const std::string folder = fs::relative(e.path(), src).begin()->string();
    if (skip.count(folder)) continue;
    ++files;
    std::ifstream in(e.path());
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
      ++n;
      // Drops line comments, whose quoted words are never drawn.
      const std::string code = line.substr(0, line.find("//"));
      for (std::sregex_iterator m(code.begin(), code.end(), literal), end; m != end; ++m) {
        std::string body = (*m)[1].str(), text;
        // Resolve \u escapes to UTF-8 and keep raw UTF-8 as is.
        std::string rest = body;
        std::smatch u;
        while (std::regex_search(rest, u, escape)) {
          text += u.prefix().str();
          // Group 1 holds the four-digit form and group 2 the eight-digit one; just one of them
          // matches.
          const auto cp = static_cast<char32_t>(std::stoul(u[1].matched ? u[1].str() : u[2].str(), nullptr, 16));
          // Writes the code point as one to four UTF-8 bytes. U+00D7 takes two: 0xC0 | 3 is C3 and
          // 0x80 | 0x17 is 97.
          if (cp < 0x80) text += static_cast<char>(cp);
          else if (cp < 0x800) text += {static_cast<char>(0xC0 | cp >> 6), static_cast<char>(0x80 | (cp & 0x3F))};
          else if (cp < 0x10000)
            text += {static_cast<char>(0xE0 | cp >> 12), static_cast<char>(0x80 | (cp >> 6 & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
          else
            text += {static_cast<char>(0xF0 | cp >> 18), static_cast<char>(0x80 | (cp >> 12 & 0x3F)),
                     static_cast<char>(0x80 | (cp >> 6 & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
          // The search goes on behind the escape, and what is left after the last one is added
          // below the loop.
          rest = u.suffix().str();
        }
        text += rest;
        // Bytes of 0x80 and above occur just in characters outside ASCII, so a literal without
        // them is skipped.
        std::string wide;
        for (unsigned char c : text)
          if (c >= 0x80) wide += static_cast<char>(c);
        if (wide.empty()) continue;
        const std::string where = fs::relative(e.path(), src).string() + ":" + std::to_string(n);
        // The source does not tell which face will draw a literal, so both are checked.
        ExpectDrawable(text, false, where);
        ExpectDrawable(text, true, where);
      }
    }
  }
  // Guards against a pass that read hardly any files, for example after the source folders were
  // moved.
  EXPECT_GT(files, 50);
}
