// One calculation, and many at once: state() and states(), with the keyword
// rules of the batch front end's state request, their result objects, and the
// Region enum.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "h2oprops/solver/bracketed.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/fields.h"
#include "h2oprops/solver/keywords.h"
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
};

void solve(const StateEntry& entry, const SolveOptions& options, Solved& solved) {
    solved.record = StateRecord{};
    solved.messages = MessageLine{};
    solved.method = options.method;
    solved.outcome = solveEntry(entry, options, solved.record, solved.messages);
    solved.limited = limitedInputs(entry);
    const PairInfo* pair = pairOfFlag(entry.flag);
    solved.pair = pair != nullptr ? pair->name : std::string_view();
}

// A pair without a FLAG, by the bracketed search.
void solve(const PairEntry& entry, const SolveOptions& options, Solved& solved) {
    solved.messages = MessageLine{};
    solved.method = InversionMethod::Bracketed;
    solved.outcome = solvePair(entry, options.phase, options.side, solved.record, solved.messages);
    solved.limited = limitedInputs(entry);
    solved.pair = entry.pair->name;
}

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
};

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
        if (name == methodKeyword || name == phaseKeyword || name == sideKeyword) {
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

    /// The calculation of one element: its FLAG's, or its pair's.
    void solveAt(std::span<const py::ssize_t> offsets, const SolveOptions& options,
                 Solved& solved) {
        if (request_.pair == nullptr) {
            solve(at(offsets), options, solved);
            return;
        }
        load(offsets);
        std::string error;
        std::int32_t flag = -1;
        const std::optional<PairEntry> entry = pairFromInputs(inputs_, flag, error);
        if (!entry) throw std::logic_error("h2oprops: " + error);
        solve(*entry, options, solved);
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
            return py::str(std::string(stripped(record.solverMessage.view())));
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
        [](const Solved& solved) { return std::string(stripped(solved.messages.view())); },
        "str: the last range warning of the calculation, without leading and trailing blanks "
        "('' when none); screen 1, row 15");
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
        const std::string_view warning = stripped(solved.messages.view());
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

/// A record of arrays, one per field, in the order of the fields; bound as
/// StateArrays and as the three group classes.
template <int Kind>
struct Arrays {
    std::vector<py::object> values;
};
using StateArrays = Arrays<0>;
using PropertyArrays = Arrays<1>;
using DerivativeArrays = Arrays<2>;
using TransportArrays = Arrays<3>;

template <class Record>
py::class_<Record> bindArrays(py::module_& module, const char* name, const char* doc,
                              const std::vector<std::string>& names,
                              const std::vector<std::string>& docs) {
    py::class_<Record> record(module, name);
    record.doc() = wrapped(doc);
    for (std::size_t i = 0; i < names.size(); ++i) {
        record.def_property_readonly(
            names[i].c_str(), [i](const Record& arrays) { return arrays.values[i]; },
            docs[i].c_str());
    }
    record.def(
        "as_dict",
        [names](const Record& arrays) {
            py::dict dict;
            for (std::size_t i = 0; i < names.size(); ++i) {
                const py::object& value = arrays.values[i];
                dict[py::str(names[i])] =
                    py::hasattr(value, "as_dict") ? value.attr("as_dict")() : value;
            }
            return dict;
        },
        "A dict of every array by its attribute name, the groups as dicts.");
    record.def("__repr__", [name = std::string(name)](const Record& arrays) {
        std::string shape = "()";
        for (const py::object& value : arrays.values) {
            if (py::isinstance<py::array>(value)) {
                shape = py::str(value.attr("shape"));
                break;
            }
        }
        return "<h2oprops." + name + " of shape " + shape + ">";
    });
    return record;
}

template <class Record, class Group>
void bindGroupArrays(py::module_& module, const char* name, const char* doc,
                     std::span<const GroupField<Group>> fields) {
    std::vector<std::string> names;
    std::vector<std::string> docs;
    for (const GroupField<Group>& field : fields) {
        names.push_back(snakeCase(field.info.name));
        docs.push_back(fieldDoc(field.info, true));
    }
    bindArrays<Record>(module, name, doc, names, docs);
}

/// The float32 columns of one value group, filled element by element.
template <class Group>
class GroupColumns {
  public:
    GroupColumns(std::span<const GroupField<Group>> fields, const std::vector<py::ssize_t>& shape)
        : fields_(fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            arrays_.emplace_back(shape);
            out_.push_back(arrays_.back().mutable_data());
        }
    }

    void set(std::size_t element, const Group& values) {
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            out_[i][element] = values.*fields_[i].member;
        }
    }

    template <class Record>
    Record finish() const {
        Record record;
        for (const py::array_t<float>& array : arrays_) record.values.push_back(array);
        return record;
    }

  private:
    std::span<const GroupField<Group>> fields_;
    std::vector<py::array_t<float>> arrays_;
    std::vector<float*> out_;
};

