// One calculation, and many at once: state() and states(), with the keyword
// rules of the batch front end's state request, their result objects, and the
// Region enum.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "h2oprops/solver/bracketed.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/fields.h"
#include "h2oprops/solver/keywords.h"
#include "h2oprops/solver/selection.h"
#include "python/arrays.h"
#include "python/module.h"

namespace h2oprops::python {
namespace {

/// A calculation as the batch front end answers it: a fresh record and
/// warning line, the entered values the fixed ranges moved, and how the
/// inversion ended.
struct Solved {
    StateRecord record;
    MessageLine messages;
    std::vector<std::string_view> limited;
    InversionMethod method = InversionMethod::Newton;
    InversionOutcome outcome;
    std::string_view pair;  // the known pair, as pairTable names it
    /// The range warnings of the state returned (rangeWarnings), without
    /// their blanks; none for a state asked for in part.
    std::vector<std::string_view> warnings;
    /// states(): whether the calculation heard its range warnings as it ran
    /// (solveEntryListening), and those it heard, as bits of the call's book.
    bool listened = false;
    std::uint64_t heard = 0;
};

/// The phases other than the returned one that hold a state with the same
/// known pair (an ambiguous answer of the bracketed method).
std::vector<std::string_view> otherPhases(const InversionOutcome& outcome) {
    std::vector<std::string_view> names;
    if (outcome.others.liquid) names.push_back(phaseName(Phase::Liquid));
    if (outcome.others.mixture) names.push_back(phaseName(Phase::Mixture));
    if (outcome.others.vapour) names.push_back(phaseName(Phase::Vapour));
    return names;
}

py::tuple namesTuple(std::span<const std::string_view> names) {
    py::tuple tuple(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) tuple[i] = py::str(std::string(names[i]));
    return tuple;
}

/// A text field of how the inversion ran (method, outcome, limit), or the
/// other phases as names; the field names are those of inversionFields().
std::string_view inversionText(std::string_view name, const Solved& solved) {
    if (name == "method") return methodName(solved.method);
    if (name == "outcome") return outcomeName(solved.outcome.outcome);
    if (name == "limit") return limitName(solved.outcome.limit);
    if (name == "pair") return solved.pair;
    throw std::logic_error("h2oprops: no text for the field " + std::string(name));
}

/// One of inversionFields() as state() returns it.
py::object inversionValue(const FieldInfo& field, const Solved& solved) {
    switch (field.kind) {
        case FieldKind::Names:  // others
            return namesTuple(otherPhases(solved.outcome));
        case FieldKind::Boolean:  // severalInPhase
            return py::bool_(solved.outcome.severalInPhase);
        default:
            return py::str(std::string(inversionText(field.name, solved)));
    }
}

/// The names the fixed ranges moved, as one text: "P h", "" when none.
std::string joinedNames(std::span<const std::string_view> names) {
    std::string text;
    for (const std::string_view name : names) {
        if (!text.empty()) text += ' ';
        text += name;
    }
    return text;
}

/// What separates the range warnings of one state in a text column, as in
/// h2oprops-eval's CSV and text.
constexpr std::string_view warningSeparator = "; ";

// The record's own scalars by their field names. A field the table gains must
// be given its member here; the module refuses to load until then.
constexpr std::array<std::pair<std::string_view, float StateRecord::*>, 4> realMembers{{
    {"pressure", &StateRecord::pressure},
    {"temperature", &StateRecord::temperature},
    {"choiceValue", &StateRecord::choiceValue},
    {"tolerance", &StateRecord::tolerance},
}};
constexpr std::array<std::pair<std::string_view, std::int32_t StateRecord::*>, 3> integerMembers{{
    {"flag", &StateRecord::flag},
    {"choice", &StateRecord::choice},
    {"iterations", &StateRecord::iterations},
}};

template <class Member, std::size_t N>
Member memberOf(const std::array<std::pair<std::string_view, Member>, N>& members,
                std::string_view name) {
    for (const auto& [known, member] : members) {
        if (known == name) return member;
    }
    throw std::logic_error("h2oprops: no member for the field " + std::string(name));
}

// ---------------------------------------------------------------------------
// Arguments

/// One keyword of a request: its name, and its values as an array (state()
/// takes numbers only, states() numbers or arrays).
struct Keyword {
    std::string name;
    bool integer = false;  // maxiter
    FloatArgument reals;
    IntegerArgument integers;

