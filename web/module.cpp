// The exported interface of the WebAssembly module: a request line in, the
// batch front end's JSON answer out, and an array form of the state
// calculation for many states in one call. The page owns every buffer and
// passes its size; nothing here keeps anything between calls.
#include "web/module.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/eval/batch.h"
#include "h2oprops/solver/fields.h"
#include "h2oprops/solver/keywords.h"

namespace {

// The text, cut to fit `size` bytes with its terminating zero; the length of
// the whole text, so that a caller can tell a cut and ask again with room.
std::size_t copied(const std::string& text, char* out, std::size_t size) {
    if (out != nullptr && size > 0) {
        const std::size_t n = text.size() < size ? text.size() : size - 1;
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
    }
    return text.size();
}

// The names of the two known values of a FLAG, in the order an array call
// passes them; null for a FLAG without two knowns of its own (1 and 2 take one
// and a mixture value).
struct KnownPair {
    const char* first;
    const char* second;
};

constexpr KnownPair knownPairs[8] = {{"P", "T"},   {nullptr, nullptr}, {nullptr, nullptr},
                                     {"rho", "h"}, {"rho", "P"},       {"rho", "T"},
                                     {"h", "P"},   {"h", "T"}};

template <class Group>
float* copyGroup(const Group& group, std::span<const h2oprops::GroupField<Group>> fields,
                 float* out) {
    for (const auto& field : fields) *out++ = group.*field.member;
    return out;
}

}  // namespace

extern "C" {

std::size_t h2o_web_request(const char* line, char* out, std::size_t size) {
    const std::vector<std::string> requests{std::string(line != nullptr ? line : "")};
    std::ostringstream answer;
    std::ostringstream errors;  // JSON writes refusals on the answer itself
    h2oprops::batch::runRequests(requests, answer, errors, h2oprops::batch::Format::Json);
    return copied(answer.str(), out, size);
}

std::size_t h2o_web_state_values(void) {
    return h2oprops::propertyFields().size() + h2oprops::derivativeFields().size() +
           h2oprops::transportFields().size();
}

std::size_t h2o_web_states(std::int32_t flag, const float* first, const float* second,
                           std::size_t n, float* values, std::int32_t* regions) {
    if (flag < 0 || flag > 7 || knownPairs[flag].first == nullptr || first == nullptr ||
        second == nullptr || values == nullptr || regions == nullptr) {
        return 0;
    }
    const std::size_t width = h2o_web_state_values();
    std::size_t answered = 0;
    std::vector<h2oprops::NamedInput> inputs(2);
    inputs[0].name = knownPairs[flag].first;
    inputs[1].name = knownPairs[flag].second;
    std::string error;
    for (std::size_t i = 0; i < n; ++i) {
        inputs[0].value = first[i];
        inputs[1].value = second[i];
        float* row = values + i * width;
        const std::optional<h2oprops::StateEntry> entry =
            h2oprops::entryFromInputs(flag, inputs, error);
        if (!entry) {
            std::fill(row, row + width, 0.0f);
            regions[i] = h2o_web_refused;
            continue;
        }
        h2oprops::StateRecord record;
        h2oprops::MessageLine messages;
        h2oprops::solveEntry(*entry, record, messages);
        row = copyGroup(record.properties, h2oprops::propertyFields(), row);
        row = copyGroup(record.derivatives, h2oprops::derivativeFields(), row);
        copyGroup(record.transport, h2oprops::transportFields(), row);
        regions[i] = static_cast<std::int32_t>(record.region);
        ++answered;
    }
    return answered;
}

}  // extern "C"
