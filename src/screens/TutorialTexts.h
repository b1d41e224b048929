#pragma once

#include <string>
#include <vector>

namespace mg {

// The level-select screen's tutorial headings and descriptions, one per game
// in the order of the catalogue's tutorial entries (0 to 14).
const std::vector<std::string>& TutorialHeadings();
const std::vector<std::string>& TutorialDescriptions();

}  // namespace mg