/// The columns of the record's own fields, and of message_line.
class ScalarColumns {
  public:
    explicit ScalarColumns(const std::vector<py::ssize_t>& shape, std::size_t size)
        : solverMessage_(size), limited_(size), messageLine_(size), shape_(shape) {
        for (const FieldInfo& field : inversionFields()) {
            if (field.kind == FieldKind::Boolean) {
                severalInPhase_ = py::array_t<bool>(shape);
                severalInPhaseOut_ = severalInPhase_.mutable_data();
            } else {
                inversionTexts_.emplace_back(size);
            }
        }
        for (const FieldInfo& field : stateFields()) {
            switch (field.kind) {
                case FieldKind::Real:
                    reals_.push_back(
                        {memberOf(realMembers, field.name), py::array_t<float>(shape)});
                    break;
                case FieldKind::Integer:
                    integers_.push_back(
                        {memberOf(integerMembers, field.name), py::array_t<std::int32_t>(shape)});
                    break;
                default:
                    break;
            }
        }
        region_ = py::array_t<std::int32_t>(shape);
        converged_ = py::array_t<bool>(shape);
        for (auto& column : reals_) realOut_.push_back(column.second.mutable_data());
        for (auto& column : integers_) integerOut_.push_back(column.second.mutable_data());
        regionOut_ = region_.mutable_data();
        convergedOut_ = converged_.mutable_data();
    }

    void set(std::size_t element, const Solved& solved) {
        const StateRecord& record = solved.record;
        for (std::size_t i = 0; i < reals_.size(); ++i) {
            realOut_[i][element] = record.*reals_[i].first;
        }
        for (std::size_t i = 0; i < integers_.size(); ++i) {
            integerOut_[i][element] = record.*integers_[i].first;
        }
        regionOut_[element] = static_cast<std::int32_t>(record.region);
        convergedOut_[element] = converged(record);
        solverMessage_.set(element, stripped(record.solverMessage.view()));
        // Few distinct lists, so the text is built only when there is one.
        limited_.set(element, solved.limited.empty() ? std::string() : joinedNames(solved.limited));
        messageLine_.set(element, stripped(solved.messages.view()));
        std::size_t text = 0;
        for (const FieldInfo& field : inversionFields()) {
            if (field.kind == FieldKind::Boolean) {
                severalInPhaseOut_[element] = solved.outcome.severalInPhase;
            } else if (field.kind == FieldKind::Names) {
                const bool any = solved.outcome.outcome == Outcome::Ambiguous;
                inversionTexts_[text++].set(
                    element, any ? joinedNames(otherPhases(solved.outcome)) : std::string());
            } else {
                inversionTexts_[text++].set(element, inversionText(field.name, solved));
            }
        }
    }

    /// The arrays in the order of the fields.
    void finish(StateArrays& out) const {
        std::size_t real = 0;
        std::size_t integer = 0;
        for (const FieldInfo& field : stateFields()) {
            switch (field.kind) {
                case FieldKind::Real:
                    out.values.push_back(reals_[real++].second);
                    break;
                case FieldKind::Integer:
                    out.values.push_back(integers_[integer++].second);
                    break;
                case FieldKind::Region:
                    out.values.push_back(region_);
                    break;
                case FieldKind::Text:
                    out.values.push_back(solverMessage_.toArray(shape_));
                    break;
                case FieldKind::Boolean:
                    out.values.push_back(converged_);
                    break;
                case FieldKind::Names:
                    out.values.push_back(limited_.toArray(shape_));
                    break;
            }
        }
    }

