// The record of a calculation as values to write, and as JSON.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "app/eval/cells.h"
#include "app/eval/json.h"

namespace h2oprops::batch {
namespace {

constexpr std::size_t scalarCount = static_cast<std::size_t>(Scalar::Limited) + 1;

Scalar scalarNamed(std::string_view name) {
    if (name == "pressure") return Scalar::Pressure;
    if (name == "temperature") return Scalar::Temperature;
    if (name == "flag") return Scalar::Flag;
    if (name == "choice") return Scalar::Choice;
    if (name == "choiceValue") return Scalar::ChoiceValue;
    if (name == "tolerance") return Scalar::Tolerance;
    if (name == "iterations") return Scalar::Iterations;
    if (name == "region") return Scalar::Region;
    if (name == "solverMessage") return Scalar::SolverMessage;
    if (name == "converged") return Scalar::Converged;
    return Scalar::Limited;  // the last of them
}

// The fields of a whole state in the order of the walk, a keyword answer's
// inversion members included, each with its JSON key made once.
struct WalkKeys {
    std::vector<const FieldInfo*> fields;
    std::vector<JsonKey> keys;

    /// The key made for `field`, looked for from `next` on (a positional
    /// answer skips the inversion members); null for a field out of the
    /// walk's order (a state asked for in part), which JSON then writes by
    /// its name.
    const JsonKey* find(const FieldInfo& field, std::size_t& next) const {
        const std::size_t end = std::min(fields.size(), next + 8);
        for (std::size_t i = next; i < end; ++i) {
            if (fields[i] == &field) {
                next = i + 1;
                return &keys[i];
            }
        }
        return nullptr;
    }

    /// The keys of the value groups and of the answer's place, made once.
    struct NamedKey {
        std::string_view name;
        JsonKey key;
    };
    std::array<NamedKey, 3> groupKeys{};
    JsonKey fileKey, lineKey;

    /// The key made for a group's name, or null.
    const JsonKey* groupKey(std::string_view name) const {
        for (const NamedKey& named : groupKeys) {
            // The names are the same constants, so mostly the same address.
            if (name.data() == named.name.data() || name == named.name) return &named.key;
        }
        return nullptr;
    }

    /// Whether the walk begins with the scalars of placedScalars() in the
    /// order of Scalar, each with its key made, so that JSON writes them as
    /// one run in that order.
    bool scalarsInOrder = false;

    /// Where the fields of a value group run one after another in the walk:
    /// at each place where a whole group was found to begin when the keys
    /// were made, its length; 0 elsewhere.
    std::vector<std::size_t> runLengths;

    /// The keys made for a group's fields, one after another in the walk
    /// from `next` on, or null when they are not.
    template <class Group>
    const JsonKey* run(std::span<const GroupField<Group>> group, std::size_t& next) const {
        std::size_t at = next;
        if (group.empty() || find(group[0].info, at) == nullptr) return nullptr;
        const std::size_t first = at - 1;
        // A field belongs to one group, so a run found for the group of its
        // first field is this group's.
        if (runLengths[first] != group.size()) return nullptr;
        next = first + group.size();
        return &keys[first];
    }

    /// Finds where each group runs whole in the walk and keeps its length.
    template <class Group>
    void findRun(std::span<const GroupField<Group>> group) {
        for (std::size_t first = 0; first + group.size() <= fields.size(); ++first) {
            bool whole = !group.empty();
            for (std::size_t i = 0; whole && i < group.size(); ++i) {
                whole = fields[first + i] == &group[i].info;
            }
            if (whole) runLengths[first] = group.size();
        }
    }
};

struct FieldRecorder {
    std::vector<const FieldInfo*>& fields;

    void number(const FieldInfo& f, float) { fields.push_back(&f); }
    void integer(const FieldInfo& f, std::int64_t) { fields.push_back(&f); }
    void text(const FieldInfo& f, std::string_view) { fields.push_back(&f); }
    void boolean(const FieldInfo& f, bool) { fields.push_back(&f); }
    void texts(const FieldInfo& f, std::span<const std::string_view>) { fields.push_back(&f); }
    void open(std::string_view) {}
    void close() {}
};

const WalkKeys& walkKeys() {
    static const WalkKeys keys = [] {
        WalkKeys out;
        StateAnswer whole;
        whole.method = InversionMethod{};
        visitState(whole, FieldRecorder{out.fields});
        for (const FieldInfo* field : out.fields) out.keys.push_back(jsonKey(field->name));
        const std::span<const PlacedScalar> scalars = placedScalars();
        out.scalarsInOrder = scalars.size() == scalarCount && out.fields.size() >= scalarCount;
        for (std::size_t i = 0; out.scalarsInOrder && i < scalars.size(); ++i) {
            out.scalarsInOrder = scalars[i].scalar == static_cast<Scalar>(i) &&
                                 out.fields[i] == scalars[i].field && out.keys[i].size > 0;
        }
        out.runLengths.assign(out.fields.size(), 0);
        for (std::size_t i = 0;
             const std::string_view name : {propertiesGroup, derivativesGroup, transportGroup}) {
            out.groupKeys[i++] = {name, jsonKey(name)};
        }
        out.fileKey = jsonKey("file");
        out.lineKey = jsonKey("line");
        out.findRun(propertyFields());
        out.findRun(derivativeFields());
        out.findRun(transportFields());
        return out;
    }();
    return keys;
}

// JSON: the walk written straight into the text.
struct JsonVisitor {
    JsonWriter& json;
    const WalkKeys& keys = walkKeys();
    std::size_t next = 0;  // in keys

