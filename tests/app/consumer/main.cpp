// Prints a saturation temperature, a warning and one whole calculation, each
// number as the shortest decimal that reads back to the same float. Built
// against the installed package three ways: its CMake package, pkg-config, and
// a plain compiler line. Each build puts the folder own/ first on the include
// path; its headers of generic names stop the build if a library header ever
// reaches for them.
#include <h2oprops/h2oprops.h>
#include <h2oprops/solver/solver.h>

#include <charconv>
#include <cstdio>

namespace {

void print(const char* name, float x) {
    char text[32];
    *std::to_chars(text, text + sizeof text - 1, x).ptr = '\0';
    std::printf("%s %s\n", name, text);
}

}  // namespace

int main() {
    h2oprops::MessageLine messages;
    print("TSAT", h2oprops::TSAT(0.101325f, messages));
    print("TSAT", h2oprops::TSAT(21.6f, messages));
    std::printf("message [%.*s]\n", static_cast<int>(messages.trimmed().size()),
                messages.trimmed().data());

    h2oprops::StateRecord record;
    record.pressure = 30;  // above the range: the solver limits it to 21.5 MPa
    record.flag = 1;       // on the saturation line
    h2oprops::solveState(record, 0.5f, messages);
    print("pressure", record.pressure);
    print("temperature", record.temperature);
    std::printf("region %d\n", static_cast<int>(record.region));
}