    const std::vector<py::ssize_t>& shape() const { return integer ? integers.shape : reals.shape; }
    bool scalar() const { return integer ? integers.scalar : reals.scalar; }
};

struct Request {
    std::int32_t flag = 0;
    const PairInfo* pair = nullptr;  // a pair without a FLAG (flag -1)
    std::vector<Keyword> keywords;
    SolveOptions options;
    bool methodGiven = false;
    std::optional<FieldSelection> selection;  // fields=: a state in part
};

/// fields=: names as a str (one name, or several separated by commas) or a
/// sequence of str.
FieldSelection readSelection(const std::string& prefix, py::handle value) {
    std::vector<std::string> names;
    if (py::isinstance<py::str>(value)) {
        const std::string text = py::str(value);
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = text.find(',', start);
            names.push_back(text.substr(start, comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    } else if (py::isinstance<py::sequence>(value) && !py::isinstance<py::bytes>(value)) {
        for (const py::handle item : py::reinterpret_borrow<py::sequence>(value)) {
            if (!py::isinstance<py::str>(item)) {
                throw py::type_error(prefix + "fields must be field names (str), not " +
                                     std::string(py::str(py::type::of(item).attr("__name__"))));
            }
            names.push_back(py::str(item));
        }
    } else {
        throw py::type_error(prefix + "fields must be a str or a sequence of str, not " +
                             std::string(py::str(py::type::of(value).attr("__name__"))));
    }
    const std::vector<std::string_view> views(names.begin(), names.end());
    std::string error;
    std::optional<FieldSelection> selection = FieldSelection::fromNames(views, error);
    if (!selection) throw py::value_error(prefix + error);
    return *selection;
}

bool isInversionField(const FieldInfo& field) {
    for (const FieldInfo& known : inversionFields()) {
        if (&known == &field) return true;
    }
    return false;
}

/// A text argument: method= or phase=.
std::string textArgument(const std::string& prefix, std::string_view name, py::handle value) {
    if (!py::isinstance<py::str>(value)) {
        throw py::type_error(prefix + std::string(name) + " must be a str, not " +
                             std::string(py::str(py::type::of(value).attr("__name__"))));
    }
    return py::str(value);
}

/// The method and the imposed phase, by the rules of the keyword form.
SolveOptions readOptions(const std::string& prefix, std::int32_t flag,
                         const std::optional<py::object>& method,
                         const std::optional<py::object>& phase,
                         const std::optional<py::object>& side) {
    const std::string methodText = method ? textArgument(prefix, methodKeyword, *method) : "";
    const std::string phaseText = phase ? textArgument(prefix, phaseKeyword, *phase) : "";
    std::string error;
    std::optional<SolveOptions> options = optionsFromWords(flag, methodText, phaseText, error);
    if (options && side) {
        options = withSideWord(*options, textArgument(prefix, sideKeyword, *side), error);
    }
    if (options) return *options;
    // FLAG 0 to 2 take neither keyword, as they take no other keyword of
    // another FLAG; otherwise the value or the pair of values is wrong.
    if (flag < 3) throw py::type_error(prefix + error);
    throw py::value_error(prefix + error);
}

/// The names of a request's keywords with values that cannot fail, for the
/// keyword rules.
std::vector<NamedInput> namesOf(const Request& request) {
    std::vector<NamedInput> inputs;
    for (const Keyword& keyword : request.keywords) {
        NamedInput input{keyword.name, 0.0f};
        if (keyword.integer) input.value = std::int32_t{0};
        inputs.push_back(std::move(input));
    }
    return inputs;
}

/// flag as the first positional argument or by name, then the keywords; every
/// problem raises TypeError or ValueError with a message naming the argument.
Request readRequest(const char* function, const py::args& args, const py::kwargs& kwargs,
                    bool arrays) {
    const std::string prefix = std::string(function) + "(): ";
    if (args.size() > 1) {
        throw py::type_error(prefix + "takes flag as its only positional argument, got " +
                             std::to_string(args.size()) +
                             "; give the values by name, e.g. P=1.0, T=200.0");
    }
    std::optional<py::object> flag;
    std::optional<py::object> method;
    std::optional<py::object> phase;
    std::optional<py::object> side;
    if (args.size() == 1) flag = args[0];
    Request request;
    for (const auto& [key, value] : kwargs) {
        const std::string name = py::str(key);
        if (name == "flag") {
            if (flag) throw py::type_error(prefix + "flag given twice");
            flag = py::reinterpret_borrow<py::object>(value);
            continue;
        }
        if (name == "fields") {
            if (!value.is_none()) request.selection = readSelection(prefix, value);
            continue;
        }
        if (name == methodKeyword || name == phaseKeyword || name == sideKeyword) {
            if (name == methodKeyword) request.methodGiven = true;
            (name == methodKeyword ? method : (name == phaseKeyword ? phase : side)) =
                py::reinterpret_borrow<py::object>(value);
            continue;
        }
        Keyword keyword;
        keyword.name = name;
        const KeywordInfo* info = findKeyword(name);
        keyword.integer = info != nullptr && info->kind == KeywordKind::Integer;
        if (info == nullptr) {
            // Named by the rules below, with the list of the names they know.
        } else if (keyword.integer) {
            keyword.integers = integerArgument(value, name);
        } else {
            keyword.reals = floatArgument(value, name);
        }
        if (!arrays && !keyword.scalar()) {
            throw py::type_error(prefix + name +
                                 " must be a number; states() takes arrays of entries");
        }
        request.keywords.push_back(std::move(keyword));
    }
    if (!flag) {
        // Without a flag the pair of known values decides: a FLAG's pair is
        // that FLAG's request, another is solved by the bracketed search.
        const std::vector<NamedInput> inputs = namesOf(request);
        std::string error;
        std::int32_t pairFlag = -1;
        const std::optional<PairEntry> pair = pairFromInputs(inputs, pairFlag, error);
        if (!error.empty()) throw py::type_error(prefix + error);
        if (pair) {
            request.flag = -1;
            request.pair = pair->pair;
            const auto text = [&](std::string_view name, const std::optional<py::object>& value) {
                return value ? textArgument(prefix, name, *value) : std::string();
            };
            const std::optional<SolveOptions> options =
                pairOptionsFromWords(*pair->pair, text(methodKeyword, method),
                                     text(phaseKeyword, phase), text(sideKeyword, side), error);
            if (!options) throw py::value_error(prefix + error);
            request.options = *options;
            return request;
        }
        flag = py::int_(pairFlag);
    }
    if (py::isinstance<py::array>(*flag) || py::isinstance<py::list>(*flag) ||
        py::isinstance<py::tuple>(*flag)) {
        throw py::type_error(prefix + "flag must be one integer 0 to 7" +
                             (arrays ? "; one call of states() solves entries of one flag" : ""));
    }
    request.flag = integerScalar(*flag, "flag");
    if (request.flag < 0 || request.flag > 7) {
        throw py::value_error(prefix + "flag must be 0 to 7, got " + std::to_string(request.flag));
    }
    request.options = readOptions(prefix, request.flag, method, phase, side);
    // The names against the FLAG's rules, on values that cannot fail: what a
    // name is given is checked above, element by element.
    std::string error;
    if (!entryFromInputs(request.flag, namesOf(request), error)) {
        throw py::type_error(prefix + error);
    }
    return request;
}

/// The entries of a request over the broadcast shape of its keywords.
class Entries {
  public:
    explicit Entries(const Request& request) : request_(request), broadcast_(inputsOf(request)) {
        for (const Keyword& keyword : request.keywords) {
            inputs_.push_back({keyword.name, 0.0f});
        }
    }

    const Broadcast& broadcast() const { return broadcast_; }

    /// The entry of one element of a pair without a FLAG.
    PairEntry pairAt(std::span<const py::ssize_t> offsets) {
        load(offsets);
        std::string error;
        std::int32_t flag = -1;
        const std::optional<PairEntry> entry = pairFromInputs(inputs_, flag, error);
        // The names were checked before, so this cannot fail.
        if (!entry) throw std::logic_error("h2oprops: " + error);
        return *entry;
    }

    /// The entry of one element; needs no Python object.
    StateEntry at(std::span<const py::ssize_t> offsets) {
        load(offsets);
        std::string error;
        const std::optional<StateEntry> entry = entryFromInputs(request_.flag, inputs_, error);
        // The names were checked before and every value is a finite number of
        // the right kind, so this cannot fail.
        if (!entry) throw std::logic_error("h2oprops: " + error);
        return *entry;
    }

  private:
    void load(std::span<const py::ssize_t> offsets) {
        for (std::size_t k = 0; k < inputs_.size(); ++k) {
            const Keyword& keyword = request_.keywords[k];
            if (keyword.integer) {
                inputs_[k].value = keyword.integers.data()[offsets[k]];
            } else {
                inputs_[k].value = keyword.reals.data()[offsets[k]];
            }
        }
    }

    static Broadcast inputsOf(const Request& request) {
        std::vector<Broadcast::Input> inputs;
        for (const Keyword& keyword : request.keywords) {
            inputs.push_back({&keyword.name, &keyword.shape()});
        }
        return Broadcast(inputs);
    }

    const Request& request_;
    Broadcast broadcast_;
    std::vector<NamedInput> inputs_;
};

// ---------------------------------------------------------------------------
// Docstrings of the fields

// What the record's own scalars hold, beyond their unit.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> meanings{{
    {"pressure", "entered, then solved"},
    {"temperature", "entered, then solved"},
    {"flag", "the pair of known values, 0 to 7"},
    {"choice", "for flag 1 and 2 the mixture value given, 0 none, 1 rho, 2 h, 3 x, 4 void"},
    {"choiceValue", "for flag 1 and 2 the mixture value given, in its own unit"},
    {"tolerance", "relative tolerance of the iteration (flag 3 to 7)"},
    {"iterations", "the iterations performed (flag 3 to 7)"},
}};

std::string unitText(const FieldInfo& field) {
    std::string text = field.unit.empty() ? std::string() : ", " + std::string(field.unit);
    for (const auto& [name, meaning] : meanings) {
        if (name == field.name) text += ": " + std::string(meaning);
    }
    return text;
}

std::string whereShown(const FieldInfo& field) {
    if (field.screen == 0) return {};
    std::string text =
        "; screen " + std::to_string(field.screen) + ", row " + std::to_string(field.row);
    if (!field.label.empty()) text += " '" + std::string(field.label) + "'";
    if (!field.column.empty()) text += ", " + std::string(field.column);
    return text;
}

std::string fieldDoc(const FieldInfo& field, bool array) {
    std::string type;
    switch (field.kind) {
        case FieldKind::Real:
            return (array ? "float32 array" : "float32") + unitText(field) + whereShown(field);
        case FieldKind::Integer:
            return (array ? "int32 array" : "int") + unitText(field) + whereShown(field);
        case FieldKind::Region:
            type = array ? "int32 array, the int values of Region" : "Region";
            break;
        case FieldKind::Text:
            type = array ? "str array, without leading and trailing blanks"
                         : "str, without leading and trailing blanks";
            break;
        case FieldKind::Boolean:
            type = array ? "bool array: false where no state is returned (the iteration stopped "
                           "without converging, or the bracketed method's 'no-state')"
                         : "bool: false when no state is returned (the iteration stopped "
                           "without converging, or the bracketed method's 'no-state')";
            break;
        case FieldKind::Names:
            type = array ? "str array: the entered values the fixed ranges moved, e.g. 'P h'"
                         : "tuple of str: the entered values the fixed ranges moved, e.g. "
                           "('P', 'h')";
            break;
    }
    return type + whereShown(field);
}

// What the fields of the inversion hold, after their type.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> inversionMeanings{{
    {"method", "the method that found the unknown P or T, 'newton' or 'bracketed'"},
    {"outcome",
     "how the calculation ended: 'found'; 'not-converged' where the Newton iteration "
     "stopped; with method='bracketed' 'no-state' where no state with the pair lies within "
     "the limits (its values are NaN and solver_message names the bound) and 'ambiguous' "
     "where the pair has more than one state"},
    {"limit",
     "for 'no-state' the bound the search ran into: 'pressure-low', 'pressure-high', "
     "'temperature-low', 'temperature-high', 'saturation-line', 'fit-range' or 'fit-jump' "
     "(a fit jumps over the pair between two pieces; with side= the state at that end); "
     "'' otherwise"},
    {"others",
     "for 'ambiguous' the other phases that hold a state with the pair ('liquid', "
     "'mixture', 'vapour'); impose one with phase= to get its state"},
    {"severalInPhase",
     "for 'ambiguous': the phase returned itself holds more than one state with the pair"},
    {"pair", "the known pair, e.g. 'h,P' for flag 6 or 'P,s' for a state asked for without a flag"},
}};

std::string inversionDoc(const FieldInfo& field, bool array) {
    std::string type;
    switch (field.kind) {
        case FieldKind::Names:
            type = array ? "str array, the names joined by a blank" : "tuple of str";
            break;
        case FieldKind::Boolean:
            type = array ? "bool array" : "bool";
            break;
        default:
            type = array ? "str array" : "str";
            break;
    }
    for (const auto& [name, meaning] : inversionMeanings) {
        if (name == field.name) return type + ": " + std::string(meaning);
    }
    throw std::logic_error("h2oprops: no description of the field " + std::string(field.name));
}

// ---------------------------------------------------------------------------
// One state

/// What a returned value becomes in Python: float32 scalars, the Region enum.
struct PythonTypes {
    py::object float32;
    py::object region;
};

