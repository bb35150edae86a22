// Lists the piece ends of every fit along the saturation line, read from the
// fits' own tables, one line each: the correlation, the end (its argument, P in
// MPa or T in deg C, written so that it reads back to the same float) and the
// piece that owns the end itself ("left" for a closed end, "right" for an open
// one). The accuracy report evaluates each correlation just either side.
//
//   build/piece_ends
#include <cstdio>

#include "h2oprops/correlations/piece_tables.h"

int main() {
    using namespace h2oprops;
    for (const auto fits : {saturationCurveFits(), saturatedLiquidFits(), saturatedVapourFits()}) {
        for (const NamedFit& named : fits) {
            const auto pieces = named.fit->pieces;
            // The last piece takes everything above the end of the one before it.
            for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
                std::printf("%.*s %.9g %s\n", static_cast<int>(named.name.size()),
                            named.name.data(), static_cast<double>(pieces[i].upper),
                            pieces[i].end == End::Closed ? "left" : "right");
            }
        }
    }
    return 0;
}
