#include "console/console.h"

#include <cstdlib>
#include <istream>
#include <ostream>

namespace h2oprops {

// Placeholder until the console layer is written.
Console::Console(std::istream& in, std::ostream& out, std::ostream& err) : in_(in), out_(out), err_(err) {}
void Console::writeLine(std::string_view text) { out_ << text; }
std::string Console::readLine() { std::string s; if (!std::getline(in_, s)) fail("input ended"); return s; }
char Console::readCommand() { std::string s = readLine(); return s.empty() ? ' ' : s[0]; }
void Console::readValues(std::initializer_list<InputItem> /*items*/) { readLine(); }
void Console::stopProgram() { out_ << "Stop - Program terminated.\r\n"; out_.flush(); endProgram(0); }
void Console::fail(std::string_view message) { err_ << "h2oprops: " << message << "\n"; out_ << "\x1b[0m"; out_.flush(); endProgram(1); }
void Console::endProgram(int status) { out_.flush(); std::exit(status); }
std::string formatReal(float /*x*/, int w, int /*d*/) { return std::string(w, ' '); }
std::string formatInteger(std::int32_t /*value*/, int w) { return std::string(w, ' '); }
std::string formatText(std::string_view text, int w) { return std::string(text.substr(0, w)); }
std::string toTerminal(std::string_view cp437) { return std::string(cp437); }

}  // namespace h2oprops