template <class Group>
void bindGroup(py::module_& module, const char* name, const char* doc,
               std::span<const GroupField<Group>> fields, const PythonTypes& types) {
    py::class_<Group> group(module, name);
    group.doc() = wrapped(doc);
    for (const GroupField<Group>& field : fields) {
        const std::string attribute = snakeCase(field.info.name);
        group.def_property_readonly(
            attribute.c_str(),
            [member = field.member, float32 = types.float32](const Group& values) {
                return float32(static_cast<double>(values.*member));
            },
            fieldDoc(field.info, false).c_str());
    }
    group.def(
        "as_dict",
        [fields, float32 = types.float32](const Group& values) {
            py::dict dict;
            for (const GroupField<Group>& field : fields) {
                dict[py::str(snakeCase(field.info.name))] =
                    float32(static_cast<double>(values.*field.member));
            }
            return dict;
        },
        "A dict of every value by its attribute name.");
    group.def("__repr__", [name = std::string(name)](const py::object& self) {
        return "<h2oprops." + name + ": " + std::string(py::str(self.attr("as_dict")())) + ">";
    });
}

/// The value of one of the record's own fields, as state() returns it.
py::object scalarValue(const FieldInfo& field, const Solved& solved, const PythonTypes& types) {
    const StateRecord& record = solved.record;
    switch (field.kind) {
        case FieldKind::Real:
            return types.float32(static_cast<double>(record.*memberOf(realMembers, field.name)));
        case FieldKind::Integer:
            return py::int_(record.*memberOf(integerMembers, field.name));
        case FieldKind::Region:
            return types.region(static_cast<std::int32_t>(record.region));
        case FieldKind::Text:
            return py::str(std::string(withoutBlanks(record.solverMessage.view())));
        case FieldKind::Boolean:
            return py::bool_(converged(record));
        case FieldKind::Names: {
            py::tuple names(solved.limited.size());
            for (std::size_t i = 0; i < solved.limited.size(); ++i) {
                names[i] = py::str(std::string(solved.limited[i]));
            }
            return names;
        }
    }
    return py::none();
}

void bindState(py::module_& module, const PythonTypes& types) {
    py::class_<Solved> state(module, "State");
    state.doc() = wrapped(
        "One calculated state, as state() returns it: the record's fields "
        "by snake_case names, the three value groups properties, "
        "derivatives and transport, and message_line, the last range "
        "warning of the calculation.");
    for (const FieldInfo& field : stateFields()) {
        // Check the table now rather than at the first call.
        if (field.kind == FieldKind::Real) memberOf(realMembers, field.name);
        if (field.kind == FieldKind::Integer) memberOf(integerMembers, field.name);
        state.def_property_readonly(
            snakeCase(field.name).c_str(),
            [&field, types](const Solved& solved) { return scalarValue(field, solved, types); },
            fieldDoc(field, false).c_str());
    }
    state.def_property_readonly(
        "properties", [](const Solved& solved) { return solved.record.properties; },
        "Properties: volumes, densities, enthalpies, entropies, energies, mass, quality and "
        "void (screen 1).");
    state.def_property_readonly(
        "derivatives", [](const Solved& solved) { return solved.record.derivatives; },
        "Derivatives: of density and enthalpy, and the closed-volume coefficients (screen 2).");
    state.def_property_readonly(
        "transport", [](const Solved& solved) { return solved.record.transport; },
        "Transport: specific heats, viscosity, expansion, compressibility, speed of sound "
        "(screen 3).");
    state.def_property_readonly(
        snakeCase(messageLineField().name).c_str(),
        [](const Solved& solved) { return std::string(withoutBlanks(solved.messages.view())); },
        "str: the last range warning of the calculation, without leading and trailing blanks "
        "('' when none); screen 1, row 15");
    state.def_property_readonly(
        snakeCase(warningsField().name).c_str(),
        [](const Solved& solved) { return namesTuple(solved.warnings); },
        "tuple of str: the range warnings of the state returned, those of the fits evaluated "
        "at its own pressure and temperature (its region's property set, then PSAT of its T "
        "and TSAT of its P), each once, in the order of the correlation table, without "
        "blanks; () for a 'no-state' answer. message_line may instead hold a warning of a "
        "start value or an iterate.");
    for (const FieldInfo& field : inversionFields()) {
        state.def_property_readonly(
            snakeCase(field.name).c_str(),
            [&field](const Solved& solved) { return inversionValue(field, solved); },
            inversionDoc(field, false).c_str());
    }
    state.def(
        "as_dict",
        [](const py::object& self) {
            py::dict dict;
            for (const FieldInfo& field : stateFields()) {
                const std::string name = snakeCase(field.name);
                dict[py::str(name)] = self.attr(name.c_str());
            }
            for (const char* group : {"properties", "derivatives", "transport"}) {
                dict[group] = self.attr(group).attr("as_dict")();
            }
            dict["message_line"] = self.attr("message_line");
            dict["warnings"] = self.attr("warnings");
            for (const FieldInfo& field : inversionFields()) {
                const std::string name = snakeCase(field.name);
                dict[py::str(name)] = self.attr(name.c_str());
            }
            return dict;
        },
        "A dict of every field by its attribute name, the groups as dicts.");
    state.def("__repr__", [float32 = types.float32](const Solved& solved) {
        const StateRecord& r = solved.record;
        const auto shown = [&float32](float x) {
            return std::string(py::str(float32(static_cast<double>(x))));
        };
        std::string text = "<h2oprops.State flag=" + std::to_string(r.flag) + " " +
                           std::string(regionName(r.region)) + " pressure=" + shown(r.pressure) +
                           " temperature=" + shown(r.temperature) + " h=" + shown(r.properties.h);
        if (r.flag >= 3) text += " iterations=" + std::to_string(r.iterations);
        if (solved.outcome.outcome != Outcome::Found) {
            text += " " + std::string(outcomeName(solved.outcome.outcome));
        }
        if (!solved.limited.empty()) text += " limited=" + joinedNames(solved.limited);
        const std::string_view warning = withoutBlanks(solved.messages.view());
        if (!warning.empty()) text += " warning='" + std::string(warning) + "'";
        return text + ">";
    });

    bindGroup<PropertyValues>(module, "Properties",
                              "The properties of a state (screen 1); liquid and vapour columns "
                              "of a phase absent are 0.",
                              propertyFields(), types);
    bindGroup<DerivativeValues>(module, "Derivatives",
                                "The derivatives of a state (screen 2); temperature derivatives "
                                "are per kelvin.",
                                derivativeFields(), types);
    bindGroup<TransportValues>(module, "Transport",
                               "The transport and thermal values of a state (screen 3).",
                               transportFields(), types);
}

// ---------------------------------------------------------------------------
// Many states

/// The range warnings of a call's states, found only when the column is
/// first read, so that a call that never reads them does not pay for them.
/// A whole FLAG 0 state inside the fixed ranges heard its warnings as it was
/// calculated (solveEntryListening): it keeps them, as bits of the call's
/// book. The list of any other state depends on its region, pressure and
/// temperature alone (they decide which fits run and at what arguments), so
/// it keeps these, as the answer had them (the arrays the caller gets may be
/// written to), and is evaluated again. Either way an element holds one byte
/// and two words.
class PendingWarnings {
  public:
    explicit PendingWarnings(std::size_t size)
        : size_(size), kinds_(size), first_(size), second_(size) {}

    /// Where the states of the call keep the warnings they heard.
    WarningBook& book() { return book_; }

    /// The answers' warnings as heard, or their own region, pressure and
    /// temperature, for a run of elements from `first` on; a 'no-state'
    /// answer has no warnings, whatever its region.
    void set(std::size_t first, std::span<const Solved> run) {
        const auto listened = [&run](std::size_t j) { return run[j].listened; };
        kinds_.setRun(first, run.size(), [&](std::size_t j) {
            if (listened(j)) return heardKind;
            const Solved& solved = run[j];
            return static_cast<std::int8_t>(solved.outcome.outcome == Outcome::NoState
                                                ? Region::NoState
                                                : solved.record.region);
        });
        first_.setRun(first, run.size(), [&](std::size_t j) {
            return listened(j) ? static_cast<std::uint32_t>(run[j].heard)
                               : std::bit_cast<std::uint32_t>(run[j].record.pressure);
        });
        second_.setRun(first, run.size(), [&](std::size_t j) {
            return listened(j) ? static_cast<std::uint32_t>(run[j].heard >> 32)
                               : std::bit_cast<std::uint32_t>(run[j].record.temperature);
        });
    }

