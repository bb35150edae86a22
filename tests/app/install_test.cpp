// Another project builds against the installed library, each documented way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "app/eval_support.h"
#include "capi/answers.h"

namespace h2oprops::testing {
namespace {

namespace fs = std::filesystem;

// A word for the shell, in single quotes.
std::string inQuotes(const std::string& text) {
    // Inside single quotes the shell leaves blanks, $ and ; alone. The text must hold no single
    // quote itself, since nothing is escaped here.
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
        // A cache entry reads NAME:TYPE=VALUE. The name has to fill everything before the first
        // colon, so CMAKE_CXX_COMPILER does not match an entry such as
        // CMAKE_CXX_COMPILER_AR:FILEPATH=..., which merely starts with it. The value is all that
        // follows the first equals sign, later ones included.
        if (colon != std::string::npos && equals != std::string::npos && colon < equals &&
            line.compare(0, colon, name) == 0 && colon == name.size()) {
            return inQuotes(line.substr(equals + 1));
        }
    }
    // The fallback comes back as given while a value found is quoted, so callers pass a fallback
    // that is already a plain shell word.
    return fallback;
}

// Runs the words as one shell command, its output discarded.
int shell(std::initializer_list<std::string> words) {
    std::string command;
    // The words are joined unquoted, which lets callers pass &&, a variable assignment or $(...)
    // as a word. Paths therefore have to arrive already quoted.
    for (const std::string& word : words) {
        command.append(word);
        command.push_back(' ');
    }
    command.append("> /dev/null 2>&1");
    const int raw = std::system(command.c_str());
    // A command ended by a signal, or one that system could not start, gives -1, which no exit
    // status can equal.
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

// Installs once per suite into a temporary folder that the suite's tests share. The process id in
// its name keeps test processes running side by side apart. A derived fixture is a suite of its
// own, so setup and teardown run again for it on the same static members.
class Install : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        root_ = new fs::path(fs::temp_directory_path() /
                             ("h2oprops-install-test-" + std::to_string(::getpid())));
        fs::remove_all(*root_);
        // prefix() reads root_, so the folder has to be set before this call. The result is only
        // stored here; the tests assert installed_ first and stop there if the installation
        // failed.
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

    // Null outside the span from SetUpTestSuite to TearDownTestSuite. prefix() dereferences it
    // unchecked, so it can be called only within that span.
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
#ifdef H2O_C_COMPILER
          "include/h2oprops/capi.h", "lib/libh2oprops.so", "lib/libh2oprops.so.1",
          "lib/pkgconfig/h2oprops-c.pc",
#endif
          "lib/cmake/h2oprops/h2opropsConfigVersion.cmake"}) {
        EXPECT_TRUE(fs::exists(prefix() / file)) << file;
    }
    // Nothing of ours directly under include/, where a generic name could collide.
    for (const auto& entry : fs::directory_iterator(prefix() / "include")) {
        // The iterator does not descend, so only the first level under include/ is held to the one
        // name.
        EXPECT_EQ(entry.path().filename(), "h2oprops") << entry.path();
    }
    EXPECT_FALSE(fs::exists(prefix() / "include/h2oprops/console"));
}

TEST_F(Install, ConsumerBuildsWithTheCMakePackage) {
    ASSERT_TRUE(installed_);
    const fs::path build = *root_ / "with-cmake";
    const std::string cmake = cached("CMAKE_COMMAND", "cmake");
    // The consumer is configured with the compiler recorded in this build's cache, so its objects
    // match the installed static library, and the prefix path leads CMake to the package files in
    // the temporary prefix.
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
    // PKG_CONFIG_PATH is set twice because the shell expands $(...) before the leading assignment
    // takes effect, and that assignment reaches only the compiler. Without the inner one
    // pkg-config would search just its usual folders.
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

// The examples of the C interface's doors, each built against the installed
// package as its README section says: the same answer as h2oprops-eval, the
// same lines from every language, and a refusal as status 1 with the
// library's reason on standard error.
class InstalledExamples : public Install {
  protected:
    // Returns text for the shell to expand, not the flags themselves. It must stay outside quotes
    // in the command, so that the output is split into separate arguments.
    static std::string pkgConfig(const std::string& what) {
        return "$(PKG_CONFIG_PATH=" + quoted(prefix() / "lib/pkgconfig") + " pkg-config " + what +
               " h2oprops-c)";
    }
    static fs::path examples() { return fs::path(H2O_SOURCE_DIR) / "examples"; }

    // Runs the example (a command line before the request's words).
    void expectAnswers(const std::vector<std::string>& command) {
        const std::vector<std::string> requests{"flag=6 P=1 h=2900",
                                                "flag=7 h=430 T=100 method=bracketed phase=liquid"};
        const std::vector<JsonValue> answers = evalAnswers(requests);
        // A failed ASSERT leaves only this helper, not the test that called it, so the callers
        // keep the call as their last step.
        ASSERT_EQ(answers.size(), requests.size());
        const ProgramRun tsat = runEval({"-e", "TSAT 0.101325"}, "");
        const std::string expectedTsat = JsonReader::parse(tsat.output)->find("value")->text;
        for (std::size_t i = 0; i < requests.size(); ++i) {
            std::vector<std::string> words;
            std::istringstream text(requests[i]);
            for (std::string word; text >> word;) words.push_back(word);
            // command[0] is the program and the rest are its fixed arguments, such as Octave's
            // options and script. The request's words follow, so "flag=6 P=1 h=2900" adds three
            // arguments.
            std::vector<std::string> args(command.begin() + 1, command.end());
            args.insert(args.end(), words.begin(), words.end());
            const ProgramRun run = runProgram(command[0], args, "");
            ASSERT_EQ(run.status, 0) << run.error;
            ASSERT_FALSE(run.lines.empty());
            const std::string last = run.lines.back();
            // The last line is split at its first blank: the label TSAT(0.101325) before it, the
            // number after it. Numbers are compared as float bits, so two spellings of one value
            // still agree.
            EXPECT_EQ(floatBits(last.substr(last.find(' ') + 1)), floatBits(expectedTsat)) << last;
            EXPECT_EQ(last.substr(0, last.find(' ')), "TSAT(0.101325)");
            expectSameAnswer(answers[i], printedFields(run.lines), requests[i]);
            // Every language prints the lines of the C example of this build.
            const fs::path c = fs::path(H2O_BINARY_DIR) / "examples/c/state";
            if (fs::exists(c)) {
                EXPECT_EQ(run.output, runProgram(c.string(), words, "").output);
            }
        }
        // This is the first request without its h, so the same flag and pressure that were
        // answered above must now be refused.
        std::vector<std::string> args(command.begin() + 1, command.end());
        args.push_back("flag=6");
        args.push_back("P=1");
        const ProgramRun refused = runProgram(command[0], args, "");
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.output, "");
        EXPECT_EQ(refused.error,
                  "FLAG 6 needs h: FLAG 6 (h & P) takes h and P; optional T, V, "
                  "tol, maxiter\n");
    }
};

