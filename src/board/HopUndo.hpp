#pragma once

// One move as the undo history keeps it.
struct HopUndo {
  int start = 0;  // stick the hops came from
  int end = 0;    // stick they went to
  int count = 0;  // how many moved
};