    /// The warnings of every element as codes into their joined texts,
    /// without the interpreter lock; a signal raises its exception between
    /// runs of elements.
    TextCodes codes() const {
        TextCodes out(size_);
        // The code of each set of heard warnings met so far.
        std::unordered_map<std::uint64_t, std::uint16_t> heardCodes;
        StateRecord record;
        std::vector<std::string_view> list;
        std::uint16_t code = 0;
        bool known = false;
        for (std::size_t first = 0; first < size_; first += signalPeriod) {
            const std::size_t last = std::min(size_, first + signalPeriod);
            {
                py::gil_scoped_release released;
                for (std::size_t i = first; i < last; ++i) {
                    if (kinds_.at(i) == heardKind) {
                        const std::uint64_t bits = first_.at(i) | std::uint64_t{second_.at(i)}
                                                                      << 32;
                        const auto [at, added] = heardCodes.try_emplace(bits, 0);
                        if (added) at->second = out.listCode(listOf(book_, bits), warningSeparator);
                        out.setCode(i, at->second);
                        continue;
                    }
                    const auto region = static_cast<Region>(kinds_.at(i));
                    const float P = std::bit_cast<float>(first_.at(i));
                    const float T = std::bit_cast<float>(second_.at(i));
                    // A state like the one before (the same bits) has its list.
                    if (!known || region != record.region || !sameBits(P, record.pressure) ||
                        !sameBits(T, record.temperature)) {
                        record.region = region;
                        record.pressure = P;
                        record.temperature = T;
                        list = rangeWarnings(record);
                        for (std::string_view& warning : list) warning = withoutBlanks(warning);
                        code = out.listCode(list, warningSeparator);
                        known = true;
                    }
                    out.setCode(i, code);
                }
            }
            if (PyErr_CheckSignals() != 0) throw py::error_already_set();
        }
        return out;
    }

  private:
    // The kind of an element that keeps its warnings as heard: no region.
    static constexpr std::int8_t heardKind = 127;

    static std::vector<std::string_view> listOf(const WarningBook& book, std::uint64_t bits) {
        std::vector<std::string_view> list = rangeWarnings(book, bits);
        for (std::string_view& warning : list) warning = withoutBlanks(warning);
        return list;
    }

    static bool sameBits(float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    }

    std::size_t size_;
    WarningBook book_;
    // A region, or heardKind; then the bits of P and T, or the heard bits.
    Column<std::int8_t> kinds_;
    Column<std::uint32_t> first_;
    Column<std::uint32_t> second_;
};

/// A text column held as codes into its distinct texts; its str array is
/// built from them when first read. The warnings column has neither until
/// then: it is `pending`, and found by resolve().
struct LazyText {
    py::array codes;
    py::tuple texts;
    std::shared_ptr<const PendingWarnings> pending;
    std::vector<py::ssize_t> shape;
};

/// The codes and texts of a pending column, found once. The interpreter lock
/// is released meanwhile, so another thread may find them too: the first to
/// finish keeps its own, which are the same.
void resolve(LazyText& text) {
    if (!text.pending) return;
    const std::shared_ptr<const PendingWarnings> pending = text.pending;
    TextCodes codes = pending->codes();
    if (!text.pending) return;
    text.codes = codes.codes(text.shape);
    text.texts = codes.texts();
    text.pending.reset();
}

/// A record of arrays, one per field, in the order of the fields; bound as
/// StateArrays, as the three group classes and as PartialStates. The str
/// array of a text field is made on first reading, from its codes.
template <int Kind>
struct Arrays {
    std::vector<py::object> values;
    std::vector<std::optional<LazyText>> texts;  // by field, for the text fields
    py::list names;                              // PartialStates: the names of the fields

    const py::object& at(std::size_t i) {
        if (i < texts.size() && texts[i] && values[i].is_none()) {
            resolve(*texts[i]);
            values[i] = textsOf(texts[i]->codes, texts[i]->texts);
        }
        return values[i];
    }
};
using StateArrays = Arrays<0>;
using PropertyArrays = Arrays<1>;
using DerivativeArrays = Arrays<2>;
using TransportArrays = Arrays<3>;
using PartialArrays = Arrays<4>;

/// The names of a record of arrays, and which are texts: each text field N
/// also gives N_codes (uint16 codes) and N_texts (the tuple they index).
struct ArrayNames {
    std::vector<std::string> names;
    std::vector<std::string> docs;
    std::vector<bool> text;
};

template <class Record>
py::dict arraysDict(Record& arrays, const std::vector<std::string>& names) {
    py::dict dict;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const py::object& value = arrays.at(i);
        dict[py::str(names[i])] = py::hasattr(value, "as_dict") ? value.attr("as_dict")() : value;
    }
    return dict;
}

template <class Record>
std::string arraysRepr(Record& arrays, const std::string& name) {
    std::string shape = "()";
    for (std::size_t i = 0; i < arrays.values.size(); ++i) {
        if (py::isinstance<py::array>(arrays.values[i])) {
            shape = py::str(arrays.values[i].attr("shape"));
            break;
        }
    }
    return "<h2oprops." + name + " of shape " + shape + ">";
}

template <class Record>
py::class_<Record> bindArrays(py::module_& module, const char* name, const char* doc,
                              const ArrayNames& fields) {
    py::class_<Record> record(module, name);
    record.doc() = wrapped(doc);
    for (std::size_t i = 0; i < fields.names.size(); ++i) {
        record.def_property_readonly(
            fields.names[i].c_str(), [i](Record& arrays) { return arrays.at(i); },
            fields.docs[i].c_str());
        if (i >= fields.text.size() || !fields.text[i]) continue;
        record.def_property_readonly(
            (fields.names[i] + "_codes").c_str(),
            [i](Record& arrays) {
                resolve(*arrays.texts[i]);
                return arrays.texts[i]->codes;
            },
            ("uint16 array: " + fields.names[i] + " as codes into " + fields.names[i] +
             "_texts (0 the empty text); " + fields.names[i] + " is " + fields.names[i] +
             "_texts taken at these codes")
                .c_str());
        record.def_property_readonly(
            (fields.names[i] + "_texts").c_str(),
            [i](Record& arrays) {
                resolve(*arrays.texts[i]);
                return arrays.texts[i]->texts;
            },
            ("tuple of str: the distinct texts of " + fields.names[i] + ", '' first").c_str());
    }
    record.def(
        "as_dict", [names = fields.names](Record& arrays) { return arraysDict(arrays, names); },
        "A dict of every array by its attribute name, the groups as dicts.");
    record.def("__repr__",
               [name = std::string(name)](Record& arrays) { return arraysRepr(arrays, name); });
    return record;
}

template <class Record, class Group>
void bindGroupArrays(py::module_& module, const char* name, const char* doc,
                     std::span<const GroupField<Group>> fields) {
    ArrayNames names;
    for (const GroupField<Group>& field : fields) {
        names.names.push_back(snakeCase(field.info.name));
        names.docs.push_back(fieldDoc(field.info, true));
    }
    bindArrays<Record>(module, name, doc, names);
}

/// One calculation of states(), as its columns take it.
using Element = Solved;

/// The float32 columns of one value group (or of the fields of it asked
/// for), filled element by element into memory the arrays then own. A
/// column's value is at the same place in every element of a run, so each
/// is read at its distance from the element's start, found once.
template <class Group>
class GroupColumns {
  public:
    GroupColumns(std::vector<float Group::*> members, const Group& (*group)(const Element&),
                 std::size_t size) {
        const Element probe;
        const auto* start = reinterpret_cast<const unsigned char*>(&probe);
        for (const float Group::*member : members) {
            const auto* at = reinterpret_cast<const unsigned char*>(&(group(probe).*member));
            places_.push_back(static_cast<std::size_t>(at - start));
            data_.push_back(columnData<float>(size));
            out_.push_back(data_.back().get());
        }
    }

    /// A run of elements from `first` on, column by column.
    void set(std::size_t first, std::span<const Element> run) {
        const auto* elements = reinterpret_cast<const unsigned char*>(run.data());
        for (std::size_t i = 0; i < places_.size(); ++i) {
            float* out = out_[i] + first;
            const unsigned char* value = elements + places_[i];
            for (std::size_t j = 0; j < run.size(); ++j, value += sizeof(Element)) {
                std::memcpy(out + j, value, sizeof(float));
            }
        }
    }

    /// The arrays in the order of the members.
    std::vector<py::object> finish(const std::vector<py::ssize_t>& shape) {
        std::vector<py::object> arrays;
        for (auto& data : data_) arrays.push_back(ownedArray(std::move(data), shape));
        return arrays;
    }

  private:
    std::vector<std::size_t> places_;  // bytes from an element's start
    std::vector<ColumnData<float>> data_;
    std::vector<float*> out_;
};

template <class Group>
std::vector<float Group::*> allMembers(std::span<const GroupField<Group>> fields) {
    std::vector<float Group::*> members;
    for (const GroupField<Group>& field : fields) members.push_back(field.member);
    return members;
}

/// The column of a field outside the three groups (the record's scalars,
/// messageLine, the fields of the inversion). Values that are alike for the
/// whole call are held once until an element differs.
class ScalarColumn {
  public:
    enum class Source {
        Real,
        Integer,
        Region,
        SolverMessage,
        Converged,
        Limited,
        MessageLine,
        Warnings,
        Method,
        Outcome,
        Limit,
        Others,
        SeveralInPhase,
        Pair,
    };

