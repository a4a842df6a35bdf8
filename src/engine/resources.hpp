#pragma once
#include <optional>
#include <string>

// Text assets by resource path, relative to the assets folder:
// LoadText("Level2Step/Level/Lv_5") reads <root>/Level2Step/Level/Lv_5.json.
// A name without an extension gets ".json"; a name with one is used as is.
// Names are relative and may not climb out of the root: an absolute name or a
// ".." part is refused with a log line. Main thread only.
class Resources {
 public:
  static void SetRoot(const std::string& path);
  static std::string Root();  // "assets" until SetRoot is called

  // Empty optional when the name is refused, the file is missing or unreadable.
  static std::optional<std::string> LoadText(const std::string& path);
  static bool Exists(const std::string& path);
  // Full file path for a name (extension rule applied); empty when refused.
  static std::optional<std::string> FilePath(const std::string& path);

  // `override` when given; else the first existing of <exeDir>/assets and
  // <exeDir>/../assets; else <sourceDir>/assets.
  static std::string FindAssetsRoot(const std::string& exeDir, const std::string& sourceDir,
                                    const std::string& override);

  // True for a relative name with no ".." part and no NUL byte.
  static bool IsSafeName(const std::string& path);
};
