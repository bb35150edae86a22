// Reading requests: tokens, strict numbers, and the reply to each line.
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <ios>
#include <istream>
#include <ostream>
#include <streambuf>
#include <system_error>
#include <vector>

#include "app/eval/batch.h"
#include "app/eval/cells.h"
#include "app/eval/progress.h"
#include "h2oprops/solver/keyword_text.h"
#include "h2oprops/solver/keywords.h"
#include "h2oprops/solver/quoted_text.h"
#include "h2oprops/solver/typed_real.h"

namespace h2oprops::batch {
namespace {

// A line is read word by word and never held whole, so a line of any length
// costs no more than these: the words a request may have (and one more, to
// tell a surplus), each up to a length no number needs. The longest requests
// are a positional state (the name and ten numbers) and a keyword state (the
// name, flag, every keyword once, method, phase, side and fields).
constexpr std::size_t keptWords = std::max<std::size_t>(11, 6 + std::size(keywordTable)) + 1;
constexpr std::size_t maximumWordLength = 4096;

// The keyword that asks for a state in part: fields=h,v,s,cp.
constexpr std::string_view fieldsKeyword = "fields";

/// The words of one line: the first few kept, all of them counted.
struct LineWords {
    std::vector<std::string> kept;
    std::size_t count = 0;
    std::size_t bytes = 0;  // of the whole line, its line end included
    bool cut = false;       // a kept word was longer than maximumWordLength