    ScalarColumn(const FieldInfo& field, std::size_t size)
        : source_(sourceOf(field)), reals_(size), integers_(size), booleans_(size), texts_(size) {
        if (source_ == Source::Real) real_ = memberOf(realMembers, field.name);
        if (source_ == Source::Integer) integer_ = memberOf(integerMembers, field.name);
        if (source_ == Source::Warnings) pending_ = std::make_shared<PendingWarnings>(size);
    }

    /// The warnings column's book, where the states of the call keep the
    /// warnings they heard; null for any other column.
    WarningBook* book() { return pending_ ? &pending_->book() : nullptr; }

    /// The values of a run of elements from `first` on; the kind of the
    /// column is decided once per run.
    void set(std::size_t first, std::span<const Element> run) {
        const std::size_t n = run.size();
        switch (source_) {
            case Source::Real:
                reals_.setRun(first, n, [&](std::size_t j) { return run[j].record.*real_; });
                break;
            case Source::Integer:
                integers_.setRun(first, n, [&](std::size_t j) { return run[j].record.*integer_; });
                break;
            case Source::Region:
                integers_.setRun(first, n, [&](std::size_t j) {
                    return static_cast<std::int32_t>(run[j].record.region);
                });
                break;
            case Source::SolverMessage:
                texts_.setLineRun(first, n, [&](std::size_t j) -> const MessageLine& {
                    return run[j].record.solverMessage;
                });
                break;
            case Source::Converged:
                // The Newton path tells it by its outcome.
                booleans_.setRun(first, n, [&](std::size_t j) {
                    const Element& e = run[j];
                    return e.method == InversionMethod::Newton
                               ? e.outcome.outcome != Outcome::NotConverged
                               : converged(e.record);
                });
                break;
            case Source::Limited:
                // Few distinct lists, so the text is built only when there is
                // one; none is the empty text, code 0.
                texts_.setCodeRun(first, n, [&](std::size_t j) -> std::uint16_t {
                    const Element& e = run[j];
                    return e.limited.empty() ? 0 : texts_.textCode(joinedNames(e.limited));
                });
                break;
            case Source::MessageLine:
                texts_.setLineRun(
                    first, n, [&](std::size_t j) -> const MessageLine& { return run[j].messages; });
                break;
            case Source::Warnings:
                pending_->set(first, run);
                break;
            case Source::Method:
                texts_.setStaticRun(
                    first, n, [&](std::size_t j) { return nameOf(run[j].method, methodName); });
                break;
            case Source::Outcome:
                texts_.setStaticRun(first, n, [&](std::size_t j) {
                    return nameOf(run[j].outcome.outcome, outcomeName);
                });
                break;
            case Source::Limit:
                texts_.setStaticRun(first, n, [&](std::size_t j) {
                    return nameOf(run[j].outcome.limit, limitName);
                });
                break;
            case Source::Others:
                texts_.setCodeRun(first, n, [&](std::size_t j) -> std::uint16_t {
                    const InversionOutcome& outcome = run[j].outcome;
                    return outcome.outcome != Outcome::Ambiguous
                               ? 0
                               : texts_.textCode(joinedNames(otherPhases(outcome)));
                });
                break;
            case Source::Pair:
                texts_.setStaticRun(first, n, [&](std::size_t j) { return run[j].pair; });
                break;
            case Source::SeveralInPhase:
                booleans_.setRun(first, n,
                                 [&](std::size_t j) { return run[j].outcome.severalInPhase; });
                break;
        }
    }

    /// The column's array, or none and its codes for a text.
    void finish(const std::vector<py::ssize_t>& shape, std::vector<py::object>& values,
                std::vector<std::optional<LazyText>>& texts) {
        texts.resize(values.size());
        switch (source_) {
            case Source::Real:
                values.push_back(reals_.toArray(shape));
                texts.emplace_back();
                return;
            case Source::Integer:
            case Source::Region:
                values.push_back(integers_.toArray(shape));
                texts.emplace_back();
                return;
            case Source::Converged:
            case Source::SeveralInPhase:
                values.push_back(booleans_.toArray(shape));
                texts.emplace_back();
                return;
            case Source::Warnings:
                values.push_back(py::none());
                texts.push_back(LazyText{py::array(), py::tuple(), std::move(pending_), shape});
                return;
            default:
                values.push_back(py::none());
                texts.push_back(LazyText{texts_.codes(shape), texts_.texts(), nullptr, {}});
                return;
        }
    }

  private:
    /// The name of a value of the column's enum, looked up again only when
    /// the value differs from the element's before.
    template <class Enum>
    std::string_view nameOf(Enum value, std::string_view (*name)(Enum)) {
        const auto key = static_cast<std::int32_t>(value);
        if (!nameKey_ || *nameKey_ != key) {
            nameKey_ = key;
            name_ = name(value);
        }
        return name_;
    }

    static Source sourceOf(const FieldInfo& field) {
        if (&field == &messageLineField()) return Source::MessageLine;
        if (&field == &warningsField()) return Source::Warnings;
        const std::string_view name = field.name;
        if (name == "method") return Source::Method;
        if (name == "outcome") return Source::Outcome;
        if (name == "limit") return Source::Limit;
        if (name == "others") return Source::Others;
        if (name == "severalInPhase") return Source::SeveralInPhase;
        if (name == "pair") return Source::Pair;
        switch (field.kind) {
            case FieldKind::Real:
                return Source::Real;
            case FieldKind::Integer:
                return Source::Integer;
            case FieldKind::Region:
                return Source::Region;
            case FieldKind::Text:
                return Source::SolverMessage;
            case FieldKind::Boolean:
                return Source::Converged;
            case FieldKind::Names:
                return Source::Limited;
        }
        return Source::Real;
    }

    Source source_;
    float StateRecord::*real_ = nullptr;
    std::int32_t StateRecord::*integer_ = nullptr;
    Column<float> reals_;
    Column<std::int32_t> integers_;
    Column<bool> booleans_;
    TextCodes texts_;
    std::shared_ptr<PendingWarnings> pending_;
    std::optional<std::int32_t> nameKey_;
    std::string_view name_;
};

/// How every element of a call is made: its entry from the arrays of the
/// keywords, and the calculation. The entry of an element is the call's
/// template entry with each keyword's value put into the member that keyword
/// fills; which member that is, is found once by entering two probe values,
/// so it is exactly what entryFromInputs makes of the same values. A whole
/// state lists its range warnings when `listWarnings` (state()); states()
/// finds them only when its column is read (PendingWarnings), and a whole
/// state of states() keeps the warnings it heard into `book` when it can.
class ElementSolver {
  public:
    ElementSolver(const Request& request, Entries& entries, bool listWarnings,
                  WarningBook* book = nullptr)
        : request_(request), entries_(entries), listWarnings_(listWarnings) {
        heard_.book = book;
        partial_.fits = request.selection ? request.selection->fits() : allFits;
        partial_.interruption = Interruption{&SignalCheck::stop, &signals_};
        if (request.pair == nullptr) findSlots();
    }

    void solve(std::span<const py::ssize_t> offsets, Element& element) {
        // A fresh record and line, copied where they are kept from the
        // solver's own fresh record.
        element.record = fresh_;
        element.messages.blank();
        element.listened = false;
        if (request_.pair != nullptr) {
            // A pair without a FLAG, by the bracketed search.
            const PairEntry entry = entries_.pairAt(offsets);
            element.method = InversionMethod::Bracketed;
            element.outcome = solvePair(entry, request_.options.phase, request_.options.side,
                                        element.record, element.messages);
            element.limited = limitedInputs(entry);
            element.pair = entry.pair->name;
            element.warnings.clear();
            if (listWarnings_ && !request_.selection &&
                element.outcome.outcome != Outcome::NoState) {
                element.warnings = rangeWarnings(element.record);
            }
            for (std::string_view& warning : element.warnings) warning = withoutBlanks(warning);
            return;
        }
        const StateEntry entry = slotted_ ? slottedEntry(offsets) : entries_.at(offsets);
        element.method = request_.options.method;
        if (!request_.selection && !listWarnings_ && heard_.book != nullptr) {
            // A whole state of states(): solveEntry's, with the warnings
            // heard where they are its range warnings.
            const ListenedOutcome result = solveEntryListening(
                entry, request_.options, partial_, heard_, element.record, element.messages);
            element.outcome = result.outcome;
            element.listened = result.listened;
            element.heard = result.listened ? heard_.bits : 0;
            element.warnings.clear();
        } else if (request_.selection || !listWarnings_) {
            // A state in part evaluates only some fits: it has no list of
            // warnings, as the batch front end's fields= answer has none. A
            // whole state of states() is solveEntryResult's state without
            // the list (its outcome too: a FLAG 0 state always converges).
            element.outcome =
                solveEntry(entry, request_.options, partial_, element.record, element.messages);
            element.warnings.clear();
        } else {
            EntryResult result = solveEntryResult(entry, request_.options, partial_.interruption,
                                                  element.record, element.messages);
            element.outcome = result.outcome;
            element.warnings = std::move(result.warnings);
            for (std::string_view& warning : element.warnings) warning = withoutBlanks(warning);
        }
        element.limited = limitedInputs(entry);
        element.pair = pairName(entry.flag);
        if (signals_.raised) throw Interrupted{};
    }

