// The Python module h2oprops.
#include "python/module.h"

#include "python/arrays.h"

// Runs when Python first imports the module: it sets the docstring options and the module's own
// text, then lets the two bind functions add everything callable.
PYBIND11_MODULE(h2oprops, module) {
    namespace py = pybind11;
    // Each docstring starts with its own signature line, in Python's terms.
    py::options options;
    // This holds for functions defined while options is alive, so it must come before both bind
    // calls; the destructor restores the earlier setting.
    options.disable_function_signatures();
    module.doc() = h2oprops::python::wrapped(
        "Properties of water and steam from compact curve fits, as the h2oprops programs "
        "compute them.\n\n"
        "Every correlation under its own name (TSAT, HGSUB, ...), for a number or a NumPy "
        "array of any shape, returning float32 values with their range warnings; state() for "
        "one calculation of a state from two known values and states() for arrays of them, "
        "exactly as h2oprops-eval computes them.\n\n"
        "Units: pressure MPa, temperature deg C, volume m^3, density kg/m^3, enthalpy kJ/kg, "
        "entropy and specific heat kJ/kg K.");
    h2oprops::python::bindCorrelations(module);
    h2oprops::python::bindStates(module);
}
