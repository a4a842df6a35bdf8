#pragma once
// The facade Tracker lives with its logger.
#include "analytics/TrackerController.hpp"
