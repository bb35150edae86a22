// The C interface: the keyword rules, the entry point and the field and
// correlation tables of the library behind plain C calls. Nothing here keeps
// state between calls; every result goes to the caller's objects.
#include "h2oprops/capi.h"

#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "h2oprops/correlations/catalogue.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/fields.h"
#include "h2oprops/solver/keyword_text.h"
#include "h2oprops/solver/keywords.h"

namespace h2oprops {
namespace {

// "H2O" and the number of the private layout below; a later layout takes the
// next number and keeps reading states of this one.
constexpr std::uint32_t layoutMark = 0x48324f01;

// What a filled h2o_state holds: the calculation as the batch front end
// keeps it (the record, its warning line, the entry for the names the ranges
// moved, the method and what it found), or a refusal and its reason.
struct StateData {
    StateRecord record;
    MessageLine messages;
    StateEntry entry;
    InversionMethod method = InversionMethod::Newton;
    InversionOutcome inversion;
    PairEntry pair;             // a pair without a FLAG: its entry (pair.pair is null otherwise)
    std::string_view pairName;  // the known pair, as the pair table names it
    std::int32_t refused = 0;
    std::array<char, 512> reason{};  // terminated
};
static_assert(std::is_trivially_copyable_v<StateData>);
static_assert(sizeof(StateData) <= sizeof(h2o_state::data), "h2o_state has no room left");
static_assert(sizeof(h2o_state) == H2O_STATE_BYTES);

// Text into a caller's buffer, cut to fit and terminated. A buffer of size 0
// takes nothing and asks for nothing; returns whether the whole text fit.
bool copyText(std::string_view text, char* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) return true;
    const std::size_t n = text.size() < size ? text.size() : size - 1;
    if (n > 0) std::memcpy(buffer, text.data(), n);  // an empty view may hold no pointer
    buffer[n] = '\0';
    return n == text.size();
}

int store(const StateData& data, int status, h2o_state* state) {
    std::memset(state, 0, sizeof *state);
    state->size = H2O_STATE_BYTES;
    state->layout = layoutMark;
    state->status = status;
    std::memcpy(state->data, &data, sizeof data);
    return status;
}

bool load(const h2o_state* state, StateData& data) {
    if (state->size != H2O_STATE_BYTES || state->layout != layoutMark) return false;
    std::memcpy(&data, state->data, sizeof data);
    return true;
}

int refuse(std::string_view reason, h2o_state* state, int status = H2O_EREFUSED) {
    StateData data;
    data.refused = 1;
    copyText(reason, data.reason.data(), data.reason.size());
    return store(data, status, state);
}

int calculate(const StateEntry& entry, const SolveOptions& options, h2o_state* state) {
    StateData data;
    data.entry = entry;
    data.method = options.method;
    // The Newton form is exactly the calculation of a request without a method.
    data.inversion = solveEntry(entry, options, data.record, data.messages);
    if (const PairInfo* pair = pairOfFlag(entry.flag)) data.pairName = pair->name;
    return store(data, data.inversion.outcome == Outcome::Found ? H2O_OK : H2O_ENOTFOUND, state);
}

// A pair without a FLAG ((P, s), (h, s), (rho, e), ...): the bracketed search.
int calculatePair(const PairEntry& pair, const SolveOptions& options, h2o_state* state) {
    StateData data;
    data.pair = pair;
    data.pairName = pair.pair->name;
    data.method = InversionMethod::Bracketed;
    data.inversion = solvePair(pair, options.phase, options.side, data.record, data.messages);
    return store(data, data.inversion.outcome == Outcome::Found ? H2O_OK : H2O_ENOTFOUND, state);
}

// The words of a request: what the batch front end reads from one line.
std::vector<std::string> requestWords(std::string_view text) {
    std::vector<std::string> words;
    bool inWord = false;
    for (const char c : text) {
        if (isRequestBlank(c) || c == '\n') {
            inWord = false;
            continue;
        }
        if (!inWord) words.emplace_back();
        inWord = true;
        words.back() += c;
    }
    return words;
}

// The method, phase and side codes as the words method=, phase= and side= of
// a request (an empty word for H2O_NEWTON, H2O_PHASE_ANY, H2O_SIDE_ANY), or
// false with `error` naming the code.
struct CodeWords {
    std::string_view method;
    std::string_view phase;
    std::string_view side;
};

bool wordsOf(int method, int phase, int side, CodeWords& words, std::string& error) {
    words = {};
    if (method == H2O_BRACKETED) {
        words.method = methodName(InversionMethod::Bracketed);
    } else if (method != H2O_NEWTON) {
        error = "method must be H2O_NEWTON (0) or H2O_BRACKETED (1), got " + std::to_string(method);
        return false;
    }
    if (phase >= H2O_PHASE_LIQUID && phase <= H2O_PHASE_VAPOUR) {
        words.phase = phaseName(static_cast<Phase>(phase));
    } else if (phase != H2O_PHASE_ANY) {
        error =
            "phase must be H2O_PHASE_ANY (0), H2O_PHASE_LIQUID (1), H2O_PHASE_MIXTURE (2) or "
            "H2O_PHASE_VAPOUR (3), got " +
            std::to_string(phase);
        return false;
    }
    static_assert(H2O_SIDE_BELOW == static_cast<int>(JumpSide::Below) &&
                  H2O_SIDE_ABOVE == static_cast<int>(JumpSide::Above));
    if (side == H2O_SIDE_BELOW || side == H2O_SIDE_ABOVE) {
        words.side = sideName(static_cast<JumpSide>(side));
    } else if (side != H2O_SIDE_ANY) {
        error = "side must be H2O_SIDE_ANY (0), H2O_SIDE_BELOW (1) or H2O_SIDE_ABOVE (2), got " +
                std::to_string(side);
        return false;
    }
    return true;
}

// The options of FLAG 0 to 7 from the codes, by the keyword rules.
std::optional<SolveOptions> optionsOf(std::int32_t flag, int method, int phase, int side,
                                      std::string& error) {
    CodeWords words;
    if (!wordsOf(method, phase, side, words, error)) return std::nullopt;
    std::optional<SolveOptions> options = optionsFromWords(flag, words.method, words.phase, error);
    if (options && !words.side.empty()) options = withSideWord(*options, words.side, error);
    return options;
}

// The pairs of H2O_PAIR_PT to H2O_PAIR_TH, by FLAG: the keyword of each value.
constexpr std::array<std::array<std::string_view, 2>, 8> flagPairNames{{
    {"P", "T"},
    {"P", "x"},
    {"T", "x"},
    {"rho", "h"},
    {"rho", "P"},
    {"rho", "T"},
    {"P", "h"},
    {"T", "h"},
}};

// Each is a name of the keyword table. (Names are compared, not the address
// findKeyword gives, which a sanitizer build does not take as a constant.)
constexpr bool pairsAreKeywords() {
    for (const auto& pair : flagPairNames) {
        for (const std::string_view name : pair) {
            bool known = false;
            for (const KeywordInfo& info : keywordTable) known = known || info.name == name;
            if (!known) return false;
        }
    }
    return true;
}
static_assert(pairsAreKeywords());

// The pairs without a FLAG: H2O_PAIR_PS on, the rows of the pair table that
// no FLAG takes, in its order; the values of a typed entry in the row's order.
constexpr int firstSearchedPair = H2O_PAIR_PS;

constexpr std::size_t searchedPairCount() {
    std::size_t n = 0;
    for (const PairInfo& pair : knownPairs) n += pair.flag < 0 ? 1 : 0;
    return n;
}

constexpr const PairInfo& searchedPair(int code) {
    int i = firstSearchedPair;
    for (const PairInfo& pair : knownPairs) {
        if (pair.flag < 0 && i++ == code) return pair;
    }
    return knownPairs[0];
}

constexpr int pairCodeCount = firstSearchedPair + static_cast<int>(searchedPairCount());

// The header's codes and their values, row by row: a pair added to the table
// needs its code (and its typed entry) in the header before this compiles.
constexpr bool codesAreTheTable() {
    using Q = Quantity;
    struct Code {
        int code;
        Q first, second;
    };
    constexpr Code codes[] = {
        {H2O_PAIR_PS, Q::Pressure, Q::Entropy}, {H2O_PAIR_TS, Q::Temperature, Q::Entropy},
        {H2O_PAIR_PE, Q::Pressure, Q::Energy},  {H2O_PAIR_TE, Q::Temperature, Q::Energy},
        {H2O_PAIR_HS, Q::Enthalpy, Q::Entropy}, {H2O_PAIR_RHOE, Q::Density, Q::Energy},
    };
    if (std::size(codes) != searchedPairCount()) return false;
    for (const Code& c : codes) {
        const PairInfo& pair = searchedPair(c.code);
        if (pair.flag >= 0 || pair.first != c.first || pair.second != c.second) return false;
    }
    return H2O_PAIR_TH + 1 == firstSearchedPair;
}
static_assert(codesAreTheTable(), "the H2O_PAIR_ codes differ from the pair table");

// A typed entry of a pair without a FLAG: its values as keywords, read by the
// keyword rules of a request without flag=.
int searchedState(int code, double a, double b, int phase, int side, h2o_state* state) {
    const PairInfo& pair = searchedPair(code);
    const std::array<NamedInput, 2> inputs{
        {{std::string(quantityKeyword(pair.first)), static_cast<float>(a)},
         {std::string(quantityKeyword(pair.second)), static_cast<float>(b)}}};
    std::string error;
    std::int32_t flag = -1;
    const std::optional<PairEntry> entry = pairFromInputs(inputs, flag, error);
    if (!entry) return refuse(error, state);
    CodeWords words;
    if (!wordsOf(H2O_NEWTON, phase, side, words, error)) return refuse(error, state);
    const std::optional<SolveOptions> options =
        pairOptionsFromWords(pair, {}, words.phase, words.side, error);
    if (!options) return refuse(error, state);
    return calculatePair(*entry, *options, state);
}

// A typed entry: the pair as keywords, read by the keyword rules.
int typedState(int pair, double a, double b, int method, int phase, int side, h2o_state* state) {
    if (state == nullptr) return H2O_ENULL;
    if (pair >= firstSearchedPair) return searchedState(pair, a, b, phase, side, state);
    const std::int32_t flag = pair;  // a pair's code is the FLAG that calculates it
    const auto& names = flagPairNames[static_cast<std::size_t>(pair)];
    const std::array<NamedInput, 2> inputs{{{std::string(names[0]), static_cast<float>(a)},
                                            {std::string(names[1]), static_cast<float>(b)}}};
    std::string error;
    const std::optional<StateEntry> entry = entryFromInputs(flag, inputs, error);
    if (!entry) return refuse(error, state);
    const std::optional<SolveOptions> options = optionsOf(flag, method, phase, side, error);
    if (!options) return refuse(error, state);
    return calculate(*entry, *options, state);
}

// Where a field's value lives.
enum class Source { Scalar, Properties, Derivatives, Transport, MessageLine, Inversion, Warnings };

struct FieldRef {
    const FieldInfo* info = nullptr;
    Source source = Source::Scalar;
    std::size_t index = 0;  // in its group
};

// Every field in the order of the `fields` request, then the inversion's.
template <class Visit>
void forEachField(Visit&& visit) {
    std::size_t i = 0;
    for (const FieldInfo& f : stateFields()) visit(FieldRef{&f, Source::Scalar, i++});
    i = 0;
    for (const auto& f : propertyFields()) visit(FieldRef{&f.info, Source::Properties, i++});
    i = 0;
    for (const auto& f : derivativeFields()) visit(FieldRef{&f.info, Source::Derivatives, i++});
    i = 0;
    for (const auto& f : transportFields()) visit(FieldRef{&f.info, Source::Transport, i++});
    visit(FieldRef{&messageLineField(), Source::MessageLine, 0});
    i = 0;
    for (const FieldInfo& f : inversionFields()) visit(FieldRef{&f, Source::Inversion, i++});
    visit(FieldRef{&warningsField(), Source::Warnings, 0});
}

std::optional<FieldRef> findField(std::string_view name) {
    std::optional<FieldRef> found;
    forEachField([&](const FieldRef& ref) {
        if (!found && ref.info->name == name) found = ref;
    });
    return found;
}

bool isNumber(const FieldInfo& info) {
    return info.kind == FieldKind::Real || info.kind == FieldKind::Integer ||
           info.kind == FieldKind::Boolean;
}

std::optional<double> numberOf(const StateData& d, const FieldRef& ref) {
    const std::string_view name = ref.info->name;
    const StateRecord& r = d.record;
    switch (ref.source) {
        case Source::Scalar:
            if (name == "pressure") return r.pressure;
            if (name == "temperature") return r.temperature;
            if (name == "flag") return r.flag;
            if (name == "choice") return r.choice;
            if (name == "choiceValue") return r.choiceValue;
            if (name == "tolerance") return r.tolerance;
            if (name == "iterations") return r.iterations;
            if (name == "converged") return converged(r) ? 1 : 0;
            return std::nullopt;
        case Source::Properties:
            return r.properties.*propertyFields()[ref.index].member;
        case Source::Derivatives:
            return r.derivatives.*derivativeFields()[ref.index].member;
        case Source::Transport:
            return r.transport.*transportFields()[ref.index].member;
        case Source::Inversion:
            if (name == "severalInPhase") return d.inversion.severalInPhase ? 1 : 0;
            return std::nullopt;
        case Source::MessageLine:
        case Source::Warnings:
            break;
    }
    return std::nullopt;
}

std::string joined(const std::vector<std::string_view>& names) {
    std::string out;
    for (const std::string_view name : names) {
        if (!out.empty()) out += ' ';
        out += name;
    }
    return out;
}

std::optional<std::string> textOf(const StateData& d, const FieldRef& ref) {
    const std::string_view name = ref.info->name;
    switch (ref.source) {
        case Source::Scalar:
            if (name == "region") return std::string(regionName(d.record.region));
            if (name == "solverMessage")
                return std::string(withoutBlanks(d.record.solverMessage.view()));
            if (name == "limited") {
                return joined(d.pair.pair != nullptr ? limitedInputs(d.pair)
                                                     : limitedInputs(d.entry));
            }
            return std::nullopt;
        case Source::MessageLine:
            return std::string(withoutBlanks(d.messages.view()));
        case Source::Warnings: {
            // The range warnings of the fits at the answer's own P and T,
            // separated by "; " (each holds blanks of its own); a record
            // without a state has none.
            if (d.inversion.outcome == Outcome::NoState) return std::string();
            std::string out;
            for (const std::string_view warning : rangeWarnings(d.record)) {
                if (!out.empty()) out += "; ";
                out += withoutBlanks(warning);
            }
            return out;
        }
        case Source::Inversion: {
            const InversionOutcome& o = d.inversion;
            if (name == "method") return std::string(methodName(d.method));
            if (name == "pair") return std::string(d.pairName);
            if (name == "outcome") return std::string(outcomeName(o.outcome));
            if (name == "limit") return std::string(limitName(o.limit));
            if (name == "others") {
                std::vector<std::string_view> others;
                if (o.others.liquid) others.push_back(phaseName(Phase::Liquid));
                if (o.others.mixture) others.push_back(phaseName(Phase::Mixture));
                if (o.others.vapour) others.push_back(phaseName(Phase::Vapour));
                return joined(others);
            }
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// A field of a filled state, found and checked: H2O_OK with `ref` and `data` set.
int fieldOf(const h2o_state* state, const char* name, StateData& data, FieldRef& ref) {
    if (state == nullptr || name == nullptr) return H2O_ENULL;
    if (!load(state, data)) return H2O_ESTATE;
    const std::optional<FieldRef> found = findField(name);
    if (!found) return H2O_ENAME;
    if (data.refused != 0) return H2O_EREFUSED;
    ref = *found;
    return H2O_OK;
}

float asFloat(double value) {
    return static_cast<float>(value);
}

}  // namespace
}  // namespace h2oprops

using namespace h2oprops;

extern "C" {

const char* h2o_version(void) {
    return H2O_VERSION_STRING;
}

int h2o_version_number(void) {
    return H2O_VERSION_NUMBER;
}

int h2o_state_request(const char* request, h2o_state* state, char* message, size_t message_size) {
    copyText({}, message, message_size);
    if (state == nullptr) return H2O_ENULL;
    if (request == nullptr) {
        return refuse("the request is NULL", state, H2O_ENULL);
    }
    const std::vector<std::string> words = requestWords(request);
    std::string error;
    const std::optional<KeywordRequest> read = readKeywordRequest(words, error);
    if (!read) {
        copyText(error, message, message_size);
        return refuse(error, state);
    }
    const SolveOptions options = read->options.value_or(SolveOptions{});
    const int status = read->pair ? calculatePair(*read->pair, options, state)
                                  : calculate(read->entry, options, state);
    StateData data;
    load(state, data);
    if (!copyText(withoutBlanks(data.messages.view()), message, message_size) && status == H2O_OK) {
        return H2O_ETRUNCATED;
    }
    return status;
}

int h2o_state_entry(const h2o_entry* entry, int method, int phase, h2o_state* state) {
    if (state == nullptr) return H2O_ENULL;
    if (entry == nullptr) {
        return refuse("the entry is NULL", state, H2O_ENULL);
    }
    // The ten values of the dialogue, named as h2oprops-eval names them.
    StateEntry e;
    const std::initializer_list<std::pair<const char*, std::pair<double, float*>>> reals{
        {"P", {entry->pressure, &e.pressure}},
        {"T", {entry->temperature, &e.temperature}},
        {"VOLUME", {entry->volume, &e.volume}},
        {"VALUE", {entry->choice_value, &e.choiceValue}},
        {"RHO", {entry->rho, &e.rho}},
        {"H", {entry->h, &e.h}},
        {"TOLERANCE", {entry->tolerance, &e.tolerance}},
    };
    for (const auto& [name, value] : reals) {
        *value.second = asFloat(value.first);
        if (!std::isfinite(value.first)) {
            return refuse(std::string(name) + " is not a finite number", state);
        }
        if (!std::isfinite(*value.second)) {
            return refuse(std::string(name) + " is out of range of a float", state);
        }
    }
    e.flag = entry->flag;
    e.choice = entry->choice;
    e.maxIterations = entry->max_iterations;
    std::string error;
    // A FLAG outside 0 to 7 names no pair: refused as the keyword rules refuse it.
    if (e.flag < 0 || e.flag > 7) {
        entryFromInputs(e.flag, {}, error);
        return refuse(error, state);
    }
    const std::optional<SolveOptions> options =
        optionsOf(e.flag, method, phase, H2O_SIDE_ANY, error);
    if (!options) return refuse(error, state);
    return calculate(e, *options, state);
}

int h2o_state_pt(double p, double t, h2o_state* state) {
    return typedState(H2O_PAIR_PT, p, t, H2O_NEWTON, H2O_PHASE_ANY, H2O_SIDE_ANY, state);
}

int h2o_state_px(double p, double x, h2o_state* state) {
    return typedState(H2O_PAIR_PX, p, x, H2O_NEWTON, H2O_PHASE_ANY, H2O_SIDE_ANY, state);
}

int h2o_state_tx(double t, double x, h2o_state* state) {
    return typedState(H2O_PAIR_TX, t, x, H2O_NEWTON, H2O_PHASE_ANY, H2O_SIDE_ANY, state);
}

int h2o_state_rhoh(double rho, double h, int method, int phase, h2o_state* state) {
    return typedState(H2O_PAIR_RHOH, rho, h, method, phase, H2O_SIDE_ANY, state);
}

int h2o_state_rhop(double rho, double p, int method, int phase, h2o_state* state) {
    return typedState(H2O_PAIR_RHOP, rho, p, method, phase, H2O_SIDE_ANY, state);
}

int h2o_state_rhot(double rho, double t, int method, int phase, h2o_state* state) {
    return typedState(H2O_PAIR_RHOT, rho, t, method, phase, H2O_SIDE_ANY, state);
}

int h2o_state_ph(double p, double h, int method, int phase, h2o_state* state) {
    return typedState(H2O_PAIR_PH, p, h, method, phase, H2O_SIDE_ANY, state);
}

int h2o_state_th(double t, double h, int method, int phase, h2o_state* state) {
    return typedState(H2O_PAIR_TH, t, h, method, phase, H2O_SIDE_ANY, state);
}

int h2o_state_ps(double p, double s, int phase, int side, h2o_state* state) {
    return typedState(H2O_PAIR_PS, p, s, H2O_NEWTON, phase, side, state);
}

int h2o_state_ts(double t, double s, int phase, int side, h2o_state* state) {
    return typedState(H2O_PAIR_TS, t, s, H2O_NEWTON, phase, side, state);
}

int h2o_state_pe(double p, double e, int phase, int side, h2o_state* state) {
    return typedState(H2O_PAIR_PE, p, e, H2O_NEWTON, phase, side, state);
}

int h2o_state_te(double t, double e, int phase, int side, h2o_state* state) {
    return typedState(H2O_PAIR_TE, t, e, H2O_NEWTON, phase, side, state);
}

int h2o_state_hs(double h, double s, int phase, int side, h2o_state* state) {
    return typedState(H2O_PAIR_HS, h, s, H2O_NEWTON, phase, side, state);
}

int h2o_state_rhoe(double rho, double e, int phase, int side, h2o_state* state) {
    return typedState(H2O_PAIR_RHOE, rho, e, H2O_NEWTON, phase, side, state);
}

int h2o_state_pairs_side(int pair, size_t n, const double* a, const double* b, int method,
                         int phase, int side, h2o_state* states, int* statuses) {
    if (pair < 0 || pair >= pairCodeCount) return H2O_EREFUSED;
    if (n == 0) return H2O_OK;
    if (a == nullptr || b == nullptr || states == nullptr) return H2O_ENULL;
    // The pairs of FLAG 0 to 2 have no inversion to choose, and those without
    // a FLAG no method.
    if (pair <= H2O_PAIR_TX) method = phase = side = 0;
    if (pair >= firstSearchedPair) method = H2O_NEWTON;
    for (std::size_t i = 0; i < n; ++i) {
        const int status = typedState(pair, a[i], b[i], method, phase, side, &states[i]);
        if (statuses != nullptr) statuses[i] = status;
    }
    return H2O_OK;
}

int h2o_state_pairs(int pair, size_t n, const double* a, const double* b, int method, int phase,
                    h2o_state* states, int* statuses) {
    return h2o_state_pairs_side(pair, n, a, b, method, phase, H2O_SIDE_ANY, states, statuses);
}

int h2o_state_message(const h2o_state* state, char* message, size_t message_size) {
    if (state == nullptr || message == nullptr || message_size == 0) return H2O_ENULL;
    StateData data;
    if (!load(state, data)) {
        copyText({}, message, message_size);
        return H2O_ESTATE;
    }
    const std::string_view text = data.refused != 0 ? std::string_view(data.reason.data())
                                                    : withoutBlanks(data.messages.view());
    return copyText(text, message, message_size) ? H2O_OK : H2O_ETRUNCATED;
}

int h2o_field(const h2o_state* state, const char* name, double* value) {
    if (value == nullptr) return H2O_ENULL;
    StateData data;
    FieldRef ref;
    if (const int status = fieldOf(state, name, data, ref); status != H2O_OK) return status;
    if (!isNumber(*ref.info)) return H2O_ENOTNUMBER;
    const std::optional<double> number = numberOf(data, ref);
    if (!number) return H2O_ENAME;
    *value = *number;
    return H2O_OK;
}

int h2o_field_text(const h2o_state* state, const char* name, char* text, size_t text_size) {
    if (text == nullptr || text_size == 0) return H2O_ENULL;
    copyText({}, text, text_size);
    StateData data;
    FieldRef ref;
    if (const int status = fieldOf(state, name, data, ref); status != H2O_OK) return status;
    if (isNumber(*ref.info)) return H2O_ENOTTEXT;
    const std::optional<std::string> value = textOf(data, ref);
    if (!value) return H2O_ENAME;
    return copyText(*value, text, text_size) ? H2O_OK : H2O_ETRUNCATED;
}

int h2o_field_name(size_t index, char* name, size_t name_size, int* is_number) {
    if (name == nullptr || name_size == 0) return H2O_ENULL;
    copyText({}, name, name_size);
    std::size_t i = 0;
    std::optional<FieldRef> found;
    forEachField([&](const FieldRef& ref) {
        if (i++ == index) found = ref;
    });
    if (!found) return H2O_ENAME;
    if (is_number != nullptr) *is_number = isNumber(*found->info) ? 1 : 0;
    return copyText(found->info->name, name, name_size) ? H2O_OK : H2O_ETRUNCATED;
}

int h2o_correlation(const char* name, double a, double b, double* value, char* warning,
                    size_t warning_size) {
    copyText({}, warning, warning_size);
    if (name == nullptr || value == nullptr) return H2O_ENULL;
    const CorrelationInfo* correlation = findCorrelation(name);
    if (correlation == nullptr) return H2O_ENAME;
    MessageLine messages;
    const float result = correlation->arity() == 1
                             ? correlation->one(asFloat(a), messages)
                             : correlation->two(asFloat(a), asFloat(b), messages);
    *value = result;
    return copyText(messages.trimmed(), warning, warning_size) ? H2O_OK : H2O_ETRUNCATED;
}

int h2o_correlation_array(const char* name, size_t n, const double* a, const double* b,
                          double* values, int* statuses) {
    if (name == nullptr) return H2O_ENULL;
    const CorrelationInfo* correlation = findCorrelation(name);
    if (correlation == nullptr) return H2O_ENAME;
    if (n == 0) return H2O_OK;
    const bool two = correlation->arity() == 2;
    if (a == nullptr || values == nullptr || (two && b == nullptr)) return H2O_ENULL;
    for (std::size_t i = 0; i < n; ++i) {
        MessageLine messages;
        values[i] = two ? correlation->two(asFloat(a[i]), asFloat(b[i]), messages)
                        : correlation->one(asFloat(a[i]), messages);
        if (statuses != nullptr) statuses[i] = messages.isBlank() ? H2O_OK : H2O_EWARNED;
    }
    return H2O_OK;
}

double h2o_correlation_value(const char* name, double a, double b) {
    double value = std::numeric_limits<double>::quiet_NaN();
    h2o_correlation(name, a, b, &value, nullptr, 0);
    return value;
}

int h2o_correlation_arity(const char* name, int* arity) {
    if (name == nullptr || arity == nullptr) return H2O_ENULL;
    const CorrelationInfo* correlation = findCorrelation(name);
    if (correlation == nullptr) return H2O_ENAME;
    *arity = correlation->arity();
    return H2O_OK;
}

int h2o_correlation_name(size_t index, char* name, size_t name_size, int* arity) {
    if (name == nullptr || name_size == 0) return H2O_ENULL;
    copyText({}, name, name_size);
    const std::span<const CorrelationInfo> table = correlationTable();
    if (index >= table.size()) return H2O_ENAME;
    if (arity != nullptr) *arity = table[index].arity();
    return copyText(table[index].name, name, name_size) ? H2O_OK : H2O_ETRUNCATED;
}

}  // extern "C"
