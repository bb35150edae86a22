// Another project builds against the installed library, each documented way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "app/eval_support.h"

namespace h2oprops::testing {
namespace {

namespace fs = std::filesystem;

// A word for the shell, in single quotes.
std::string inQuotes(const std::string& text) {
    std::string word(1, '\'');
    word.append(text);
    word.push_back('\'');
    return word;
}

// A value of this build's cache, such as the cmake or the compiler it used.
std::string cached(const std::string& name, const std::string& fallback) {
    std::ifstream cache(H2O_BINARY_DIR "/CMakeCache.txt");
    for (std::string line; std::getline(cache, line);) {
        const std::size_t colon = line.find(':');
        const std::size_t equals = line.find('=');
        if (colon != std::string::npos && equals != std::string::npos && colon < equals &&
            line.compare(0, colon, name) == 0 && colon == name.size()) {
            return inQuotes(line.substr(equals + 1));
        }
    }
    return fallback;
}

// Runs the words as one shell command, its output discarded.
int shell(std::initializer_list<std::string> words) {
    std::string command;
    for (const std::string& word : words) {
        command.append(word);
        command.push_back(' ');
    }
    command.append("> /dev/null 2>&1");
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string quoted(const fs::path& path) {
    return inQuotes(path.string());
}

// What the consumer prints: the library's values, whichever way it was built.
std::string expectedOutput() {
    return "TSAT " + shortest(99.993401f) + "\n" +  //
           "TSAT " + shortest(371.87778f) + "\n" +
           "message [ TSAT: PRESSURE GREATER THAN 21.5]\n" +  //
           "pressure 21.5\n" +                                //
           "temperature " + shortest(371.87778f) + "\n" + "region 1\n";
}

class Install : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        root_ = new fs::path(fs::temp_directory_path() /
                             ("h2oprops-install-test-" + std::to_string(::getpid())));
        fs::remove_all(*root_);
        installed_ = shell({cached("CMAKE_COMMAND", "cmake"), "--install", inQuotes(H2O_BINARY_DIR),
                            "--prefix", quoted(prefix())}) == 0;
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root_);
        delete root_;
        root_ = nullptr;
    }
    static fs::path prefix() { return *root_ / "prefix"; }
    static fs::path consumer() { return fs::path(H2O_SOURCE_DIR) / "tests/app/consumer"; }

    void runConsumer(const fs::path& program) {
        const ProgramRun run = runProgram(program.string(), "");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, expectedOutput());
    }

    static inline fs::path* root_ = nullptr;
    static inline bool installed_ = false;
};

TEST_F(Install, PutsTheHeadersUnderOneTopFolderAndThePackageFilesBesideTheLibrary) {
    ASSERT_TRUE(installed_);
    for (const char* file :
         {"include/h2oprops/h2oprops.h", "include/h2oprops/solver/solver.h",
          "include/h2oprops/solver/entry.h", "include/h2oprops/solver/state_record.h",
          "include/h2oprops/correlations/saturation.h",
          "include/h2oprops/correlations/message_line.h", "lib/libh2oprops.a",
          "lib/pkgconfig/h2oprops.pc", "lib/cmake/h2oprops/h2opropsConfig.cmake",
          "lib/cmake/h2oprops/h2opropsConfigVersion.cmake"}) {
        EXPECT_TRUE(fs::exists(prefix() / file)) << file;
    }
    // Nothing of ours directly under include/, where a generic name could collide.
    for (const auto& entry : fs::directory_iterator(prefix() / "include")) {
        EXPECT_EQ(entry.path().filename(), "h2oprops") << entry.path();
    }
    EXPECT_FALSE(fs::exists(prefix() / "include/h2oprops/console"));
}

TEST_F(Install, ConsumerBuildsWithTheCMakePackage) {
    ASSERT_TRUE(installed_);
    const fs::path build = *root_ / "with-cmake";
    const std::string cmake = cached("CMAKE_COMMAND", "cmake");
    ASSERT_EQ(shell({cmake, "-S", quoted(consumer()), "-B", quoted(build),
                     "-DCMAKE_CXX_COMPILER=" + cached("CMAKE_CXX_COMPILER", "c++"),
                     "-DCMAKE_PREFIX_PATH=" + quoted(prefix())}),
              0);
    ASSERT_EQ(shell({cmake, "--build", quoted(build)}), 0);
    runConsumer(build / "consumer");
}

