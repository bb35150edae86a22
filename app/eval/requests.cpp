// Reading requests: tokens, strict numbers, and the reply to each line.
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <fstream>
#include <ios>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <system_error>
#include <utility>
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

// The blanks between words, by character.
constexpr std::array<bool, 256> blanks = [] {
    std::array<bool, 256> out{};
    for (std::size_t c = 0; c < out.size(); ++c) {
        out[c] = isRequestBlank(static_cast<char>(static_cast<unsigned char>(c)));
    }
    return out;
}();

bool isBlank(char c) {
    return blanks[static_cast<unsigned char>(c)];
}

// The characters that end a word of a line read where it lies: the blanks
// and the line feed after its last character.
constexpr std::array<bool, 256> wordEnds = [] {
    std::array<bool, 256> out = blanks;
    out[static_cast<unsigned char>('\n')] = true;
    return out;
}();

/// The words of one line: the first few kept, all of them counted. A line
/// that lies whole in the input's block is read where it lies; one that runs
/// over the end of a block is copied into storage kept from line to line, so
/// reading a line allocates nothing once the longest words have been seen.
class LineWords {
  public:
    std::size_t count = 0;
    std::size_t bytes = 0;  // of the whole line, its line end included
    bool cut = false;       // a kept word was longer than maximumWordLength

    /// Ready for the next line.
    void clear() {
        chars_.clear();
        kept_ = 0;
        count = 0;
        bytes = 0;
        cut = false;
        inWord_ = false;
        inPlace_ = false;
    }

    /// A whole line read where it lies, `last` at its line feed: the kept
    /// words are views of it, valid as long as its text. (The line feed ends
    /// the last word and no blank, so neither scan looks past it.)
    void addWhole(const char* first, const char* last) {
        inPlace_ = true;
        for (const char* p = first;;) {
            while (isBlank(*p)) ++p;
            if (p == last) return;
            const char* q = p;
            while (!wordEnds[static_cast<unsigned char>(*q)]) ++q;
            const auto length = static_cast<std::size_t>(q - p);
            if (++count <= keptWords) {
                // A kept word holds at most maximumWordLength characters;
                // a longer one is cut, and the request refused.
                if (length > maximumWordLength) cut = true;
                words_[kept_++] = std::string_view(p, std::min(length, maximumWordLength));
            }
            p = q;
        }
    }

    /// A piece of the line, its line end excluded: a line may come in
    /// several pieces, a word running on from one to the next.
    void add(const char* first, const char* last) {
        const char* p = first;
        while (p != last) {
            if (!inWord_) {
                while (p != last && isBlank(*p)) ++p;
                if (p == last) return;
                inWord_ = true;
                if (++count <= keptWords) starts_[kept_++] = chars_.size();
            }
            const char* q = p;
            while (q != last && !isBlank(*q)) ++q;
            if (count <= keptWords) {
                // A kept word holds at most maximumWordLength characters;
                // a longer one is cut, and the request refused.
                const std::size_t room = maximumWordLength - (chars_.size() - starts_[kept_ - 1]);
                const auto length = static_cast<std::size_t>(q - p);
                if (length > room) cut = true;
                chars_.append(p, std::min(length, room));
            }
            p = q;
            if (p != last) inWord_ = false;
        }
    }

    /// The kept words, as views of the storage (valid until the next add or
    /// clear).
    std::span<const std::string_view> words() {
        if (inPlace_) return {words_.data(), kept_};
        for (std::size_t i = 0; i < kept_; ++i) {
            const std::size_t end = i + 1 < kept_ ? starts_[i + 1] : chars_.size();
            words_[i] = std::string_view(chars_).substr(starts_[i], end - starts_[i]);
        }
        return {words_.data(), kept_};
    }

  private:
    std::string chars_;  // the kept words end to end
    std::array<std::size_t, keptWords> starts_{};
    std::array<std::string_view, keptWords> words_{};
    std::size_t kept_ = 0;
    bool inWord_ = false;
    bool inPlace_ = false;  // the words are views of the line where it lies
};