    void add(char c, bool& inWord) {
        if (isRequestBlank(c)) {
            inWord = false;
            return;
        }
        if (!inWord) {
            inWord = true;
            ++count;
            if (kept.size() < keptWords) kept.emplace_back();
        }
        if (count > keptWords) return;
        if (kept.back().size() < maximumWordLength) {
            kept.back() += c;
        } else {
            cut = true;
        }
    }
};

ErrorAnswer failure(std::string message) {
    return {std::move(message)};
}

std::string plural(std::size_t n, std::string_view word) {
    return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

Answer correlationRequest(const CorrelationInfo& correlation,
                          std::span<const std::string> arguments, std::size_t argumentCount) {
    const auto arity = static_cast<std::size_t>(correlation.arity());
    if (argumentCount != arity) {
        return failure(std::string(correlation.name) + " takes " + plural(arity, "argument") +
                       ", got " + std::to_string(argumentCount));
    }
    CorrelationAnswer answer;
    answer.correlation = &correlation;
    for (std::size_t i = 0; i < arity; ++i) {
        const std::string what =
            "argument " + std::to_string(i + 1) + " of " + std::string(correlation.name);
        const std::string error =
            readingProblem(readReal(arguments[i], answer.args[i]), what, arguments[i]);
        if (!error.empty()) return failure(error);
    }
    // The warning line is blank before every request.
    answer.value = arity == 1 ? correlation.one(answer.args[0], answer.messages)
                              : correlation.two(answer.args[0], answer.args[1], answer.messages);
    return answer;
}

// The range warnings without the blanks they are written with.
std::vector<std::string_view> strippedAll(std::vector<std::string_view> warnings) {
    for (std::string_view& warning : warnings) warning = stripped(warning);
    return warnings;
}

// A positional request: the same calculation, written without the method.
Answer solved(const StateEntry& entry) {
    StateAnswer answer;
    EntryResult result = solveEntryResult(entry, SolveOptions{}, answer.record, answer.messages);
    answer.limited = limitedInputs(entry);
    answer.warnings = strippedAll(std::move(result.warnings));
    return answer;
}

// A keyword request: the answer says which method ran and what it found.
Answer solved(const StateEntry& entry, const SolveOptions& options) {
    StateAnswer answer;
    EntryResult result = solveEntryResult(entry, options, answer.record, answer.messages);
    answer.inversion = result.outcome;
    answer.method = result.method;
    if (const PairInfo* pair = pairOfFlag(entry.flag)) answer.pair = pair->name;
    answer.limited = limitedInputs(entry);
    answer.warnings = strippedAll(std::move(result.warnings));
    return answer;
}

// A pair without a FLAG: always the bracketed search, and the answer names it.
Answer solvedPair(const PairEntry& pair, const SolveOptions& options) {
    StateAnswer answer;
    answer.inversion = solvePair(pair, options.phase, options.side, answer.record, answer.messages);
    answer.method = InversionMethod::Bracketed;
    answer.pair = pair.pair->name;
    answer.limited = limitedInputs(pair);
    if (answer.inversion.outcome != Outcome::NoState) {
        answer.warnings = strippedAll(rangeWarnings(answer.record));
    }
    return answer;
}

// fields=h,v,s,cp: the names between the commas.
std::optional<FieldSelection> selectionOf(std::string_view text, std::string& error) {
    std::vector<std::string_view> names;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        names.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    std::optional<FieldSelection> selection = FieldSelection::fromNames(names, error);
    if (!selection && error.find("unknown field") == 0) {
        // The name as typed may be long or hold any byte: quote a part of it.
        for (const std::string_view name : names) {
            std::string ignored;
            const std::array<std::string_view, 1> one{name};
            if (!FieldSelection::fromNames(one, ignored)) {
                error = "unknown field " + quotedToken(name) + " (the fields request lists them)";
                break;
            }
        }
    }
    return selection;
}

// A keyword request that named fields=: the state in part, the fits of the
// fields alone.
Answer solvedInPart(const StateEntry& entry, const SolveOptions& options,
                    const FieldSelection& selection) {
    StateAnswer answer;
    PartialRequest partial;
    partial.fits = selection.fits();
    answer.inversion = solveEntry(entry, options, partial, answer.record, answer.messages);
    // Every keyword answer names its method and what it found.
    answer.method = options.method;
    if (const PairInfo* pair = pairOfFlag(entry.flag)) answer.pair = pair->name;
    answer.limited = limitedInputs(entry);
    answer.selection = selection;
    return answer;
}

std::string badFlag(std::int32_t flag) {
    return "FLAG must be 0 to 7, got " + std::to_string(flag);
}

// state P T VOLUME FLAG CHOICE VALUE RHO H TOLERANCE MAXITER
Answer positionalState(std::span<const std::string> arguments, std::size_t argumentCount) {
    static constexpr std::array<std::string_view, 10> names{
        "P", "T", "VOLUME", "FLAG", "CHOICE", "VALUE", "RHO", "H", "TOLERANCE", "MAXITER"};
    if (argumentCount != names.size()) {
        return failure(
            "state takes 10 numbers (P T VOLUME FLAG CHOICE VALUE RHO H TOLERANCE "
            "MAXITER) or keywords (flag=N P=... T=...), got " +
            plural(argumentCount, "number"));
    }

    StateEntry entry;
    float* const reals[] = {
        &entry.pressure,    &entry.temperature, &entry.volume, nullptr,          nullptr,
        &entry.choiceValue, &entry.rho,         &entry.h,      &entry.tolerance, nullptr};
    std::int32_t* const integers[] = {nullptr, nullptr, nullptr, &entry.flag, &entry.choice,
                                      nullptr, nullptr, nullptr, nullptr,     &entry.maxIterations};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const NumberReading result = reals[i] != nullptr ? readReal(arguments[i], *reals[i])
                                                         : readInteger(arguments[i], *integers[i]);
        const std::string error = readingProblem(result, names[i], arguments[i]);
        if (!error.empty()) return failure(error);
    }
    // A FLAG outside 0 to 7 names no known pair: the solver would evaluate
    // nothing and leave a record of zeros.
    if (entry.flag < 0 || entry.flag > 7) return failure(badFlag(entry.flag));
    return solved(entry);
}

// state flag=N NAME=VALUE ...
Answer keywordState(std::span<const std::string> arguments, std::size_t argumentCount) {
    // The kept words hold flag and every keyword once, and one more to tell
    // a repeat; a longer line cannot be a good request.
    if (argumentCount > arguments.size()) {
        std::string names;
        for (const KeywordInfo& keyword : keywordTable) names += ", " + std::string(keyword.name);
        names += ", " + std::string(methodKeyword) + ", " + std::string(phaseKeyword) + ", " +
                 std::string(sideKeyword) + ", " + std::string(fieldsKeyword);
        return failure("state takes flag and at most one each of" + names.substr(1) + ", got " +
                       plural(argumentCount, "word"));
    }
    // fields= belongs to this door: the rest is the library's keyword text.
    std::optional<FieldSelection> selection;
    std::vector<std::string> words;
    for (const std::string& word : arguments) {
        if (word.rfind(std::string(fieldsKeyword) + "=", 0) != 0) {
            words.push_back(word);
            continue;
        }
        if (selection) return failure("keyword fields given twice");
        const std::string_view text = std::string_view(word).substr(fieldsKeyword.size() + 1);
        if (text.empty()) return failure("state: fields= needs a value");
        std::string error;
        selection = selectionOf(text, error);
        if (!selection) return failure("state: " + error);
    }
    std::string error;
    const std::optional<KeywordRequest> request = readKeywordRequest(words, error);
    if (!request) return failure(error);
    const SolveOptions options = request->options.value_or(SolveOptions{});
    if (request->pair) {
        if (selection) return failure("state: fields= is not taken by a pair without a flag");
        return solvedPair(*request->pair, options);
    }
    if (selection) return solvedInPart(request->entry, options, *selection);
    return solved(request->entry, options);
}

Answer stateRequest(std::span<const std::string> arguments, std::size_t argumentCount) {
    const bool keywords = std::any_of(arguments.begin(), arguments.end(), [](const std::string& w) {
        return w.find('=') != std::string::npos;
    });
    return keywords ? keywordState(arguments, argumentCount)
                    : positionalState(arguments, argumentCount);
}

Answer tableRequest(std::string_view name, std::size_t argumentCount, Answer table) {
    if (argumentCount != 0) {
        return failure(std::string(name) + " takes no arguments, got " +
                       std::to_string(argumentCount));
    }
    return table;
}

/// Reads the words of one line (up to its line feed). Returns false at the
/// end of the input when nothing was read. Before it waits for input that has
/// not come yet, `out` is flushed: a client that sends a request and waits
/// for its answer gets it, whatever blank or comment lines came after it.
bool readWords(std::streambuf& in, LineWords& line, std::ostream& out) {
    line = LineWords{};
    bool any = false;
    bool inWord = false;
    for (;;) {
        if (in.in_avail() <= 0) out.flush();
        const int c = in.sbumpc();
        if (c == std::char_traits<char>::eof()) return any;
        any = true;
        ++line.bytes;
        if (c == '\n') return true;
        line.add(static_cast<char>(c), inWord);
    }
}

std::optional<Answer> evaluateWords(const LineWords& line) {
    if (line.count == 0 || line.kept.front().front() == '#') return std::nullopt;
    if (line.cut) {
        return failure("a word longer than " + std::to_string(maximumWordLength) + " characters");
    }
    const std::string& name = line.kept.front();
    const std::span<const std::string> arguments(line.kept.data() + 1, line.kept.size() - 1);
    const std::size_t argumentCount = line.count - 1;
    if (name == "state") return stateRequest(arguments, argumentCount);
    if (name == "fields") return tableRequest(name, argumentCount, FieldsAnswer{});
    if (name == "correlations") return tableRequest(name, argumentCount, CorrelationsAnswer{});
    if (const CorrelationInfo* correlation = findCorrelation(name)) {
        return correlationRequest(*correlation, arguments, argumentCount);
    }
    return failure("unknown request " + quotedToken(name) +
                   " (a correlation name such as TSAT, state, fields or correlations)");
}

}  // namespace

std::optional<Answer> evaluateLine(std::string_view text) {
    LineWords line;
    bool inWord = false;
    for (const char c : text) line.add(c, inWord);
    return evaluateWords(line);
}

namespace {

// A write that fails ends the run at once: computing on for no reader would
// waste the time and end with a status that claims success.
int writeFailed(std::ostream& err, int error) {
    err << "h2oprops-eval: cannot write the output";
    if (error != 0) err << ": " << std::error_code(error, std::generic_category()).message();
    err << '\n';
    return 1;
}

}  // namespace

namespace {

// The requests of one input in turn, answered through the run's writer.
// Returns 0, 1 when a request was refused, or -1 when the run must end
// (the output failed); `readFailed` tells that the input could not be read
// (the reason is on `err` then).
int answerInput(std::istream& in, std::string_view file, Writer& writer, std::ostream& out,
                std::ostream& err, Progress* progress, bool& readFailed) {
    bool anyFailed = false;
    LineWords line;
    Place place{file, 0};
    std::streambuf* const source = in.rdbuf();
    for (;;) {
        bool more = false;
#if !defined(__cpp_exceptions)
        // Built without exceptions (the WebAssembly module, whose input is a
        // text in memory): nothing can fail to be read.
        errno = 0;
        more = source != nullptr && readWords(*source, line, out);
        if (!out) return writeFailed(err, errno), -1;
        static_cast<void>(readFailed);
#else
        try {
            errno = 0;
            more = source != nullptr && readWords(*source, line, out);
            if (!out) return writeFailed(err, errno), -1;
        } catch (const std::ios_base::failure& failure) {
            // A file stream reports a failed read (a directory, a closed
            // descriptor) by an exception; every request before it is answered.
            errno = 0;
            out.flush();
            if (!out) return writeFailed(err, errno), -1;
            const std::string reason = failure.code().category() == std::iostream_category()
                                           ? std::string(failure.what())
                                           : failure.code().message();
            if (progress != nullptr) progress->clear();
            err << "h2oprops-eval: cannot read ";
            err << (file.empty() ? std::string("the input") : excerpt(file, SIZE_MAX));
            err << ": " << reason << '\n';
            readFailed = true;
            return 1;
        }
#endif
        if (!more) break;
        ++place.line;
        const std::optional<Answer> answer = evaluateWords(line);
        if (!answer) {
            if (progress != nullptr) progress->skipped(line.bytes);
            continue;
        }
        errno = 0;
        anyFailed = writer.write(*answer, place) || anyFailed;
        if (!out) return writeFailed(err, errno), -1;
        if (progress != nullptr) progress->step(line.bytes);
    }
    return anyFailed ? 1 : 0;
}

// The end of a run: everything flushed, the status.
int finish(std::ostream& out, std::ostream& err, Progress* progress, bool anyFailed) {
    errno = 0;
    out.flush();
    if (progress != nullptr) progress->clear();
    if (!out) return writeFailed(err, errno);
    return anyFailed ? 1 : 0;
}

}  // namespace

int runBatch(std::istream& in, std::ostream& out, std::ostream& err, const RunOptions& options) {
    Writer writer(options.format, out, err, false, options.progress);
    bool readFailed = false;
    const int status = answerInput(in, {}, writer, out, err, options.progress, readFailed);
    if (status < 0) return 1;
    if (readFailed) return 1;
    return finish(out, err, options.progress, status == 1);
}

int runBatch(std::istream& in, std::ostream& out, std::ostream& err, Format format) {
    return runBatch(in, out, err, RunOptions{format, nullptr});
}

int runFiles(std::span<const std::string> files, std::istream& in, std::ostream& out,
             std::ostream& err, const RunOptions& options) {
    Writer writer(options.format, out, err, true, options.progress);
    bool anyFailed = false;
    for (const std::string& file : files) {
#if defined(_LIBCPP_HAS_NO_FILESYSTEM) || defined(_LIBCPP_HAS_NO_FSTREAM)
        // A standard library without files (WebAssembly's): standard input only.
        std::istream* input = &in;
        if (file != "-") {
            err << "h2oprops-eval: cannot read " << excerpt(file, SIZE_MAX)
                << ": this build reads standard input only\n";
            anyFailed = true;
            continue;
        }
#else
        std::ifstream opened;
        std::istream* input = &in;
        if (file != "-") {
            errno = 0;
            opened.open(file, std::ios::binary);
            if (!opened) {
                const int error = errno;
                if (options.progress != nullptr) options.progress->clear();
                err << "h2oprops-eval: cannot read " << excerpt(file, SIZE_MAX);
                if (error != 0) {
                    err << ": " << std::error_code(error, std::generic_category()).message();
                }
                err << '\n';
                anyFailed = true;
                continue;
            }
            // A read that fails (a directory) is named like any other failure.
            opened.exceptions(std::ios::badbit);
            input = &opened;
        }
#endif
        bool readFailed = false;
        const int status =
            answerInput(*input, file, writer, out, err, options.progress, readFailed);
        if (status < 0) return 1;
        anyFailed = anyFailed || status == 1;
    }
    return finish(out, err, options.progress, anyFailed);
}

int runRequests(std::span<const std::string> requests, std::ostream& out, std::ostream& err,
                Format format) {
    Writer writer(format, out, err);
    bool anyFailed = false;
    Place place;
    for (const std::string& request : requests) {
        ++place.line;
        const std::optional<Answer> answer = evaluateLine(request);
        if (!answer) continue;
        errno = 0;
        anyFailed = writer.write(*answer, place) || anyFailed;
        if (!out) return writeFailed(err, errno);
    }
    return finish(out, err, nullptr, anyFailed);
}

}  // namespace h2oprops::batch