TEST_F(Install, ConsumerBuildsWithPkgConfig) {
    ASSERT_TRUE(installed_);
    if (shell({"command -v pkg-config"}) != 0) GTEST_SKIP() << "pkg-config is not installed";
    const fs::path program = *root_ / "with-pkg-config";
    ASSERT_EQ(shell({"PKG_CONFIG_PATH=" + quoted(prefix() / "lib/pkgconfig"),
                     cached("CMAKE_CXX_COMPILER", "c++"), "-I" + quoted(consumer() / "own"),
                     quoted(consumer() / "main.cpp"), "-o", quoted(program),
                     "$(PKG_CONFIG_PATH=" + quoted(prefix() / "lib/pkgconfig") +
                         " pkg-config --cflags --libs h2oprops)"}),
              0);
    runConsumer(program);
}

TEST_F(Install, ConsumerBuildsWithAPlainCompilerLine) {
    ASSERT_TRUE(installed_);
    const fs::path program = *root_ / "with-compiler-line";
    // A line written by hand names what the library's own build needs at link
    // time: nothing, or the sanitizer runtime in a sanitizer build.
    ASSERT_EQ(
        shell({cached("CMAKE_CXX_COMPILER", "c++"), "-std=c++20", "-I" + quoted(consumer() / "own"),
               "-I" + quoted(prefix() / "include"), quoted(consumer() / "main.cpp"),
               quoted(prefix() / "lib/libh2oprops.a"), H2O_LINK_FLAGS, "-o", quoted(program)}),
        0);
    runConsumer(program);
}

TEST_F(Install, ThePrograms) {
    ASSERT_TRUE(installed_);
    // From an empty folder, as a user who just installed them.
    const fs::path empty = *root_ / "empty";
    fs::create_directories(empty);
    const fs::path eval = prefix() / "bin/h2oprops-eval";
    const fs::path program = prefix() / "bin/h2oprops";
    const ProgramRun answer = runProgram(
        "sh", {"-c", "cd " + quoted(empty) + " && " + quoted(eval) + " -e 'TSAT 1'"}, "");
    EXPECT_EQ(answer.status, 0) << answer.error;
    EXPECT_EQ(answer.output, "{\"name\":\"TSAT\",\"args\":[1],\"value\":" + shortest(179.9248f) +
                                 ",\"message\":\"\",\"line\":1}\n");
    EXPECT_EQ(runProgram(eval.string(), {"--version"}, "").output,
              "h2oprops-eval " H2O_VERSION "\n");
    EXPECT_EQ(runProgram(program.string(), {"--version"}, "").output, "h2oprops " H2O_VERSION "\n");
    const ProgramRun session = runProgram(program.string(), "Q\n");
    EXPECT_EQ(session.status, 0);
    EXPECT_NE(session.output.find("Screen 1"), std::string::npos);
}

TEST_F(Install, ManualPagesReadWithMan) {
    ASSERT_TRUE(installed_);
    for (const char* page : {"h2oprops.1", "h2oprops-eval.1"}) {
        SCOPED_TRACE(page);
        const fs::path file = prefix() / "share/man/man1" / page;
        ASSERT_TRUE(fs::exists(file));
        if (shell({"command -v man"}) != 0) GTEST_SKIP() << "man is not installed";
        // Formatted at 80 columns with every formatter warning on standard error.
        const ProgramRun run = runProgram(
            "sh", {"-c", "MANWIDTH=80 MANPAGER=cat man --warnings -l " + quoted(file)}, "");
        EXPECT_EQ(run.status, 0) << run.error;
        EXPECT_EQ(run.error, "");
        for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS"}) {
            EXPECT_NE(run.output.find(std::string("\n") + section + "\n"), std::string::npos)
                << section;
        }
        EXPECT_NE(run.output.find("--help"), std::string::npos);
    }
}

}  // namespace
}  // namespace h2oprops::testing
