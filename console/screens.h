// The three screens: each a frame of fixed texts and a routine that writes the
// values of the record into its gaps.
#pragma once

#include <string>

#include "console/console.h"
#include "correlations/message_line.h"
#include "solver/state_record.h"

namespace h2oprops {

/// The region's name in a text of 12 characters (empty for NoState).
std::string stateName(Region region);

/// The one line that draws the FLAG table at rows 16 to 24, columns 52 to 77.
std::string flagTableLine();

void drawPropertiesFrame(Console& console);
void showProperties(Console& console, const StateRecord& record, const MessageLine& messages);

void drawDerivativesFrame(Console& console);
void showDerivatives(Console& console, const StateRecord& record);

void drawTransportFrame(Console& console);
void showTransport(Console& console, const StateRecord& record);

}  // namespace h2oprops
