// The compiled part of the package h2oprops, which Python imports as
// h2oprops._h2oprops and looks up by the name of that file.
//
// The module inside keeps the name h2oprops, so its classes and functions are
// h2oprops.State, h2oprops.TSAT, ... in reprs, messages and pickles, as they
// were before the package existed; h2oprops/__init__.py re-exports them all.
#include <pybind11/pybind11.h>

// Defined by PYBIND11_MODULE(h2oprops, ...) in module.cpp.
extern "C" PyObject* PyInit_h2oprops();

extern "C" PYBIND11_EXPORT PyObject* PyInit__h2oprops() {
    return PyInit_h2oprops();
}
