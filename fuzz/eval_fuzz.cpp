// h2oprops-eval on arbitrary request lines: every line of its output is one
// valid JSON object, one for each request line, and the status says whether
// any request was refused.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/eval/batch.h"
#include "app/json_reader.h"
#include "fuzz_support.h"

using h2oprops::fuzz::require;

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// A state request may ask for up to 2^31 iterations, hours of work that the
// program does as asked (the sweep test shows each maximum is kept). Here
// every maximum a line can give is at most 50, so that each input, a corpus
// entry as much as a new one, costs milliseconds: the tenth number of a
// positional state and the value of every maxiter= word, whatever the rest
// of the line. A maximum written with more than two characters becomes 50.
// (script/fuzz keeps inputs with such maxima out of the corpus it reuses.)
std::string withBoundedIterations(std::string_view input) {
    constexpr std::string_view keyword = "maxiter=";
    std::string result;
    for (std::size_t start = 0; start <= input.size();) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(start, end - start);
        std::vector<std::string_view> words;
        for (std::size_t i = 0; i < line.size();) {
            while (i < line.size() && isBlank(line[i])) ++i;
            std::size_t j = i;
            while (j < line.size() && !isBlank(line[j])) ++j;
            if (j > i) words.push_back(line.substr(i, j - i));
            i = j;
        }
        const bool positional = words.size() == 11 && words[0] == "state";
        bool bounded = false;
        std::string rewritten;
        for (std::size_t k = 0; k < words.size(); ++k) {
            std::string_view word = words[k];
            if (positional && k == 10 && word.size() > 2) {
                word = "50";
                bounded = true;
            } else if (word.starts_with(keyword) && word.size() > keyword.size() + 2) {
                word = "maxiter=50";
                bounded = true;
            }
            if (k > 0) rewritten.push_back(' ');
            rewritten.append(word);
        }
        result.append(bounded ? std::string_view(rewritten) : line);
        if (end < input.size()) result.push_back('\n');
        start = end + 1;
    }
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input =
        withBoundedIterations(std::string_view(reinterpret_cast<const char*>(data), size));
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = h2oprops::batch::runBatch(in, out, err, h2oprops::batch::Format::Json);
    require(status == 0 || status == 1, "status 0 or 1");
    require(err.str().empty(), "a string stream never fails", err.str());

    const std::string output = out.str();
    require(output.empty() || output.back() == '\n', "the output ends with a line end");
    bool anyError = false;
    std::size_t lines = 0;
    long long lastLine = 0;
    for (std::size_t start = 0; start < output.size();) {
        const std::size_t end = output.find('\n', start);
        const std::string_view line(output.data() + start, end - start);
        const auto value = h2oprops::testing::JsonReader::parse(line);
        require(value.has_value() && value->kind == h2oprops::testing::JsonValue::Kind::Object,
                "every output line is one JSON object", line);
        anyError = anyError || value->find("error") != nullptr;
        // An answer names its request's line (a table row of fields or
        // correlations does not); lines only go forward.
        if (const auto* place = value->find("line")) {
            require(place->kind == h2oprops::testing::JsonValue::Kind::Number, "line is a number",
                    line);
            const long long number = std::stoll(place->text);
            require(number > lastLine, "every answer's line after the one before", line);
            lastLine = number;
        } else {
            require(value->find("unit") != nullptr, "only table rows have no line", line);
        }
        ++lines;
        start = end + 1;
    }
    // At most one answer per input line, but for the two requests that list
    // a table (every field, every correlation) one object per row.
    std::size_t inputLines = 1;
    for (const char c : input) inputLines += c == '\n';
    const bool tables = input.find("fields") != std::string::npos ||
                        input.find("correlations") != std::string::npos;
    require(tables || lines <= inputLines, "one answer at most for each line");
    require(anyError == (status == 1), "status 1 exactly when a request was refused");
    return 0;
}
