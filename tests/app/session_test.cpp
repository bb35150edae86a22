// Whole sessions through the program: the keys of NAME.in typed at the
// keyboard, the screen output compared byte for byte with NAME.out beside it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ProgramRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the program with the session's keys on its input.
ProgramRun runSession(const std::string& name) {
    const std::string keys = std::string(H2O_SOURCE_DIR) + "/tests/app/sessions/" + name + ".in";
    const std::string base = std::string(H2O_BINARY_DIR) + "/session_" + name;
    const std::string command = std::string("'") + H2O_PROGRAM + "' < '" + keys + "' > '" + base +
                                ".stdout' 2> '" + base + ".stderr'";
    const int raw = std::system(command.c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return {status, slurp(base + ".stdout"), slurp(base + ".stderr")};
}

// The first differing byte and the text around it, escapes made visible.
std::string whereTheyDiffer(const std::string& got, const std::string& expected) {
    std::size_t i = 0;
    while (i < got.size() && i < expected.size() && got[i] == expected[i]) ++i;
    auto show = [i](const std::string& s) {
        const std::size_t from = i > 60 ? i - 60 : 0;
        std::string r;
        for (char c : s.substr(from, 100)) {
            if (c == '\x1b') {
                r += "<ESC>";
            } else if (c == '\r') {
                r += "<CR>";
            } else if (c == '\n') {
                r += "<LF>";
            } else {
                r += c;
            }
        }
        return r;
    };
    std::ostringstream os;
    os << "first difference at byte " << i << " (got " << got.size() << " bytes, expected "
       << expected.size() << ")\n  got:      " << show(got) << "\n  expected: " << show(expected);
    return os.str();
}

class Session : public ::testing::TestWithParam<const char*> {};

TEST_P(Session, ScreenOutputIsByteExact) {
    const std::string name = GetParam();
    const ProgramRun run = runSession(name);
    const std::string expected =
        slurp(std::string(H2O_SOURCE_DIR) + "/tests/app/sessions/" + name + ".out");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out == expected) << whereTheyDiffer(run.out, expected);
}

INSTANTIATE_TEST_SUITE_P(Scripted, Session,
                         ::testing::Values(
                             // start, H, the pause (a Q typed there is not obeyed), q
                             "help_and_quit",
                             // 2, 3, 1 before any calculation: frames alone
                             "screens_before_calculation",
                             // FLAG 1 at 1 MPa on screen 1 (bright), then 2, 3, 1
                             "saturated_on_every_screen",
                             // an empty command line calculates; only screen 2 is redrawn
                             "calculation_on_screen_2"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