    /// Thrown out of a calculation stopped by a signal; the exception of the
    /// signal is pending.
    struct Interrupted {};

    /// A state(): one element, with the signal raised as its exception.
    static void raiseIfInterrupted(const std::exception_ptr& error) {
        if (!error) return;
        try {
            std::rethrow_exception(error);
        } catch (const Interrupted&) {
            throw py::error_already_set();
        }
    }

  private:
    static constexpr std::size_t words = sizeof(StateEntry) / sizeof(std::uint32_t);
    using Words = std::array<std::uint32_t, words>;
    static_assert(sizeof(StateEntry) % sizeof(std::uint32_t) == 0);
    static_assert(std::is_trivially_copyable_v<StateEntry>);

    static Words wordsOf(const StateEntry& entry) {
        Words out{};
        std::memcpy(out.data(), &entry, sizeof(StateEntry));
        return out;
    }

    /// The known pair of a FLAG, as pairTable names it, looked up once for
    /// the FLAG of the elements before.
    std::string_view pairName(std::int32_t flag) {
        if (!pairFlag_ || *pairFlag_ != flag) {
            const PairInfo* pair = pairOfFlag(flag);
            pairFlag_ = flag;
            pairName_ = pair != nullptr ? pair->name : std::string_view();
        }
        return pairName_;
    }

    std::optional<StateEntry> probe(std::size_t keyword, float real, std::int32_t integer) {
        std::vector<NamedInput> inputs;
        for (std::size_t k = 0; k < request_.keywords.size(); ++k) {
            const Keyword& named = request_.keywords[k];
            NamedInput input{named.name, 0.0f};
            if (named.integer) input.value = k == keyword ? integer : std::int32_t{0};
            if (!named.integer && k == keyword) input.value = real;
            inputs.push_back(std::move(input));
        }
        std::string error;
        return entryFromInputs(request_.flag, inputs, error);
    }

    void findSlots() {
        const std::optional<StateEntry> base = probe(request_.keywords.size(), 0, 0);
        if (!base) return;
        base_ = *base;
        const Words baseWords = wordsOf(*base);
        for (std::size_t k = 0; k < request_.keywords.size(); ++k) {
            const bool integer = request_.keywords[k].integer;
            constexpr float realA = 1.5f;
            constexpr float realB = -2.25f;
            constexpr std::int32_t integerA = 7;
            constexpr std::int32_t integerB = -3;
            const std::optional<StateEntry> a = probe(k, realA, integerA);
            const std::optional<StateEntry> b = probe(k, realB, integerB);
            if (!a || !b) return;
            const std::uint32_t bitsA = integer ? std::bit_cast<std::uint32_t>(integerA)
                                                : std::bit_cast<std::uint32_t>(realA);
            const std::uint32_t bitsB = integer ? std::bit_cast<std::uint32_t>(integerB)
                                                : std::bit_cast<std::uint32_t>(realB);
            const Words wa = wordsOf(*a);
            const Words wb = wordsOf(*b);
            std::optional<std::size_t> slot;
            for (std::size_t w = 0; w < words; ++w) {
                if (wa[w] == baseWords[w] && wb[w] == baseWords[w]) continue;
                if (slot || wa[w] != bitsA || wb[w] != bitsB) return;  // not one plain member
                slot = w;
            }
            if (!slot) return;
            slots_.push_back(*slot);
            const Keyword& keyword = request_.keywords[k];
            values_.push_back(keyword.integer
                                  ? reinterpret_cast<const unsigned char*>(keyword.integers.data())
                                  : reinterpret_cast<const unsigned char*>(keyword.reals.data()));
        }
        slotted_ = true;
    }

    StateEntry slottedEntry(std::span<const py::ssize_t> offsets) const {
        StateEntry entry = base_;
        auto* out = reinterpret_cast<unsigned char*>(&entry);
        for (std::size_t k = 0; k < slots_.size(); ++k) {
            const auto at = static_cast<std::size_t>(offsets[k]) * sizeof(std::uint32_t);
#if defined(__GNUC__)
            // The inputs of the elements a run or two on: the columns write
            // many streams at once, which the processor's own look-ahead
            // does not all follow.
            __builtin_prefetch(reinterpret_cast<const void*>(
                reinterpret_cast<std::uintptr_t>(values_[k]) + at + prefetchBytes));
#endif
            std::memcpy(out + slots_[k] * sizeof(std::uint32_t), values_[k] + at,
                        sizeof(std::uint32_t));
        }
        return entry;
    }

    const Request& request_;
    Entries& entries_;
    bool listWarnings_;
    HeardWarnings heard_;
    PartialRequest partial_;
    SignalCheck signals_;
    bool slotted_ = false;
    static constexpr std::size_t prefetchBytes = 512;

    const StateRecord fresh_{};
    StateEntry base_;
    std::vector<std::size_t> slots_;
    std::vector<const unsigned char*> values_;  // each keyword's values
    std::optional<std::int32_t> pairFlag_;
    std::string_view pairName_;
};

/// Every element of the call solved and handed to `take`, without the
/// interpreter lock; a signal raises its exception between runs of elements
/// and within a long iteration.
/// Whole states keep the warnings they heard into `book` when one is given.
template <class Take>
void solveAll(const Request& request, Entries& entries, WarningBook* book, Take&& take) {
    ElementSolver solver(request, entries, false, book);
    // Elements are solved into a short run, which the columns then take
    // column by column: each column is written in sequence, and its kind is
    // decided once per run.
    constexpr std::size_t runLength = 64;
    std::vector<Element> run(runLength);
    std::size_t filled = 0;
    std::size_t first = 0;
    bool interrupted = false;
    try {
        forEachReleased(entries.broadcast(),
                        [&](std::size_t at, std::span<const py::ssize_t> offsets) {
                            if (filled == 0) first = at;
                            solver.solve(offsets, run[filled++]);
                            if (filled == runLength) {
                                take(first, std::span<const Element>(run.data(), filled));
                                filled = 0;
                            }
                        });
    } catch (const ElementSolver::Interrupted&) {
        interrupted = true;
    }
    if (interrupted) throw py::error_already_set();
    if (filled > 0) take(first, std::span<const Element>(run.data(), filled));
}

const PropertyValues& propertiesOf(const Element& e) {
    return e.record.properties;
}
const DerivativeValues& derivativesOf(const Element& e) {
    return e.record.derivatives;
}
const TransportValues& transportOf(const Element& e) {
    return e.record.transport;
}

/// The columns of the fields outside the groups, in the order given.
std::vector<ScalarColumn> scalarColumns(std::span<const FieldInfo* const> fields,
                                        std::size_t size) {
    std::vector<ScalarColumn> columns;
    columns.reserve(fields.size());
    for (const FieldInfo* field : fields) columns.emplace_back(*field, size);
    return columns;
}

std::vector<const FieldInfo*> pointersTo(std::span<const FieldInfo> fields) {
    std::vector<const FieldInfo*> out;
    for (const FieldInfo& field : fields) out.push_back(&field);
    return out;
}

/// The fields outside the groups a partial answer holds, in order: the
/// identity, the fields asked for (group fields are marked by a null), then
/// messageLine and, when method= was given, those of the inversion.
std::vector<const FieldInfo*> partialOrder(const Request& request) {
    std::vector<const FieldInfo*> order(identityFields().begin(), identityFields().end());
    for (const SelectedField& field : request.selection->fields()) order.push_back(field.info);
    order.push_back(&messageLineField());
    if (request.methodGiven) {
        for (const FieldInfo& field : inversionFields()) order.push_back(&field);
    }
    return order;
}

bool isGroupField(const Request& request, const FieldInfo* field) {
    for (const SelectedField& selected : request.selection->fields()) {
        if (selected.info == field) return selected.inGroup();
    }
    return false;
}

py::object partialStates(const Request& request, Entries& entries) {
    const Broadcast& broadcast = entries.broadcast();
    const std::vector<const FieldInfo*> order = partialOrder(request);
    std::vector<const FieldInfo*> scalars;
    std::vector<SelectedField> groups;
    for (const FieldInfo* field : order) {
        if (!isGroupField(request, field)) scalars.push_back(field);
    }
    for (const SelectedField& field : request.selection->fields()) {
        if (field.inGroup()) groups.push_back(field);
    }
    std::vector<ScalarColumn> columns = scalarColumns(scalars, broadcast.size());
    std::vector<ColumnData<float>> data;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        data.push_back(columnData<float>(broadcast.size()));
    }
    solveAll(request, entries, nullptr, [&](std::size_t first, std::span<const Element> run) {
        for (ScalarColumn& column : columns) column.set(first, run);
        for (std::size_t i = 0; i < groups.size(); ++i) {
            for (std::size_t j = 0; j < run.size(); ++j) {
                data[i][first + j] = groups[i].value(run[j].record);
            }
        }
    });
    // The arrays in the order of the fields.
    PartialArrays scalarOut;
    for (ScalarColumn& column : columns) {
        column.finish(broadcast.shape(), scalarOut.values, scalarOut.texts);
    }
    PartialArrays out;
    std::size_t scalar = 0;
    std::size_t group = 0;
    for (const FieldInfo* field : order) {
        out.names.append(py::str(snakeCase(field->name)));
        out.texts.resize(out.values.size());
        if (isGroupField(request, field)) {
            out.values.push_back(ownedArray(std::move(data[group++]), broadcast.shape()));
            out.texts.emplace_back();
        } else {
            out.values.push_back(scalarOut.values[scalar]);
            out.texts.push_back(scalar < scalarOut.texts.size() ? scalarOut.texts[scalar]
                                                                : std::nullopt);
            ++scalar;
        }
    }
    return py::cast(std::move(out));
}

