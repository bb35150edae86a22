// Free-form input on arbitrary bytes, into every item list the dialogue reads:
// either every item gets a finite value or keeps its own, or the program ends
// with status 1 and a one-line message, leaving the screen as it was.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"

using namespace h2oprops;
using namespace h2oprops::fuzz;

namespace {

constexpr float untouched = 1234.5f;  // what an item holds before the read
constexpr std::int32_t untouchedInteger = -77;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the prompt, the rest is typed.
    const std::string_view typed(reinterpret_cast<const char*>(data) + 1, size - 1);
    FuzzConsole console(typed);
    float r[4] = {untouched, untouched, untouched, untouched};
    std::int32_t n[2] = {untouchedInteger, untouchedInteger};
    try {
        switch (data[0] % 5) {
            case 0:  // P, T, VOLUME, FLAG
                console.readValues({&r[0], &r[1], &r[2], &n[0]});
                break;
            case 1:  // the second choice of FLAG 1 and 2, and its value
                console.readValues({&n[0], &r[0]});
                break;
            case 2:  // FLAG 3: RHO, h, tolerance, max # iter
                console.readValues({&r[0], &r[1], &r[2], &n[0]});
                break;
            case 3:  // FLAG 4 to 7: RHO or h, tolerance, max # iter
                console.readValues({&r[0], &r[1], &n[0]});
                break;
            default:  // the same list twice: two prompts in a row
                console.readValues({&r[0], &r[1], &n[0]});
                console.readValues({&r[2], &r[3], &n[1]});
                break;
        }
    } catch (const ProgramEnd& end) {
        require(end.status == 1, "unreadable input ends with status 1");
        requireFatalMessage(console.errors());
        require(console.screen() == "\x1b[0m", "only normal attributes reach the screen",
                console.screen());
        return 0;
    }
    require(console.errors().empty(), "a complete read writes no message", console.errors());
    require(console.screen().empty(), "a read writes nothing on the screen", console.screen());
    for (const float x : r) require(std::isfinite(x), "every real read is finite");
    return 0;
}
