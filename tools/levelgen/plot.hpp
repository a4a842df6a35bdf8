#pragma once
#include <string>
#include <utility>
#include <vector>

namespace levelgen {

struct PlotSeries {
  std::string name;
  std::string color;                      // "#RRGGBB"
  std::vector<std::pair<int, int>> points;  // (level number, shortest solution length)
};

// A self-contained SVG: one faint dot per level and a moving average per series.
std::string DifficultySvg(const std::vector<PlotSeries>& series, const std::string& title);

}  // namespace levelgen
