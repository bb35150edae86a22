// Every correlation under its own name, for a number or an array of any shape.
#include <array>
#include <string>

#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_derivatives.h"
#include "h2oprops/correlations/subcooled_liquid.h"
#include "h2oprops/correlations/superheated_derivatives.h"
#include "h2oprops/correlations/superheated_vapour.h"
#include "python/arrays.h"
#include "python/module.h"

namespace h2oprops::python {
namespace {

using One = float (*)(float, MessageLine&);
using Two = float (*)(float, float, MessageLine&);

/// A correlation and what its docstring says: the quantity with its unit, and
/// where the fit is valid.
struct Entry {
    const char* name;
    One one;
    Two two;
    const char* argument;  // of a one-argument fit: "P" or "T"
    const char* result;
    const char* range;
};

constexpr Entry of(const char* name, One f, const char* argument, const char* result,
                   const char* range) {
    return {name, f, nullptr, argument, result, range};
}

constexpr Entry of(const char* name, Two f, const char* result, const char* range) {
    return {name, nullptr, f, nullptr, result, range};
}

// Ranges of the saturation-line fits.
constexpr const char* pressureRange = "0.002 <= P <= 21.5 MPa";
constexpr const char* temperatureRange = "18 <= T <= 373 deg C";
// The single-phase derivatives test no range of their own; what they call
// may warn.
constexpr const char* subcooledUnchecked =
    "No range test of its own: evaluated at (P, T) as given; PSAT warns outside "
    "18 <= T <= 373 deg C.";
constexpr const char* superheatedUnchecked =
    "No range test of its own: evaluated at (P, T) as given; TSAT warns outside "
    "0.002 <= P <= 21.5 MPa.";

constexpr std::array table{
    // Saturation curve and its slopes.
    of("PSAT", PSAT, "T", "saturation pressure, MPa", temperatureRange),
    of("TSAT", TSAT, "P", "saturation temperature, deg C", pressureRange),
    of("DPDT", DPDT, "T", "slope of the saturation pressure dPsat/dT, MPa/K", temperatureRange),
    of("DTDP", DTDP, "P", "slope of the saturation temperature dTsat/dP, K/MPa", pressureRange),
    // Saturated liquid, of the pressure.
    of("VF", VF, "P", "specific volume of saturated liquid, m^3/kg", pressureRange),
    of("HF", HF, "P", "enthalpy of saturated liquid, kJ/kg", pressureRange),
    of("SF", SF, "P", "entropy of saturated liquid, kJ/kg K", pressureRange),
    of("DF", DF, "P", "density of saturated liquid, kg/m^3", pressureRange),
    of("CPF", CPF, "P", "isobaric specific heat of saturated liquid, kJ/kg K",
       "0.03 <= P <= 21.5 MPa"),
    of("VISCF", VISCF, "P", "dynamic viscosity of saturated liquid, 10^-6 kg/m s",
       "0.035 <= P <= 21.45 MPa"),
    of("DVFDP", DVFDP, "P", "slope of VF along saturation, m^3/kg per MPa", pressureRange),
    of("DHFDP", DHFDP, "P", "slope of HF along saturation, kJ/kg per MPa", pressureRange),
    of("DSFDP", DSFDP, "P", "slope of SF along saturation, kJ/kg K per MPa", pressureRange),
    // Saturated vapour, of the pressure.
    of("VG", VG, "P", "specific volume of saturated vapour, m^3/kg", pressureRange),
    of("HG", HG, "P", "enthalpy of saturated vapour, kJ/kg", pressureRange),
    of("SG", SG, "P", "entropy of saturated vapour, kJ/kg K", pressureRange),
    of("DG", DG, "P", "density of saturated vapour, kg/m^3", pressureRange),
    of("CPG", CPG, "P", "isobaric specific heat of saturated vapour, kJ/kg K",
       "0.05 <= P <= 20.4 MPa"),
    of("VISCG", VISCG, "P", "dynamic viscosity of saturated vapour, 10^-6 kg/m s",
       "0.04 <= P <= 21.35 MPa"),
    of("DVGDP", DVGDP, "P", "slope of VG along saturation, m^3/kg per MPa", pressureRange),
    of("DHGDP", DHGDP, "P", "slope of HG along saturation, kJ/kg per MPa",
       "0.002 <= P <= 21.55 MPa"),
    of("DSGDP", DSGDP, "P", "slope of SG along saturation, kJ/kg K per MPa", pressureRange),
    // Subcooled liquid, of pressure and temperature.
    of("VFSUB", VFSUB, "specific volume of subcooled liquid, m^3/kg",
       "PSAT(T) <= P <= 18 MPa and 91.79 <= T <= 357.03 deg C"),
    of("HFSUB", HFSUB, "enthalpy of subcooled liquid, kJ/kg",
       "PSAT(T) <= P <= 18 MPa and 91.79 <= T <= 357.03 deg C"),
    of("SFSUB", SFSUB, "entropy of subcooled liquid, kJ/kg K",
       "PSAT(T) <= P <= 18 MPa and 89.96 <= T <= 357.03 deg C"),
    of("DFSUB", DFSUB, "density of subcooled liquid, kg/m^3",
       "PSAT(T) <= P <= 18 MPa and 91.79 <= T <= 357.03 deg C"),
    of("CPFSUB", CPFSUB, "isobaric specific heat of subcooled liquid, kJ/kg K",
       "PSAT(T) <= P <= 18 MPa and 89.96 <= T <= 357.03 deg C"),
    of("DHFSUBDP", DHFSUBDP, "derivative dHFSUB/dP at constant T, kJ/kg per MPa",
       subcooledUnchecked),
    of("DHFSUBDT", DHFSUBDT, "derivative dHFSUB/dT at constant P, kJ/kg K", subcooledUnchecked),
    of("DDFSUBDP", DDFSUBDP, "derivative dDFSUB/dP at constant T, kg/m^3 per MPa",
       subcooledUnchecked),
    of("DDFSUBDT", DDFSUBDT, "derivative dDFSUB/dT at constant P, kg/m^3 K", subcooledUnchecked),
    of("DSFSUBDP", DSFSUBDP, "derivative dSFSUB/dP at constant T, kJ/kg K per MPa",
       "PSAT(T) <= P <= 18 MPa and 89.96 <= T <= 357.03 deg C, the range of SFSUB, "
       "whose warnings it writes"),
    of("DSFSUBDT", DSFSUBDT, "derivative dSFSUB/dT at constant P, kJ/kg K per K",
       subcooledUnchecked),
    // Superheated vapour, of pressure and temperature.
    of("VGSUB", VGSUB, "specific volume of superheated vapour, m^3/kg",
       "0.085 <= P <= 18 MPa and TSAT(P) <= T <= 450 deg C"),
    of("HGSUB", HGSUB, "enthalpy of superheated vapour, kJ/kg",
       "0.075 <= P <= 18 MPa and TSAT(P) <= T <= 450 deg C"),
    of("SGSUB", SGSUB, "entropy of superheated vapour, kJ/kg K",
       "0.07 <= P <= 18 MPa and TSAT(P) <= T <= 450 deg C"),
    of("DGSUP", DGSUP, "density of superheated vapour, kg/m^3",
       "0.085 <= P <= 18 MPa and TSAT(P) <= T <= 450 deg C"),
    of("CPGSUB", CPGSUB, "isobaric specific heat of superheated vapour, kJ/kg K",
       "0.07 <= P <= 14 MPa and TSAT(P) <= T <= 400 deg C"),
    of("DHGSUBDP", DHGSUBDP, "derivative dHGSUB/dP at constant T, kJ/kg per MPa",
       superheatedUnchecked),
    of("DHGSUBDT", DHGSUBDT, "derivative dHGSUB/dT at constant P, kJ/kg K", superheatedUnchecked),
    of("DDGSUPDP", DDGSUPDP, "derivative dDGSUP/dP at constant T, kg/m^3 per MPa",
       "No range test of its own; the DGSUP it calls is limited to its range and warns"),
    of("DDGSUPDT", DDGSUPDT, "derivative dDGSUP/dT at constant P, kg/m^3 K",
       "No range test of its own; the DGSUP it calls is limited to its range and warns"),
    of("DSGSUBDP", DSGSUBDP, "derivative dSGSUB/dP at constant T, kJ/kg K per MPa",
       superheatedUnchecked),
    of("DSGSUBDT", DSGSUBDT, "derivative dSGSUB/dT at constant P, kJ/kg K per K",
       superheatedUnchecked),
};

const char* argumentUnit(const std::string& argument) {
    return argument == "P" ? "pressure, MPa" : "temperature, deg C";
}

std::string docstring(const Entry& entry) {
    const bool two = entry.two != nullptr;
    const std::string name = entry.name;
    const std::string arguments = two ? "P, T" : entry.argument;
    std::string doc = name + "(" + arguments + ") -> (value, warning)\n\n";
    std::string result = entry.result;
    result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
    doc += result;
    if (two) {
        doc += ", of pressure and temperature.\n\n";
    } else {
        doc += std::string(", of the ") + (entry.argument[0] == 'P' ? "pressure" : "temperature") +
               ".\n\n";
    }
    doc += "Arguments:\n";
    if (two) {
        doc += "    P: pressure, MPa\n    T: temperature, deg C\n";
    } else {
        doc += "    " + std::string(entry.argument) + ": " + argumentUnit(entry.argument) + "\n";
    }
    const std::string range = entry.range;
    if (range.rfind("No range", 0) == 0) {
        doc += "\n" + range + "\n";
    } else {
        doc += "\nValid for " + range +
               ". Outside, the fit is evaluated at the violated bound and the warning names "
               "the fit and the bound.\n";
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
py::object evaluate(const Entry& entry, std::span<const FloatArgument> arguments) {
    std::vector<Broadcast::Input> inputs;
    for (const FloatArgument& argument : arguments) {
        inputs.push_back({&argument.name, &argument.shape});
    }
    const Broadcast broadcast(inputs);
    py::array_t<float> values(broadcast.shape());
    TextColumn warnings(broadcast.size());
    {
        float* out = values.mutable_data();
        const float* x = arguments[0].data();
        const float* y = arguments.size() > 1 ? arguments[1].data() : nullptr;
        py::gil_scoped_release released;
        broadcast.forEach([&](std::size_t element, std::span<const py::ssize_t> at) {
            MessageLine messages;  // each element is a call of its own
            out[element] = entry.one != nullptr ? entry.one(x[at[0]], messages)
                                                : entry.two(x[at[0]], y[at[1]], messages);
            warnings.set(element, stripped(messages.view()));
        });
    }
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
    for (const Entry& entry : table) {
        const std::string doc = docstring(entry);
        if (entry.one != nullptr) {
            const std::string argument = entry.argument;
            module.def(
                entry.name,
                [&entry, argument](const py::object& x) {
                    const FloatArgument arguments[] = {floatArgument(x, argument)};
                    return evaluate(entry, arguments);
                },
                py::arg(entry.argument), doc.c_str());
        } else {
            module.def(
                entry.name,
                [&entry](const py::object& P, const py::object& T) {
                    const FloatArgument arguments[] = {floatArgument(P, "P"),
                                                       floatArgument(T, "T")};
                    return evaluate(entry, arguments);
                },
                py::arg("P"), py::arg("T"), doc.c_str());
        }
    }
}

}  // namespace h2oprops::python