py::object states(const py::args& args, const py::kwargs& kwargs) {
    const Request request = readRequest("states", args, kwargs, true);
    Entries entries(request);
    if (request.selection) return partialStates(request, entries);
    const Broadcast& broadcast = entries.broadcast();
    const std::size_t size = broadcast.size();
    std::vector<ScalarColumn> scalars = scalarColumns(pointersTo(stateFields()), size);
    std::vector<const FieldInfo*> after{&messageLineField(), &warningsField()};
    for (const FieldInfo& field : inversionFields()) after.push_back(&field);
    std::vector<ScalarColumn> afterGroups = scalarColumns(after, size);
    GroupColumns<PropertyValues> properties(allMembers(propertyFields()), propertiesOf, size);
    GroupColumns<DerivativeValues> derivatives(allMembers(derivativeFields()), derivativesOf, size);
    GroupColumns<TransportValues> transport(allMembers(transportFields()), transportOf, size);
    WarningBook* book = nullptr;
    for (ScalarColumn& column : afterGroups) {
        if (column.book() != nullptr) book = column.book();
    }
    solveAll(request, entries, book, [&](std::size_t first, std::span<const Element> run) {
        for (ScalarColumn& column : scalars) column.set(first, run);
        properties.set(first, run);
        derivatives.set(first, run);
        transport.set(first, run);
        for (ScalarColumn& column : afterGroups) column.set(first, run);
    });
    const std::vector<py::ssize_t>& shape = broadcast.shape();
    StateArrays out;
    for (ScalarColumn& column : scalars) column.finish(shape, out.values, out.texts);
    PropertyArrays propertiesOut;
    propertiesOut.values = properties.finish(shape);
    out.values.push_back(py::cast(std::move(propertiesOut)));
    DerivativeArrays derivativesOut;
    derivativesOut.values = derivatives.finish(shape);
    out.values.push_back(py::cast(std::move(derivativesOut)));
    TransportArrays transportOut;
    transportOut.values = transport.finish(shape);
    out.values.push_back(py::cast(std::move(transportOut)));
    for (ScalarColumn& column : afterGroups) column.finish(shape, out.values, out.texts);
    return py::cast(std::move(out));
}

/// A state asked for in part: its fields by name, in the order of the answer.
struct PartialState {
    std::vector<std::string> names;
    std::vector<py::object> values;
};

PartialState partialState(const Request& request, const Solved& solved, const PythonTypes& types) {
    PartialState out;
    for (const FieldInfo* field : partialOrder(request)) {
        out.names.push_back(snakeCase(field->name));
        const SelectedField* selected = nullptr;
        for (const SelectedField& f : request.selection->fields()) {
            if (f.info == field && f.inGroup()) selected = &f;
        }
        if (selected != nullptr) {
            out.values.push_back(
                types.float32(static_cast<double>(selected->value(solved.record))));
        } else if (field == &messageLineField()) {
            out.values.push_back(py::str(std::string(withoutBlanks(solved.messages.view()))));
        } else if (isInversionField(*field)) {
            out.values.push_back(inversionValue(*field, solved));
        } else {
            out.values.push_back(scalarValue(*field, solved, types));
        }
    }
    return out;
}

py::object state(const py::args& args, const py::kwargs& kwargs, const PythonTypes& types) {
    const Request request = readRequest("state", args, kwargs, false);
    Entries entries(request);
    Solved solved;
    std::exception_ptr error;
    {
        ElementSolver solver(request, entries, true);
        py::gil_scoped_release released;
        const std::vector<py::ssize_t> offsets(request.keywords.size(), 0);
        try {
            solver.solve(offsets, solved);
        } catch (...) {
            error = std::current_exception();
        }
    }
    ElementSolver::raiseIfInterrupted(error);
    if (!request.selection) return py::cast(std::move(solved));
    return py::cast(partialState(request, solved, types));
}

/// The partial answers: attributes by the names of the fields they hold.
void bindPartial(py::module_& module, const PythonTypes& types) {
    py::class_<PartialState> one(module, "PartialState");
    one.doc() = wrapped(
        "A state asked for in part, as state(fields=...) returns it: pressure, temperature, "
        "region and converged, the fields asked for (by their State or group attribute "
        "names), message_line, and with method= the fields of the inversion. message_line "
        "is the last warning of the fits the calculation called. It has no warnings: the list "
        "of the range warnings of the state returned needs every fit of its final "
        "evaluation, which a state in part does not evaluate.");
    const auto find = [](const std::vector<std::string>& names, const std::string& name) {
        const auto at = std::find(names.begin(), names.end(), name);
        if (at == names.end()) throw py::attribute_error(name);
        return static_cast<std::size_t>(at - names.begin());
    };
    one.def("__getattr__", [find](const PartialState& state, const std::string& name) {
        return state.values[find(state.names, name)];
    });
    one.def("__dir__", [](const PartialState& state) {
        py::list names;
        for (const std::string& name : state.names) names.append(py::str(name));
        return names;
    });
    one.def(
        "as_dict",
        [](const PartialState& state) {
            py::dict dict;
            for (std::size_t i = 0; i < state.names.size(); ++i) {
                dict[py::str(state.names[i])] = state.values[i];
            }
            return dict;
        },
        "A dict of every field by its attribute name.");
    one.def("__repr__", [float32 = types.float32](const PartialState& state) {
        std::string text = "<h2oprops.PartialState";
        for (std::size_t i = 0; i < state.names.size(); ++i) {
            text += " " + state.names[i] + "=" + std::string(py::str(state.values[i]));
        }
        return text + ">";
    });

    py::class_<PartialArrays> many(module, "PartialStates");
    many.doc() = wrapped(
        "Many states asked for in part, as states(fields=...) returns them: one array per "
        "field of PartialState. A text field N is also given as N_codes and N_texts, as in "
        "StateArrays.");
    many.def("__getattr__", [](PartialArrays& arrays, const std::string& name) -> py::object {
        const py::list names = arrays.names;
        for (std::size_t i = 0; i < arrays.values.size(); ++i) {
            const std::string known = py::str(names[i]);
            if (name == known) return arrays.at(i);
            if (i < arrays.texts.size() && arrays.texts[i]) {
                if (name == known + "_codes") return arrays.texts[i]->codes;
                if (name == known + "_texts") return arrays.texts[i]->texts;
            }
        }
        throw py::attribute_error(name);
    });
    many.def("__dir__", [](const PartialArrays& arrays) { return arrays.names; });
    many.def(
        "as_dict",
        [](PartialArrays& arrays) {
            py::dict dict;
            const py::list names = arrays.names;
            for (std::size_t i = 0; i < arrays.values.size(); ++i) dict[names[i]] = arrays.at(i);
            return dict;
        },
        "A dict of every array by its attribute name.");
    many.def("__repr__", [](PartialArrays& arrays) { return arraysRepr(arrays, "PartialStates"); });
}

// ---------------------------------------------------------------------------
// Docstrings of the functions

// The fixed range or the default of each keyword, for the list of keywords.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> keywordBounds{{
    {"P", "0.002 to 21.5"},
    {"T", "18 to 450"},
    {"V", "default 1"},
    {"rho", "0.0001 to 1100"},
    {"h", "0 to 3000"},
    {"tol", "default 1e-6"},
    {"maxiter", "an integer, default 200"},
}};

