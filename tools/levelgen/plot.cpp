/*
 * Builds the chart as one string in a single top-to-bottom pass. The largest values over all
 * series fix one shared scale, NiceStep turns them into tick spacing, and the px and py lambdas
 * map data to pixels for everything drawn in data units. SVG paints in document order, so
 * background, grid and axes are written before the series that must lie on top.
 */
#include "levelgen/plot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace levelgen {

namespace {

constexpr double kWidth = 960, kHeight = 520;
constexpr double kLeft = 64, kRight = 24, kTop = 56, kBottom = 56;
constexpr int kAverageWindow = 25;  // levels each side of the smoothed line

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// Rounds the raw spacing up to 1, 2, 5 or 10 times a power of ten. A range of 47 with 6 ticks
// gives raw 7.83 and mag 1, so the step is 10.
double NiceStep(double range, int ticks) {
  const double raw = range / std::max(1, ticks);
  const double mag = std::pow(10.0, std::floor(std::log10(std::max(raw, 1e-9))));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * mag) return m * mag;
  return 10 * mag;
}

}  // namespace

std::string DifficultySvg(const std::vector<PlotSeries>& series, const std::string& title) {
  // Starting at 1 keeps xEnd and yTop above zero, since px and py divide by them even when there
  // are no points.
  int maxX = 1, maxY = 1;
  for (const auto& s : series)
    for (auto [x, y] : s.points) {
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, y);
    }
  const double yStep = NiceStep(maxY, 6), xStep = NiceStep(maxX, 10);
  // Rounding up to a whole step keeps the highest point inside the plot: 47 with step 10 gives 50.
  const double yTop = std::ceil(maxY / yStep) * yStep;
  const double xEnd = std::ceil(maxX / xStep) * xStep;
  const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
  auto px = [&](double x) { return kLeft + plotW * x / xEnd; };
  // SVG y grows downward, hence the flip: 0 lands at pixel 464 and yTop at 56.
  auto py = [&](double y) { return kTop + plotH * (1 - y / yTop); };

  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
      << "\" viewBox=\"0 0 " << kWidth << ' ' << kHeight << "\" font-family=\"DejaVu Sans, sans-serif\">\n";
  svg << "<rect width=\"100%\" height=\"100%\" fill=\"#FFFDF7\"/>\n";
  svg << "<text x=\"" << kWidth / 2 << "\" y=\"32\" text-anchor=\"middle\" font-size=\"20\" fill=\"#33363F\">" << title
      << "</text>\n";
  // The small tolerance keeps the last gridline when repeated addition drifts just past yTop.
  for (double y = 0; y <= yTop + 1e-9; y += yStep) {
    svg << "<line x1=\"" << Num(kLeft) << "\" x2=\"" << Num(kLeft + plotW) << "\" y1=\"" << Num(py(y)) << "\" y2=\""
        << Num(py(y)) << "\" stroke=\"#E4E0D6\"/>\n";
    svg << "<text x=\"" << Num(kLeft - 8) << "\" y=\"" << Num(py(y) + 4) << "\" text-anchor=\"end\" font-size=\"12\" "
        << "fill=\"#555\">" << static_cast<int>(y) << "</text>\n";
  }
  for (double x = 0; x <= xEnd + 1e-9; x += xStep)
    svg << "<text x=\"" << Num(px(x)) << "\" y=\"" << Num(kTop + plotH + 18)
        << "\" text-anchor=\"middle\" font-size=\"12\" fill=\"#555\">" << static_cast<int>(x) << "</text>\n";
  svg << "<line x1=\"" << Num(kLeft) << "\" x2=\"" << Num(kLeft + plotW) << "\" y1=\"" << Num(kTop + plotH)
      << "\" y2=\"" << Num(kTop + plotH) << "\" stroke=\"#33363F\"/>\n";
  svg << "<line x1=\"" << Num(kLeft) << "\" x2=\"" << Num(kLeft) << "\" y1=\"" << Num(kTop) << "\" y2=\""
      << Num(kTop + plotH) << "\" stroke=\"#33363F\"/>\n";
  svg << "<text x=\"" << Num(kLeft + plotW / 2) << "\" y=\"" << Num(kHeight - 12)
      << "\" text-anchor=\"middle\" font-size=\"13\" fill=\"#33363F\">level</text>\n";
  svg << "<text transform=\"translate(18 " << Num(kTop + plotH / 2)
      << ") rotate(-90)\" text-anchor=\"middle\" font-size=\"13\" fill=\"#33363F\">shortest solution (moves)</text>\n";

  for (size_t i = 0; i < series.size(); ++i) {
    const auto& s = series[i];
    // Sorted copy, because the average below takes neighbours by index and the input is const.
    auto pts = s.points;
    std::sort(pts.begin(), pts.end());
    svg << "<g fill=\"" << s.color << "\" fill-opacity=\"0.28\">\n";
    for (auto [x, y] : pts) svg << "<circle cx=\"" << Num(px(x)) << "\" cy=\"" << Num(py(y)) << "\" r=\"1.6\"/>\n";
    svg << "</g>\n<polyline fill=\"none\" stroke=\"" << s.color << "\" stroke-width=\"2.4\" points=\"";
    for (size_t k = 0; k < pts.size(); ++k) {
      // Compare before subtracting, as size_t would wrap below zero. The window counts points, not
      // level numbers, and shrinks at the ends: with 100 points, k = 3 averages indices 0 to 28,
      // 29 values instead of 51.
      const size_t lo = k >= kAverageWindow ? k - kAverageWindow : 0;
      const size_t hi = std::min(pts.size() - 1, k + kAverageWindow);
      double sum = 0;
      for (size_t m = lo; m <= hi; ++m) sum += pts[m].second;
      svg << Num(px(pts[k].first)) << ',' << Num(py(sum / (hi - lo + 1))) << ' ';
    }
    svg << "\"/>\n";
    const double ly = kTop + 8 + 20 * static_cast<double>(i);
    svg << "<rect x=\"" << Num(kLeft + 16) << "\" y=\"" << Num(ly) << "\" width=\"14\" height=\"4\" fill=\"" << s.color
        << "\"/>\n<text x=\"" << Num(kLeft + 36) << "\" y=\"" << Num(ly + 6) << "\" font-size=\"13\" fill=\"#33363F\">"
        << s.name << "</text>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace levelgen
