#pragma once

// One entry of the level list: the 0-based level index it stands for.
struct ButtonLevelInfo {
  int levelID = 0;
};