TEST_F(InstalledExamples, C) {
#ifdef H2O_C_COMPILER
    ASSERT_TRUE(installed_);
    if (shell({"command -v pkg-config"}) != 0) GTEST_SKIP() << "pkg-config is not installed";
    const fs::path program = *root_ / "c-state";
    // With -Werror any warning under strict C99 fails the build, whether it comes from the example
    // or from the installed header it includes.
    ASSERT_EQ(shell({inQuotes(H2O_C_COMPILER), "-std=c99", "-Wall", "-Wextra", "-pedantic",
                     "-Werror", quoted(examples() / "c/state.c"), pkgConfig("--cflags --libs"),
                     "-o", quoted(program)}),
              0);
    expectAnswers({program.string()});
#else
    GTEST_SKIP() << "the C interface is not built";
#endif
}

TEST_F(InstalledExamples, Fortran) {
#ifdef H2O_FORTRAN_COMPILER
    ASSERT_TRUE(installed_);
    if (shell({"command -v pkg-config"}) != 0) GTEST_SKIP() << "pkg-config is not installed";
    const fs::path build = *root_ / "fortran";
    fs::create_directories(build);
    const fs::path source = prefix() / "share/h2oprops/fortran/h2oprops.f90";
    const fs::path program = build / "state";
    // The module is compiled first, inside the build folder, because the second compiler run looks
    // in the current folder for the module file and for h2oprops.o. The && chain stops at the
    // first step that fails, and the cd affects only this shell.
    ASSERT_EQ(shell({"cd", quoted(build), "&&", inQuotes(H2O_FORTRAN_COMPILER), "-std=f2008",
                     "-Wall", "-Werror", "-c", quoted(source), "&&", inQuotes(H2O_FORTRAN_COMPILER),
                     quoted(examples() / "fortran/state.f90"), "h2oprops.o", pkgConfig("--libs"),
                     "-o", quoted(program)}),
              0);
    expectAnswers({program.string()});
#else
    GTEST_SKIP() << "the Fortran module is not built (gfortran)";
#endif
}

TEST_F(InstalledExamples, Octave) {
#ifdef H2O_OCTAVE_CLI
    ASSERT_TRUE(installed_);
    // These go to the program as separate arguments without a shell, so the paths are not quoted.
    // The script comes last so that the request's words reach it and not Octave. --norc keeps a
    // user's startup files from changing the result.
    expectAnswers({H2O_OCTAVE_CLI, "--norc", "--silent", "--no-history", "--path",
                   (prefix() / "share/h2oprops/octave").string(),
                   (examples() / "octave/state.m").string()});
#else
    GTEST_SKIP() << "the MEX function is not built (octave, liboctave-dev)";
#endif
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
    // Q as the first command ends the session at once. The output is a whole drawn screen, so only
    // its title is looked for.
    const ProgramRun session = runProgram(program.string(), "Q\n");
    EXPECT_EQ(session.status, 0);
    EXPECT_NE(session.output.find("Screen 1"), std::string::npos);
}

TEST_F(Install, ManualPagesReadWithMan) {
    ASSERT_TRUE(installed_);
    for (const char* page : {"h2oprops.1", "h2oprops-eval.1"}) {
        SCOPED_TRACE(page);
        const fs::path file = prefix() / "share/man/man1" / page;
        // Checked before the skip below, so a page that was not installed fails even on a machine
        // without man.
        ASSERT_TRUE(fs::exists(file));
        if (shell({"command -v man"}) != 0) GTEST_SKIP() << "man is not installed";
        // Formatted at 80 columns with every formatter warning on standard error.
        const ProgramRun run = runProgram(
            "sh", {"-c", "MANWIDTH=80 MANPAGER=cat man --warnings -l " + quoted(file)}, "");
        EXPECT_EQ(run.status, 0) << run.error;
        EXPECT_EQ(run.error, "");
        for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS"}) {
            // The line breaks on both sides require the heading to stand alone at the left margin;
            // the same word within a sentence does not count.
            EXPECT_NE(run.output.find(std::string("\n") + section + "\n"), std::string::npos)
                << section;
        }
        EXPECT_NE(run.output.find("--help"), std::string::npos);
    }
}

}  // namespace
}  // namespace h2oprops::testing
