#pragma once
#include <string>
#include <vector>

#include "engine/object.hpp"

// A layout declaration of the scene builders: this element (and what it
// holds) may overlap the elements named here, or any element when the list
// is empty. Layout checks honour it; drawing ignores it.
class OverlapAllowed : public Component {
 public:
  std::vector<std::string> names;

  // True when `a` or `b`, or an object above either, declares the other.
  static bool Between(const GameObject* a, const GameObject* b);
  // Adds (or extends) the declaration on `g`.
  static void Declare(GameObject* g, std::vector<std::string> others = {});
};
