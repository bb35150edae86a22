// The three screens: each a frame of fixed texts and a routine that writes the
// values of the record into its gaps.
//
// Frames are held as lists of their lines in code page 437, so that a source
// reads like the screen it draws; the console turns the glyphs into UTF-8.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "h2oprops/correlations/message_line.h"
#include "h2oprops/solver/state_record.h"

namespace h2oprops {

/// The region's name in a text of 12 characters (12 blanks for NoState).
std::string stateName(Region region);

/// The one line that draws the FLAG table at rows 16 to 24, columns 52 to 77.
std::string flagTableLine();

/// The lines of each frame, in the order they are written.
std::vector<std::string> propertiesFrame();
std::vector<std::string> derivativesFrame();
std::vector<std::string> transportFrame();

void drawPropertiesFrame(Console& console);
void showProperties(Console& console, const StateRecord& record, const MessageLine& messages);

void drawDerivativesFrame(Console& console);
void showDerivatives(Console& console, const StateRecord& record);

void drawTransportFrame(Console& console);
void showTransport(Console& console, const StateRecord& record);

// Pieces shared by the three screens.
namespace screen {

// Code page 437 glyphs of the frames.
inline constexpr char doubleLine = '\xCD';
inline constexpr char verticalLine = '\xB3';
inline constexpr char lightLine = '\xC4';
inline constexpr char halfBlock = '\xDE';
inline constexpr char degreeSign = '\xF8';
inline constexpr char microSign = '\xE6';
inline constexpr char sharpS = '\xE1';  // stands for beta

// Renditions and the clear.
inline constexpr const char* clear = "\x1b[2J";
inline constexpr const char* normal = "\x1b[0m";
inline constexpr const char* red = "\x1b[31m";
inline constexpr const char* yellow = "\x1b[33m";
inline constexpr const char* cyan = "\x1b[36m";
inline constexpr const char* white = "\x1b[37m";

/// n copies of c.
inline std::string run(char c, int n) {
    return std::string(static_cast<std::size_t>(n), c);
}
inline std::string blanks(int n) {
    return run(' ', n);
}

/// The cursor-position sequence for row r, column c.
std::string at(int row, int column);

/// Row 1: the red rule with the version and the screen number; clears first.
std::string headerRule(int screenNumber);
/// Row 2: the white banner.
std::string bannerLine();
/// Row 3: the red rule around a title.
std::string titleRule(int before, const std::string& title, int after);
/// Row 4: the yellow column headings of the entered state.
std::string headingsLine();

/// Row 7: the headings of the phase columns (screen 1 adds one more).
std::string phaseHeadings();

/// Row 5: the entered state and the region's name (white, the name cyan).
std::string stateLine(const StateRecord& record);
/// Row 6 of screens 2 and 3: the labels of the two slopes of the saturation
/// curve in the frame, and their values.
std::string slopeLabels();
std::string slopesLine(const DerivativeValues& derivatives);

/// A value in the 14.6 field of the value columns.
inline std::string value(float x) {
    return formatReal(x, 14, 6);
}

/// One row of a value table: the liquid, vapour and intensive fields of a
/// group of the record.
template <class Group>
struct PhaseRow {
    int row;
    float Group::*liquid;
    float Group::*vapour;
    float Group::*intensive;
};

/// The three values of such a row, written from `column` of its row.
template <class Group>
std::string phaseValues(const PhaseRow<Group>& r, int column, const Group& values) {
    return at(r.row, column) + value(values.*r.liquid) + value(values.*r.vapour) +
           value(values.*r.intensive);
}

/// Writes each line of a frame in order.
void drawFrame(Console& console, const std::vector<std::string>& lines);

}  // namespace screen

}  // namespace h2oprops