    JsonName name(const FieldInfo& f) { return {f.name, keys.find(f, next)}; }

    void number(const FieldInfo& f, float x) { json.number(name(f), x); }
    void integer(const FieldInfo& f, std::int64_t n) { json.integer(name(f), n); }
    void text(const FieldInfo& f, std::string_view t) { json.text(name(f), t); }
    void boolean(const FieldInfo& f, bool b) { json.boolean(name(f), b); }
    void texts(const FieldInfo& f, std::span<const std::string_view> list) {
        json.texts(name(f), list);
    }
    void open(std::string_view group) { json.open(group); }
    void close() { json.close(); }

    /// The scalars of a whole state at once, in the order of Scalar: the
    /// numbers and integers as one run through a cursor, the texts after them
    /// by their made keys, without a switch or a key's search per member.
    void scalars(const StateAnswer& state) {
        if (!keys.scalarsInOrder) {
            for (const PlacedScalar& placed : placedScalars()) visitScalar(state, placed, *this);
            return;
        }
        const StateRecord& r = state.record;
        const JsonKey* const k = keys.keys.data();
        const FieldInfo* const* const f = keys.fields.data();
        // Seven members of at most a key and a number each (an integer is
        // at most 20 characters). The two puts are inlined (the attribute in
        // the place a lambda takes it) so that the cursor stays in a register.
        char* at = json.beginRun(7 * (JsonKey::width + Decimals::room));
        const auto number = [&](std::size_t i, float x) __attribute__((always_inline)) {
            at = json.putNumber(json.putKey(at, k[i]), f[i]->name, x);
        };
        const auto integer = [&](std::size_t i, std::int64_t n) __attribute__((always_inline)) {
            at = JsonWriter::putInteger(json.putKey(at, k[i]), n);
        };
        number(0, r.pressure);
        number(1, r.temperature);
        integer(2, r.flag);
        integer(3, r.choice);
        number(4, r.choiceValue);
        number(5, r.tolerance);
        integer(6, r.iterations);
        json.endRun(at);
        json.text({f[7]->name, &k[7]}, regionName(r.region));
        json.text({f[8]->name, &k[8]}, withoutBlanks(r.solverMessage.view()));
        json.boolean({f[9]->name, &k[9]}, converged(r));
        json.texts({f[10]->name, &k[10]}, std::span<const std::string_view>(state.limited));
        next = scalarCount;
    }

    /// A value group of a whole state at once, the keys made in the walk.
    template <class Group>
    void group(std::string_view groupName, const Group& values,
               std::span<const GroupField<Group>> fields) {
        json.open({groupName, keys.groupKey(groupName)});
        if (const JsonKey* made = keys.run(fields, next)) {
            json.madeNumbers(
                made, fields.size(), [&](std::size_t i) { return values.*fields[i].member; },
                [&](std::size_t i) { return fields[i].info.name; });
        } else {
            for (const auto& field : fields) number(field.info, values.*field.member);
        }
        json.close();
    }
};

}  // namespace

std::span<const PlacedScalar> placedScalars() {
    static const std::vector<PlacedScalar> scalars = [] {
        std::vector<PlacedScalar> out;
        for (const FieldInfo& field : stateFields()) {
            out.push_back({&field, scalarNamed(field.name)});
        }
        return out;
    }();
    return scalars;
}

const PlacedScalar* placedScalarOf(const FieldInfo* field) {
    for (const PlacedScalar& placed : placedScalars()) {
        if (placed.field == field) return &placed;
    }
    return nullptr;
}

void appendStateJson(OutputText& out, Decimals& decimals, const StateAnswer& state,
                     const Place& place) {
    JsonWriter json(out, &decimals);
    json.open();
    const WalkKeys& keys = walkKeys();
    visitState(state, JsonVisitor{json, keys});
    if (!place.file.empty()) json.text({"file", &keys.fileKey}, place.file);
    json.integer({"line", &keys.lineKey}, place.line);
    json.close();
}

std::string stateJson(const StateAnswer& state, const Place& place) {
    OutputText out;
    Decimals decimals;
    appendStateJson(out, decimals, state, place);
    return std::string(out.view());
}

}  // namespace h2oprops::batch
