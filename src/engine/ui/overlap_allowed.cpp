/*
 * Answers whether two objects may overlap, from declarations found on either one or on its
 * ancestors.
 */
#include "engine/ui/overlap_allowed.hpp"

namespace {
bool NamedAtOrAbove(const GameObject* g, const std::string& name) {
  for (; g; g = g->transform.parent() ? g->transform.parent()->gameObject : nullptr)
    if (g->name == name) return true;
  return false;
}

bool Declares(const GameObject* from, const GameObject* other) {
  for (const GameObject* g = from; g; g = g->transform.parent() ? g->transform.parent()->gameObject : nullptr) {
    const auto* d = g->GetComponent<OverlapAllowed>();
    // Neither a missing declaration nor one that doesn't match ends the search; an ancestor may
    // still allow it.
    if (!d) continue;
    if (d->names.empty()) return true;
    // A name also matches an ancestor of `other`, so naming a panel covers its contents.
    for (const auto& n : d->names)
      if (NamedAtOrAbove(other, n)) return true;
  }
  return false;
}
}  // namespace

bool OverlapAllowed::Between(const GameObject* a, const GameObject* b) { return Declares(a, b) || Declares(b, a); }

void OverlapAllowed::Declare(GameObject* g, std::vector<std::string> others) {
  if (!g) return;
  auto* d = g->GetComponent<OverlapAllowed>();
  if (!d) d = g->AddComponent<OverlapAllowed>();
  for (auto& n : others) d->names.push_back(std::move(n));
}
