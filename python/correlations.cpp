// Every correlation under its own name, for a number or an array of any shape.
#include <cctype>
#include <string>

#include "h2oprops/correlations/catalogue.h"
#include "python/arrays.h"
#include "python/module.h"

namespace h2oprops::python {
namespace {

// Turns each entry of correlationTable() into a Python function whose docstring is built from that
// same entry. bindCorrelations chooses a one- or two-argument wrapper by whether entry.one is set;
// the wrapper converts its Python objects to FloatArgument, and evaluate broadcasts them and calls
// the entry's function for each element. Values and warnings are stored under the same element
// index, then returned as a pair of scalars or a pair of arrays.
std::string argumentText(const CorrelationArgument& argument) {
    const std::string quantity = argument.name == "P" ? "pressure" : "temperature";
    return "    " + std::string(argument.name) + ": " + quantity + ", " +
           std::string(argument.unit) + "\n";
}

std::string docstring(const CorrelationInfo& entry) {
    const bool two = entry.arity() == 2;
    // With pybind11's own signatures switched off in module.cpp, this line is the only place the
    // parameters are listed.
    std::string doc = std::string(entry.name) + "(" + std::string(entry.arguments[0].name) +
                      (two ? ", " + std::string(entry.arguments[1].name) : std::string()) +
                      ") -> (value, warning)\n\n";
    // The second letter decides: "density" becomes "Density", but in "dHFSUB/dP" it is the capital
    // H, so the first letter stays small.
    std::string quantity(entry.quantity);
    // A sentence starts with a capital, but dHFSUB/dP keeps its spelling.
    if (quantity.size() > 1 && std::islower(static_cast<unsigned char>(quantity[1])) != 0) {
        quantity[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(quantity[0])));
    }
    doc += quantity + (entry.unit.empty() ? "" : ", " + std::string(entry.unit)) + ".\n\n";
    doc += "Arguments:\n";
    for (std::int32_t i = 0; i < entry.arity(); ++i) {
        doc += argumentText(entry.arguments[static_cast<std::size_t>(i)]);
    }
    const std::string range = validRange(entry);
    if (entry.limitsItself) {
        doc += "\nValid for " + range +
               ". Outside, the fit is evaluated at the violated bound and the warning names "
               "the fit and the bound.\n";
    } else {
        doc += "\nValid for " + range +
               ". Outside, it is evaluated at the arguments as given and writes no warning of "
               "its own; the fits it calls may warn.\n";
    }
    doc += "\nEach argument is a real number or an array of any shape";
    doc += two ? " (P and T broadcast together as in a NumPy ufunc)" : "";
    doc +=
        ", rounded to float32. A number gives (float32 value, warning str), '' when the "
        "value needed no warning; an array gives (float32 array of values, str array of "
        "warnings), one per element. Nothing is printed.";
    return wrapped(doc);
}

/// The values and warnings of one correlation over its broadcast arguments.
py::object evaluate(const CorrelationInfo& entry, std::span<const FloatArgument> arguments) {
    // Kept in argument order, so that at[0] in the loop is the offset into the first argument and
    // at[1] into the second.
    std::vector<Broadcast::Input> inputs;
    for (const FloatArgument& argument : arguments) {
        inputs.push_back({&argument.name, &argument.shape});
    }
    const Broadcast broadcast(inputs);
    py::array_t<float> values(broadcast.shape());
    TextColumn warnings(broadcast.size());
    {
        // Plain pointers are taken before the loop, which forEachReleased runs without the
        // interpreter lock, so numbers are read and written without touching Python objects.
        float* out = values.mutable_data();
        const float* x = arguments[0].data();
        // Null for a one-argument entry; only the entry.two branch reads it, and bindCorrelations
        // passes two arguments whenever entry.one is null.
        const float* y = arguments.size() > 1 ? arguments[1].data() : nullptr;
        forEachReleased(broadcast, [&](std::size_t element, std::span<const py::ssize_t> at) {
            MessageLine messages;  // each element is a call of its own
            out[element] = entry.one != nullptr ? entry.one(x[at[0]], messages)
                                                : entry.two(x[at[0]], y[at[1]], messages);
            warnings.set(element, withoutBlanks(messages.view()));
        });
    }
    // One array among the arguments is enough for an array result: a number P with a T of shape
    // (1,) gives arrays of shape (1,), not scalars.
    bool scalar = true;
    for (const FloatArgument& argument : arguments) scalar = scalar && argument.scalar;
    if (scalar) {
        return py::make_tuple(float32Scalar(values.data()[0]),
                              py::str(std::string(warnings.at(0))));
    }
    return py::make_tuple(values, warnings.toArray(broadcast.shape()));
}

}  // namespace

void bindCorrelations(py::module_& module) {
    for (const CorrelationInfo& entry : correlationTable()) {
        const std::string doc = docstring(entry);
        const std::string name(entry.name);
        if (entry.one != nullptr) {
            const std::string argument(entry.arguments[0].name);
            // The lambda keeps a reference to the table's entry, which must therefore outlive the
            // Python function, but its own copy of the argument name, since the local string ends
            // with this iteration.
            module.def(
                name.c_str(),
                [&entry, argument](const py::object& x) {
                    const FloatArgument arguments[] = {floatArgument(x, argument)};
                    return evaluate(entry, arguments);
                },
                py::arg(argument.c_str()), doc.c_str());
        } else {
            module.def(
                name.c_str(),
                [&entry](const py::object& P, const py::object& T) {
                    // P must stay first: evaluate passes the arguments to entry.two by position.
                    const FloatArgument arguments[] = {floatArgument(P, "P"),
                                                       floatArgument(T, "T")};
                    return evaluate(entry, arguments);
                },
                py::arg("P"), py::arg("T"), doc.c_str());
        }
    }
}

}  // namespace h2oprops::python
