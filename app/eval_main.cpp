// h2oprops-eval: the calculator's correlations and state calculations for
// scripts. Requests on standard input, one JSON object per line on standard
// output; exit status 1 when any request was refused.
#include <iostream>

#include "app/eval/batch.h"

int main() {
    std::ios::sync_with_stdio(false);
    return h2oprops::batch::runBatch(std::cin, std::cout, std::cerr);
}
