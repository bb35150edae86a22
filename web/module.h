// The C interface of the WebAssembly module (see module.cpp). Every entry is
// exported by name; the page calls them through the module's memory.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__wasm__)
#define H2O_WEB_EXPORT(name) __attribute__((export_name(#name)))
#else
#define H2O_WEB_EXPORT(name)
#endif

extern "C" {

/// The region code of a state that the keyword rules refused.
inline constexpr std::int32_t h2o_web_refused = -2;

/// The answer of h2oprops-eval to one request line (`TSAT 1`, `state flag=6
/// P=1 h=2900`, `fields`): its JSON text, every line ended by a line feed, in
/// `out` (cut to `size` bytes, always terminated). Returns the length of the
/// whole answer; a value of `size` or more means it was cut.
H2O_WEB_EXPORT(h2o_web_request)
std::size_t h2o_web_request(const char* line, char* out, std::size_t size);

/// How many floats an array call writes per state: the properties, the
/// derivatives and the transport properties in the order of the `fields`
/// request.
H2O_WEB_EXPORT(h2o_web_state_values)
std::size_t h2o_web_state_values(void);

/// n states of the FLAG from its two known values (FLAG 0: P and T; 3: rho and
/// h; 4: rho and P; 5: rho and T; 6: h and P; 7: h and T), each entered as the
/// keyword request of those two values alone would enter it. Writes
/// h2o_web_state_values() floats per state to `values` and its region (0
/// subcooled, 1 saturated, 2 superheated, h2o_web_refused) to `regions`;
/// returns the number of states answered (0 for a FLAG without two knowns).
H2O_WEB_EXPORT(h2o_web_states)
std::size_t h2o_web_states(std::int32_t flag, const float* first, const float* second,
                           std::size_t n, float* values, std::int32_t* regions);
}
