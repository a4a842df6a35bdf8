/*
 * Turns 8-bit sRGB colours into CIELAB and measures how different two of them look. ToLab undoes
 * the gamma with Linear, goes through XYZ and returns a Lab, and DeltaE2000 takes two such values.
 * The result is 0 for equal colours and grows with the visible difference.
 */
#pragma once
#include <cmath>

#include "platform/test_util.hpp"

// CIELAB and the CIEDE2000 difference, for tests of drawn colours.
namespace {
struct Lab {
  double L, a, b;
};

double Linear(int c) {
  double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The divisors are the D65 white point, so white comes out at L near 100 with a and b near 0.
Lab ToLab(Rgb c) {
  const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// CIEDE2000 colour difference (Sharma, Wu, Dalal 2005).
double DeltaE2000(Lab p, Lab q) {
  constexpr double kPi = 3.14159265358979323846;
  auto deg = [](double r) { return r * 180 / kPi; };
  auto rad = [](double d) { return d * kPi / 180; };
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
  const double cm = (c1 + c2) / 2, cm7 = std::pow(cm, 7);
  // Stretches the a axis for greyish colours; the factor fades towards 0 as chroma grows.
  const double gfac = 0.5 * (1 - std::sqrt(cm7 / (cm7 + std::pow(25.0, 7))));
  const double a1 = p.a * (1 + gfac), a2 = q.a * (1 + gfac);
  const double C1 = std::hypot(a1, p.b), C2 = std::hypot(a2, q.b);
  auto hue = [&](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    double h = deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  const double dL = q.L - p.L, dC = C2 - C1;
  double dh = 0;
  if (C1 * C2 != 0) {
    dh = h2 - h1;
    // Hue is a circle, so the shorter way round is taken: from 350 to 10 degrees is +20, not -340.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(C1 * C2) * std::sin(rad(dh / 2));
  const double Lm = (p.L + q.L) / 2, Cm = (C1 + C2) / 2;
  double hm = h1 + h2;
  if (C1 * C2 != 0) {
    // The mean hue wraps too: 350 and 20 add up to 370, less 360 is 10, and half of that is 5.
    if (std::abs(h1 - h2) > 180) hm += (hm < 360) ? 360 : -360;
    hm /= 2;
  }
  const double T = 1 - 0.17 * std::cos(rad(hm - 30)) + 0.24 * std::cos(rad(2 * hm)) + 0.32 * std::cos(rad(3 * hm + 6)) -
                   0.20 * std::cos(rad(4 * hm - 63));
  const double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
  const double Cm7 = std::pow(Cm, 7);
  const double Rc = 2 * std::sqrt(Cm7 / (Cm7 + std::pow(25.0, 7)));
  const double Sl = 1 + 0.015 * std::pow(Lm - 50, 2) / std::sqrt(20 + std::pow(Lm - 50, 2));
  const double Sc = 1 + 0.045 * Cm, Sh = 1 + 0.015 * Cm * T;
  const double Rt = -std::sin(rad(2 * dTheta)) * Rc;
  return std::sqrt(std::pow(dL / Sl, 2) + std::pow(dC / Sc, 2) + std::pow(dH / Sh, 2) + Rt * (dC / Sc) * (dH / Sh));
}

}  // namespace
