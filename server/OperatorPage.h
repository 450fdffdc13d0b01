#pragma once
// The operator's page: the store's figures as one HTML document with inline SVG charts and no
// scripts, so it opens anywhere and can be archived as a file.

#include <string>

#include "server/Store.h"

namespace server {

std::string RenderOperatorPage(const Stats& stats);
std::string StatsJson(const Stats& stats);
std::string DayText(int64_t daysSinceEpoch);  // "YYYY-MM-DD"

}  // namespace server
