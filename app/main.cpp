#include <iostream>

#include "console/command_loop.h"
#include "console/console.h"

int main() {
    std::ios::sync_with_stdio(false);
    h2oprops::Console console(std::cin, std::cout, std::cerr);
    h2oprops::runCommandLoop(console);
}
