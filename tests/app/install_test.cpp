// Another project finds the installed library with find_package and links it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/eval_support.h"

namespace h2oprops::testing {
namespace {

namespace fs = std::filesystem;

// The cmake that configured this build, as its cache records it.
std::string cmakeCommand() {
    std::ifstream cache(H2O_BINARY_DIR "/CMakeCache.txt");
    const std::string key = "CMAKE_COMMAND:INTERNAL=";
    for (std::string line; std::getline(cache, line);) {
        if (line.rfind(key, 0) == 0) {
            std::string quoted(1, '\'');
            quoted.append(line, key.size());
            quoted.push_back('\'');
            return quoted;
        }
    }
    return "cmake";
}

int shell(const std::string& command) {
    const int raw = std::system((command + " > /dev/null 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(Install, ConsumerProjectBuildsAndRunsAgainstTheInstalledCopy) {
    const fs::path root =
        fs::temp_directory_path() / ("h2oprops-install-test-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path prefix = root / "prefix";
    const fs::path build = root / "consumer";
    const std::string cmake = cmakeCommand();

    ASSERT_EQ(shell(cmake + " --install '" H2O_BINARY_DIR "' --prefix '" + prefix.string() + "'"),
              0);
    for (const char* file :
         {"include/h2oprops/h2oprops.h", "include/h2oprops/solver/solver.h",
          "include/h2oprops/solver/state_record.h", "include/h2oprops/correlations/saturation.h",
          "include/h2oprops/correlations/message_line.h", "lib/cmake/h2oprops/h2opropsConfig.cmake",
          "lib/cmake/h2oprops/h2opropsConfigVersion.cmake"}) {
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    }

    ASSERT_EQ(shell(cmake + " -S '" H2O_SOURCE_DIR "/tests/app/consumer' -B '" + build.string() +
                    "' -DCMAKE_PREFIX_PATH='" + prefix.string() + "'"),
              0);
    ASSERT_EQ(shell(cmake + " --build '" + build.string() + "'"), 0);

    const ProgramRun run = runProgram((build / "consumer").string(), "");
    EXPECT_EQ(run.status, 0);
    const std::string expected = "TSAT " + shortest(99.993401f) + "\n" +  //
                                 "TSAT " + shortest(371.87778f) + "\n" +
                                 "message [ TSAT: PRESSURE GREATER THAN 21.5]\n" +
                                 "pressure 21.5\n" +  //
                                 "temperature " + shortest(371.87778f) + "\n" + "region 1\n";
    EXPECT_EQ(run.output, expected);
    fs::remove_all(root);
}

}  // namespace
}  // namespace h2oprops::testing
