#pragma once
#include <functional>

enum class Ease {
  Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine, InBack, OutBack, OutBounce, InBounce, OutElastic
};

// Maps progress t in [0, 1] through an easing curve.
float Evaluate(Ease ease, float t);
