// The parts of the Python module h2oprops, each adding its functions.
#pragma once

#include <pybind11/pybind11.h>

namespace h2oprops::python {

namespace py = pybind11;

/// Every correlation under its own name.
void bindCorrelations(py::module_& module);

/// state() and states(), their result classes and the Region enum.
void bindStates(py::module_& module);

}  // namespace h2oprops::python
