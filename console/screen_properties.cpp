#include "console/screens.h"

namespace h2oprops {

// Placeholder until the routines of this file are written.
std::string stateName(Region /*region*/) { return {}; }
std::string flagTableLine() { return {}; }
void drawPropertiesFrame(Console& /*console*/) {}
void showProperties(Console& /*console*/, const StateRecord& /*record*/,
                    const MessageLine& /*messages*/) {}

}  // namespace h2oprops
