#include <iostream>

#include "h2oprops/console/command_loop.h"
#include "h2oprops/console/console.h"

int main() {
    std::ios::sync_with_stdio(false);
    h2oprops::Console console(std::cin, std::cout, std::cerr);
    h2oprops::runCommandLoop(console);
}
