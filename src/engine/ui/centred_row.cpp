/*
 * Keeps the shown children of an object evenly spaced around x = 0. Adopt gives each child a
 * Member pointing back here, and a Member being enabled or disabled triggers Arrange again.
 */
#include "engine/ui/centred_row.hpp"

#include <vector>

#include "engine/ui/rect_transform.hpp"

void CentredRow::Adopt() {
  for (auto* ch : gameObject->transform.children()) {
    auto* m = ch->gameObject->GetComponent<Member>();
    if (!m) m = ch->gameObject->AddComponent<Member>();
    m->row = this;
  }
  Arrange();
}

void CentredRow::Arrange(const GameObject* going) {
  std::vector<RectTransform*> shown;
  for (auto* ch : gameObject->transform.children())
    if (ch->gameObject != going && ch->gameObject->activeSelf() && ch->gameObject->GetComponent<Member>())
      if (auto* rt = RectTransform::Of(ch->gameObject)) shown.push_back(rt);
  // Three children at spacing 100 land at -100, 0 and 100. With none shown, size() - 1 wraps
  // round, but the loop never uses the result.
  const float first = -spacing * static_cast<float>(shown.size() - 1) / 2;
  for (size_t i = 0; i < shown.size(); ++i) shown[i]->anchoredPosition = {first + spacing * static_cast<float>(i), y};
}

void CentredRow::Member::OnEnable() {
  if (row) row->Arrange();
}

void CentredRow::Member::OnDisable() {
  // Names the leaving child so that it is left out even if its activeSelf still reads true.
  if (row) row->Arrange(gameObject);
}