ErrorAnswer failure(std::string message) {
    return {std::move(message)};
}

std::string plural(std::size_t n, std::string_view word) {
    return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

Answer correlationRequest(const CorrelationInfo& correlation,
                          std::span<const std::string_view> arguments, std::size_t argumentCount) {
    const auto arity = static_cast<std::size_t>(correlation.arity());
    if (argumentCount != arity) {
        return failure(std::string(correlation.name) + " takes " + plural(arity, "argument") +
                       ", got " + std::to_string(argumentCount));
    }
    CorrelationAnswer answer;
    answer.correlation = &correlation;
    for (std::size_t i = 0; i < arity; ++i) {
        const NumberReading result = readReal(arguments[i], answer.args[i]);
        if (result != NumberReading::Ok) {
            const std::string what =
                "argument " + std::to_string(i + 1) + " of " + std::string(correlation.name);
            return failure(readingProblem(result, what, arguments[i]));
        }
    }
    // The warning line is blank before every request.
    answer.value = arity == 1 ? correlation.one(answer.args[0], answer.messages)
                              : correlation.two(answer.args[0], answer.args[1], answer.messages);
    return answer;
}

// The range warnings without the blanks they are written with.
std::vector<std::string_view> strippedAll(std::vector<std::string_view> warnings) {
    for (std::string_view& warning : warnings) warning = withoutBlanks(warning);
    return warnings;
}

// A state answer made where the reply holds it: the record is written once,
// never copied on the way out.
StateAnswer& stateReply(std::optional<Answer>& reply) {
    return std::get<StateAnswer>(reply.emplace(std::in_place_type<StateAnswer>));
}

// A positional request: the same calculation, written without the method.
std::optional<Answer> solved(const StateEntry& entry) {
    std::optional<Answer> reply;
    StateAnswer& answer = stateReply(reply);
    EntryResult result = solveEntryResult(entry, SolveOptions{}, answer.record, answer.messages);
    answer.limited = limitedInputs(entry);
    answer.warnings = strippedAll(std::move(result.warnings));
    return reply;
}

// A keyword request: the answer says which method ran and what it found.
std::optional<Answer> solved(const StateEntry& entry, const SolveOptions& options) {
    std::optional<Answer> reply;
    StateAnswer& answer = stateReply(reply);
    EntryResult result = solveEntryResult(entry, options, answer.record, answer.messages);
    answer.inversion = result.outcome;
    answer.method = result.method;
    if (const PairInfo* pair = pairOfFlag(entry.flag)) answer.pair = pair->name;
    answer.limited = limitedInputs(entry);
    answer.warnings = strippedAll(std::move(result.warnings));
    return reply;
}

// A pair without a FLAG: always the bracketed search, and the answer names it.
std::optional<Answer> solvedPair(const PairEntry& pair, const SolveOptions& options) {
    std::optional<Answer> reply;
    StateAnswer& answer = stateReply(reply);
    answer.inversion = solvePair(pair, options.phase, options.side, answer.record, answer.messages);
    answer.method = InversionMethod::Bracketed;
    answer.pair = pair.pair->name;
    answer.limited = limitedInputs(pair);
    if (answer.inversion.outcome != Outcome::NoState) {
        answer.warnings = strippedAll(rangeWarnings(answer.record));
    }
    return reply;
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
std::optional<Answer> solvedInPart(const StateEntry& entry, const SolveOptions& options,
                                   const FieldSelection& selection) {
    std::optional<Answer> reply;
    StateAnswer& answer = stateReply(reply);
    PartialRequest partial;
    partial.fits = selection.fits();
    answer.inversion = solveEntry(entry, options, partial, answer.record, answer.messages);
    // Every keyword answer names its method and what it found.
    answer.method = options.method;
    if (const PairInfo* pair = pairOfFlag(entry.flag)) answer.pair = pair->name;
    answer.limited = limitedInputs(entry);
    answer.selection = selection;
    return reply;
}

std::string badFlag(std::int32_t flag) {
    return "FLAG must be 0 to 7, got " + std::to_string(flag);
}

// state P T VOLUME FLAG CHOICE VALUE RHO H TOLERANCE MAXITER
std::optional<Answer> positionalState(std::span<const std::string_view> arguments,
                                      std::size_t argumentCount) {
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
        if (result != NumberReading::Ok) {
            return failure(readingProblem(result, names[i], arguments[i]));
        }
    }
    // A FLAG outside 0 to 7 names no known pair: the solver would evaluate
    // nothing and leave a record of zeros.
    if (entry.flag < 0 || entry.flag > 7) return failure(badFlag(entry.flag));
    return solved(entry);
}

// state flag=N NAME=VALUE ...
std::optional<Answer> keywordState(std::span<const std::string_view> arguments,
                                   std::size_t argumentCount) {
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
    std::array<std::string_view, keptWords> words;
    std::size_t wordCount = 0;
    for (const std::string_view word : arguments) {
        if (!word.starts_with(fieldsKeyword) || word.size() == fieldsKeyword.size() ||
            word[fieldsKeyword.size()] != '=') {
            words[wordCount++] = word;
            continue;
        }
        if (selection) return failure("keyword fields given twice");
        const std::string_view text = word.substr(fieldsKeyword.size() + 1);
        if (text.empty()) return failure("state: fields= needs a value");
        std::string error;
        selection = selectionOf(text, error);
        if (!selection) return failure("state: " + error);
    }
    std::string error;
    const std::optional<KeywordRequest> request =
        readKeywordRequest(std::span<const std::string_view>(words.data(), wordCount), error);
    if (!request) return failure(error);
    const SolveOptions options = request->options.value_or(SolveOptions{});
    if (request->pair) {
        if (selection) return failure("state: fields= is not taken by a pair without a flag");
        return solvedPair(*request->pair, options);
    }
    if (selection) return solvedInPart(request->entry, options, *selection);
    return solved(request->entry, options);
}

std::optional<Answer> stateRequest(std::span<const std::string_view> arguments,
                                   std::size_t argumentCount) {
    // The words are short (most numbers a digit or a few): looked through
    // as they are rather than by a search call each.
    const bool keywords = std::any_of(arguments.begin(), arguments.end(), [](std::string_view w) {
        return std::find(w.begin(), w.end(), '=') != w.end();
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

/// How many characters a stream buffer holds ready in its get area, which
/// sgetn copies without reading (a derived class may name the protected
/// members of any stream buffer through pointers to them).
struct GetArea : std::streambuf {
    static std::streamsize held(const std::streambuf& source) {
        constexpr auto next = &GetArea::gptr;
        constexpr auto end = &GetArea::egptr;
        return (source.*end)() - (source.*next)();
    }
};

/// An input read ahead in blocks: what the stream holds ready (in_avail) is
/// taken at once, and the words of a line are found in memory rather than a
/// character at a time through the stream. Nothing is taken that the stream
/// would wait for, and `out` is flushed before every read that may wait: a
/// client that sends a request and waits for its answer gets it, whatever
/// blank or comment lines came after it. An end of the input or a failed read
/// met in a block is kept until the characters before it are used, so that
/// every line before it is answered first, as if read one by one.
class InputBlocks {
  public:
    explicit InputBlocks(std::streambuf& source)
        : source_(source), storage_(std::make_unique<char[]>(blockSize)) {}

    const char* begin() const { return storage_.get() + used_; }
    const char* end() const { return storage_.get() + size_; }
    bool empty() const { return used_ == size_; }
    void consume(std::size_t n) { used_ += n; }

    /// The next block, when this one is used up. Returns false at the end of
    /// the input.
    bool fill(std::ostream& out) {
        used_ = size_ = 0;
        if (ended_) {
            ended_ = false;
            return false;
        }
#if defined(__cpp_exceptions)
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
#endif
        if (source_.in_avail() <= 0) out.flush();
        const int first = source_.sbumpc();
        if (first == std::char_traits<char>::eof()) return false;
        storage_[size_++] = static_cast<char>(first);
        // Only what is ready. What the stream's buffer holds is copied at
        // once (no read can fail there); the rest that in_avail promises
        // goes character by character through sbumpc, so that a read that
        // fails leaves the characters before it in the block.
        std::streamsize ready = source_.in_avail();
        // (in_avail is the get area's length whenever that holds anything,
        // and may be -1 when it holds nothing.)
        const std::streamsize held =
            ready > 0 ? std::min({ready, GetArea::held(source_),
                                  static_cast<std::streamsize>(blockSize - size_)})
                      : 0;
        if (held > 0) {
            size_ += static_cast<std::size_t>(source_.sgetn(storage_.get() + size_, held));
            ready -= held;
        }
#if defined(__cpp_exceptions)
        try {
#endif
            for (; ready > 0 && size_ < blockSize; --ready) {
                const int c = source_.sbumpc();
                if (c == std::char_traits<char>::eof()) {
                    ended_ = true;
                    break;
                }
                storage_[size_++] = static_cast<char>(c);
            }
#if defined(__cpp_exceptions)
        } catch (...) {
            failure_ = std::current_exception();
        }
#endif
        return true;
    }

  private:
    static constexpr std::size_t blockSize = std::size_t{1} << 16;
    std::streambuf& source_;
    std::unique_ptr<char[]> storage_;
    std::size_t used_ = 0;
    std::size_t size_ = 0;
    bool ended_ = false;  // the end of the input follows the block
#if defined(__cpp_exceptions)
    std::exception_ptr failure_;  // a failed read follows the block
#endif
};

/// Reads the words of one line (up to its line feed). Returns false at the
/// end of the input when nothing was read.
bool readWords(InputBlocks& in, LineWords& line, std::ostream& out) {
    line.clear();
    bool any = false;
    for (;;) {
        if (in.empty() && !in.fill(out)) return any;
        const bool firstPiece = !any;
        any = true;
        const char* const first = in.begin();
        const auto* const lineEnd = static_cast<const char*>(
            std::memchr(first, '\n', static_cast<std::size_t>(in.end() - first)));
        const char* const stop = lineEnd != nullptr ? lineEnd : in.end();
        if (lineEnd != nullptr && firstPiece) {
            line.addWhole(first, stop);
        } else {
            line.add(first, stop);
        }
        const auto taken = static_cast<std::size_t>(stop - first) + (lineEnd != nullptr ? 1 : 0);
        line.bytes += taken;
        in.consume(taken);
        if (lineEnd != nullptr) return true;
    }
}

std::optional<Answer> evaluateWords(LineWords& line) {
    const std::span<const std::string_view> words = line.words();
    if (line.count == 0 || words.front().front() == '#') return std::nullopt;
    if (line.cut) {
        return failure("a word longer than " + std::to_string(maximumWordLength) + " characters");
    }
    const std::string_view name = words.front();
    const std::span<const std::string_view> arguments = words.subspan(1);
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
    line.add(text.data(), text.data() + text.size());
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
    std::optional<InputBlocks> blocks;
    if (source != nullptr) blocks.emplace(*source);
    for (;;) {
        bool more = false;
#if !defined(__cpp_exceptions)
        // Built without exceptions (the WebAssembly module, whose input is a
        // text in memory): nothing can fail to be read.
        errno = 0;
        more = blocks && readWords(*blocks, line, out);
        if (!out) return writeFailed(err, errno), -1;
        static_cast<void>(readFailed);
#else
        try {
            errno = 0;
            more = blocks && readWords(*blocks, line, out);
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
