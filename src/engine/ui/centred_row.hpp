#pragma once
#include "engine/object.hpp"

// Lays the shown children of its object out in one row, `spacing` canvas
// units from centre to centre, the row centred on the object: a child
// that is shown or hidden later moves the others at once (each child gets a
// Member that tells the row).
class CentredRow : public Component {
 public:
  float spacing = 190;
  float y = 0;

  // Call once the children are made.
  void Adopt();
  // `going`: a child on its way out, no longer counted.
  void Arrange(const GameObject* going = nullptr);
  void OnEnable() override { Arrange(); }

  class Member : public Component {
   public:
    CentredRow* row = nullptr;
    void OnEnable() override;
    void OnDisable() override;
  };
};