    /// The columns after the three groups: message_line, then those of the
    /// inversion in the order of inversionFields().
    void finishAfterGroups(StateArrays& out) const {
        out.values.push_back(messageLine_.toArray(shape_));
        std::size_t text = 0;
        for (const FieldInfo& field : inversionFields()) {
            if (field.kind == FieldKind::Boolean) {
                out.values.push_back(severalInPhase_);
            } else {
                out.values.push_back(inversionTexts_[text++].toArray(shape_));
            }
        }
    }

  private:
    std::vector<std::pair<float StateRecord::*, py::array_t<float>>> reals_;
    std::vector<std::pair<std::int32_t StateRecord::*, py::array_t<std::int32_t>>> integers_;
    std::vector<float*> realOut_;
    std::vector<std::int32_t*> integerOut_;
    py::array_t<std::int32_t> region_;
    py::array_t<bool> converged_;
    std::int32_t* regionOut_ = nullptr;
    bool* convergedOut_ = nullptr;
    TextColumn solverMessage_;
    TextColumn limited_;
    TextColumn messageLine_;
    std::vector<TextColumn> inversionTexts_;  // the fields of the inversion but the boolean
    py::array_t<bool> severalInPhase_;
    bool* severalInPhaseOut_ = nullptr;
    std::vector<py::ssize_t> shape_;
};

py::object states(const py::args& args, const py::kwargs& kwargs) {
    const Request request = readRequest("states", args, kwargs, true);
    Entries entries(request);
    const Broadcast& broadcast = entries.broadcast();
    ScalarColumns scalars(broadcast.shape(), broadcast.size());
    GroupColumns<PropertyValues> properties(propertyFields(), broadcast.shape());
    GroupColumns<DerivativeValues> derivatives(derivativeFields(), broadcast.shape());
    GroupColumns<TransportValues> transport(transportFields(), broadcast.shape());
    {
        py::gil_scoped_release released;
        Solved solved;
        broadcast.forEach([&](std::size_t element, std::span<const py::ssize_t> at) {
            entries.solveAt(at, request.options, solved);
            scalars.set(element, solved);
            properties.set(element, solved.record.properties);
            derivatives.set(element, solved.record.derivatives);
            transport.set(element, solved.record.transport);
        });
    }
    StateArrays out;
    scalars.finish(out);
    out.values.push_back(py::cast(properties.finish<PropertyArrays>()));
    out.values.push_back(py::cast(derivatives.finish<DerivativeArrays>()));
    out.values.push_back(py::cast(transport.finish<TransportArrays>()));
    scalars.finishAfterGroups(out);
    return py::cast(std::move(out));
}

py::object state(const py::args& args, const py::kwargs& kwargs) {
    const Request request = readRequest("state", args, kwargs, false);
    Entries entries(request);
    Solved solved;
    {
        py::gil_scoped_release released;
        const std::vector<py::ssize_t> offsets(request.keywords.size(), 0);
        entries.solveAt(offsets, request.options, solved);
    }
    return py::cast(std::move(solved));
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
        "(a Region), converged, limited, solver_message, message_line, method, "
        "outcome, limit, others, several_in_phase, and the "
        "groups properties, derivatives and transport; every real value is a numpy.float32.\n\n"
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
        "message_line and limited (the names joined by a blank, e.g. 'P h'). The interpreter "
        "lock is released while the states are solved, so threads run in parallel.\n\n"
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

    std::vector<std::string> names;
    std::vector<std::string> docs;
    for (const FieldInfo& field : stateFields()) {
        names.push_back(snakeCase(field.name));
        docs.push_back(fieldDoc(field, true));
    }
    names.insert(names.end(),
                 {"properties", "derivatives", "transport", snakeCase(messageLineField().name)});
    docs.insert(docs.end(), {"PropertyArrays: the properties, one float32 array each",
                             "DerivativeArrays: the derivatives, one float32 array each",
                             "TransportArrays: the transport values, one float32 array each",
                             "str array: the last range warning of each calculation, without "
                             "leading and trailing blanks ('' when none)"});
    for (const FieldInfo& field : inversionFields()) {
        names.push_back(snakeCase(field.name));
        docs.push_back(inversionDoc(field, true));
    }
    bindArrays<StateArrays>(module, "StateArrays",
                            "Many calculated states, as states() returns them: one array per "
                            "field of State, each of the broadcast shape of the entries.",
                            names, docs);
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

    module.def("state", &state, stateDoc().c_str());
    module.def("states", &states, statesDoc().c_str());
}

}  // namespace h2oprops::python
