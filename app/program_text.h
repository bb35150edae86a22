#pragma once

#include <cerrno>
#include <iostream>
#include <string_view>
#include <system_error>

namespace h2oprops::app {

/// Writes the text of --help or --version and flushes it at once. Output that
/// cannot be written (a full disk, a closed pipe) is named on stderr after the
/// program's name and the status is 1, as for every other answer the programs
/// give; 0 otherwise.
inline int writeProgramText(std::string_view program, std::string_view text) {
    errno = 0;
    std::cout << text << std::flush;
    if (std::cout) return 0;
    const int error = errno;
    std::cerr << program << ": cannot write the output";
    if (error != 0) std::cerr << ": " << std::error_code(error, std::generic_category()).message();
    std::cerr << '\n';
    return 1;
}

}  // namespace h2oprops::app
