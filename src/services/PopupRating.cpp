/*
 * Logs a screen view under the GameObject's name on every enable.
 */
#include "services/PopupRating.hpp"

#include "analytics/TrackerController.hpp"

void PopupRating::OnEnable() { Tracker::LogEvent_ScreenView(gameObject->name); }
