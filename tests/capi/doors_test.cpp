// The doors on the C interface, each run once over the request table (an
// Octave start is slow, so its checks run in one session): the Fortran module
// and the MEX function answer every request as h2oprops-eval does.
#include <gtest/gtest.h>

#include "capi/answers.h"

namespace h2oprops::testing {
namespace {

const std::string requestFile = H2O_SOURCE_DIR "/tests/capi/requests.txt";

TEST(Doors, FortranModuleAnswersAsTheBatchFrontEnd) {
#ifdef H2O_FORTRAN_TEST
    const ProgramRun run = runProgram(H2O_FORTRAN_TEST, {requestFile}, "");
    EXPECT_EQ(run.status, 0) << run.output << run.error;
    for (const std::string& line : run.lines) EXPECT_NE(line.rfind("FAIL", 0), 0u) << line;
    expectSameAnswers(run.lines, "Fortran");
#else
    GTEST_SKIP() << "the Fortran module is not built (gfortran)";
#endif
}

TEST(Doors, OctaveMexFunctionAnswersAsTheBatchFrontEnd) {
#ifdef H2O_OCTAVE_TEST
    const ProgramRun run = runProgram(H2O_OCTAVE_CLI,
                                      {"--no-gui", "--norc", "--silent", "--no-history",
                                       H2O_OCTAVE_TEST, H2O_OCTAVE_MEX_DIR, requestFile},
                                      "");
    EXPECT_EQ(run.status, 0) << run.output << run.error;
    for (const std::string& line : run.lines) EXPECT_NE(line.rfind("FAIL", 0), 0u) << line;
    expectSameAnswers(run.lines, "Octave");
#else
    GTEST_SKIP() << "the MEX function is not built (octave, liboctave-dev)";
#endif
}

}  // namespace
}  // namespace h2oprops::testing