std::string keywordText() {
    std::string text =
        "The keywords, with their units and the ranges the solver holds them to (a value "
        "outside is moved to the nearest bound, and `limited` names it):\n";
    for (const KeywordInfo& info : keywordTable) {
        std::string line = "    " + std::string(info.name);
        line.resize(13, ' ');
        line += info.meaning;
        if (!info.unit.empty()) line += ", " + std::string(info.unit);
        for (const auto& [name, bounds] : keywordBounds) {
            if (name == info.name) line += " (" + std::string(bounds) + ")";
        }
        text += line + "\n";
    }
    return text +
           "\n"
           "Each flag takes exactly these (V always optional):\n"
           "    flag=0  P and T\n"
           "    flag=1  P, and at most one of rho, h, x, void (saturated mixture)\n"
           "    flag=2  T, and at most one of rho, h, x, void (saturated mixture)\n"
           "    flag=3  rho and h; optional start values P and T, tol, maxiter\n"
           "    flag=4  rho and P; optional start value T, tol, maxiter\n"
           "    flag=5  rho and T; optional start value P, tol, maxiter\n"
           "    flag=6  h and P; optional start value T, tol, maxiter\n"
           "    flag=7  h and T; optional start value P, tol, maxiter\n"
           "A start value left out is 0, the value a user types at the prompts, so the result "
           "is exactly that of the same entry in the interactive program and in "
           "h2oprops-eval.\n"
           "Without flag the two known values name the pair: a flag's pair is that flag\n"
           "(state(P=1.0, h=2900.0) is flag 6), and P,s  T,s  P,e  T,e  h,s  rho,e (s kJ/kg K,\n"
           "e the internal energy kJ/kg) are found by the bracketed search and answered as the\n"
           "direct state found (flag 0, or flag 1 of P and the quality), e.g.\n"
           "state(P=1.0, s=7.12); they take V and tol, and phase and side.\n"
           "\n"
           "How flag 3 to 7 find the unknown P or T (outcome says how it ended):\n"
           "    method='newton'     the relaxed Newton iteration of the programs (default)\n"
           "    method='bracketed'  a search inside each region's own interval: it finds\n"
           "                        the state or answers outcome 'no-state', and marks a\n"
           "                        pair with more than one state 'ambiguous'\n"
           "    phase='liquid', 'mixture' or 'vapour' (with method='bracketed'): only that\n"
           "                        phase is searched\n"
           "    side='below' or 'above' (with method='bracketed'): of several states in the\n"
           "                        phase, the one of the lowest or highest unknown; where a\n"
           "                        fit jumps over the pair (limit 'fit-jump'), the state at\n"
           "                        that end of the jump\n"
           "With method='bracketed', tol is how narrow the bracket around the unknown ends\n"
           "(a looser one gives a less exact state, never none: whether the pair has a state\n"
           "is decided at 1e-6 whatever tol), and maxiter is not read.\n";
}

std::string stateDoc() {
    return wrapped(
        std::string("state(flag, **values) -> State\n\n"
                    "One calculation of a state from two known values, as h2oprops-eval's "
                    "state request runs it: for example state(flag=6, P=1.0, h=2900.0).\n\n") +
        keywordText() +
        "\nReturns a State: pressure (MPa), temperature (deg C), iterations, region "
        "(a Region), converged, limited, solver_message, message_line, warnings (the range "
        "warnings of the state returned, a tuple of str), method, "
        "outcome, limit, others, several_in_phase, and the "
        "groups properties, derivatives and transport; every real value is a numpy.float32.\n\n"
        "With fields=('h', 'v', 's', 'cp') (names of State and of its groups, or one str "
        "of names separated by commas) only the fits those fields need are evaluated, and a "
        "PartialState is returned: pressure, temperature, region and converged, the fields "
        "asked for, each the same value as in the whole State, and message_line, which is "
        "the last warning of the fits the calculation called (it may differ from the whole "
        "State's); with method= also method, outcome, limit, others, several_in_phase. It has "
        "no warnings, as h2oprops-eval's fields= answer has none: the fits not asked for are "
        "not evaluated.\n\n"
        "Raises TypeError for a value that is not a number, an unknown keyword, a "
        "keyword the flag does not take (method and phase for flag 0 to 2) or one it "
        "needs left out; ValueError for a "
        "flag outside 0 to 7, a value that is not finite, or a method or phase "
        "not listed above. Range warnings are "
        "returned in message_line, never printed.");
}

std::string statesDoc() {
    return wrapped(
        std::string("states(flag, **values) -> StateArrays\n\n"
                    "Many calculations of one flag in one call: each keyword is a number or "
                    "an array of any shape, broadcast together as in a NumPy ufunc, and every "
                    "element is solved exactly as state() solves it. For example "
                    "states(flag=0, P=numpy.full(100, 1.0), T=numpy.linspace(20, 400, 100)).\n\n") +
        keywordText() +
        "\nReturns a StateArrays with one array of the broadcast shape per field, under the "
        "names of State: float32 for values, int32 for flag, choice, iterations and region "
        "(compare with Region members), bool for converged, str for solver_message, "
        "message_line, limited (the names joined by a blank, e.g. 'P h') and warnings (joined "
        "by '; '). A text field N "
        "is held as uint16 codes, N_codes, into the tuple of its distinct texts, N_texts; N "
        "itself, the str array, is made from them when first read; the warnings are listed "
        "only then: as heard while they were calculated for whole flag 0 states inside the "
        "fixed ranges, by evaluating the state returned again for the others. Values alike "
        "for every "
        "element (flag, method, ...) are held once, as read-only arrays. With fields= only "
        "those fields are computed and a PartialStates is returned, one array per field of "
        "state(fields=...)'s answer. The interpreter "
        "lock is released while the states are solved, so threads run in parallel; Ctrl-C "
        "stops a long call within milliseconds with KeyboardInterrupt.\n\n"
        "Raises TypeError and ValueError as state() does, naming the argument (and the "
        "element of an array), and ValueError for shapes that do not broadcast.");
}

}  // namespace

void bindStates(py::module_& module) {
    const py::module_ numpy = py::module_::import("numpy");
    // The regions by the names h2oprops-eval writes, as an IntEnum so that an
    // int32 array of regions compares with its members.
    py::list members;
    for (const Region region :
         {Region::NoState, Region::Subcooled, Region::Saturated, Region::Superheated}) {
        std::string name(regionName(region));
        for (char& c : name) c = static_cast<char>(c - 'a' + 'A');
        members.append(py::make_tuple(name, static_cast<std::int32_t>(region)));
    }
    const py::module_ enumModule = py::module_::import("enum");
    py::object region = enumModule.attr("IntEnum")("Region", members);
    // Printed by name (Region.SATURATED) rather than as the bare number.
    region.attr("__str__") = enumModule.attr("Enum").attr("__str__");
    region.attr("__format__") = enumModule.attr("Enum").attr("__format__");
    region.attr("__module__") = "h2oprops";
    region.attr("__doc__") = wrapped(
        "The phase region of a state: SUBCOOLED liquid, SATURATED mixture, SUPERHEATED "
        "vapour; NONE for a state not calculated. Compares equal to its int (-1 to 2), as "
        "the int32 region arrays of states() hold it.");
    module.attr("Region") = region;

    const PythonTypes types{numpy.attr("float32"), region};
    bindState(module, types);

    ArrayNames arrays;
    const auto add = [&arrays](std::string name, std::string doc, bool text) {
        arrays.names.push_back(std::move(name));
        arrays.docs.push_back(std::move(doc));
        arrays.text.push_back(text);
    };
    const auto isText = [](const FieldInfo& field) {
        return field.kind == FieldKind::Text || field.kind == FieldKind::Names;
    };
    for (const FieldInfo& field : stateFields()) {
        add(snakeCase(field.name), fieldDoc(field, true), isText(field));
    }
    add("properties", "PropertyArrays: the properties, one float32 array each", false);
    add("derivatives", "DerivativeArrays: the derivatives, one float32 array each", false);
    add("transport", "TransportArrays: the transport values, one float32 array each", false);
    add(snakeCase(messageLineField().name),
        "str array: the last range warning of each calculation, without leading and trailing "
        "blanks ('' when none)",
        true);
    add(snakeCase(warningsField().name),
        "str array: the range warnings of each state returned, State.warnings joined by '; ' "
        "('' when none, and for a 'no-state' answer); listed when warnings, warnings_codes "
        "or warnings_texts is first read: a whole flag 0 state inside the fixed ranges keeps "
        "the warnings it heard as it was calculated, any other state is evaluated again at "
        "its region, pressure and temperature then, so a call whose warnings are never read "
        "does not pay for that",
        true);
    for (const FieldInfo& field : inversionFields()) {
        add(snakeCase(field.name), inversionDoc(field, true), field.kind != FieldKind::Boolean);
    }
    bindArrays<StateArrays>(module, "StateArrays",
                            "Many calculated states, as states() returns them: one array per "
                            "field of State, each of the broadcast shape of the entries. A text "
                            "field N is also given as N_codes, small integer codes into the "
                            "tuple N_texts; its str array is made from them when first read. "
                            "Values alike for every element (flag, method, ...) are held once, "
                            "as read-only arrays.",
                            arrays);
    bindPartial(module, types);
    bindGroupArrays<PropertyArrays, PropertyValues>(
        module, "PropertyArrays", "The properties of many states, one float32 array each.",
        propertyFields());
    bindGroupArrays<DerivativeArrays, DerivativeValues>(
        module, "DerivativeArrays", "The derivatives of many states, one float32 array each.",
        derivativeFields());
    bindGroupArrays<TransportArrays, TransportValues>(
        module, "TransportArrays",
        "The transport values of many states, one float32 array "
        "each.",
        transportFields());

    module.def(
        "state",
        [types](const py::args& args, const py::kwargs& kwargs) {
            return state(args, kwargs, types);
        },
        stateDoc().c_str());
    module.def("states", &states, statesDoc().c_str());
}

}  // namespace h2oprops::python
