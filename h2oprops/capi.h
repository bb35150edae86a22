/* The C interface of h2oprops: states and correlations of water and steam for
 * C, and through C for every language that calls a shared library (Fortran,
 * MATLAB and Octave, spreadsheets, LabVIEW, .NET, Julia).
 *
 *   #include <h2oprops/capi.h>
 *   cc app.c $(pkg-config --cflags --libs h2oprops-c)
 *
 * Every call but the version calls and h2o_correlation_value returns an int
 * status, H2O_OK (0) or one of the H2O_E... codes below, and writes its
 * results through pointers. Texts go into buffers the
 * caller owns, with their size; a buffer too small receives as much of the
 * text as fits, always terminated, and the call says H2O_ETRUNCATED unless a
 * graver status applies. The library keeps no global or thread-local state:
 * any number of threads may call at once, each with its own h2o_state. It
 * prints nothing, and never aborts or exits.
 *
 * Every number returned is the float the programs print, widened to double
 * without change: h2o_field(&s, "h", &h) gives exactly the h of h2oprops-eval
 * for the same request. Arguments in double are rounded once to float, as
 * the programs round what is typed.
 *
 * The header is C99 and C++. */
#ifndef H2OPROPS_CAPI_H
#define H2OPROPS_CAPI_H

#include <stddef.h>
#include <stdint.h>

/* The library exports these names and nothing else. */
#if defined(__GNUC__)
#define H2O_API __attribute__((visibility("default")))
#else
#define H2O_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The version of this header; h2o_version_number() is that of the library
 * loaded, which may be a later release of the same major version. */
#define H2O_VERSION_MAJOR 1
#define H2O_VERSION_MINOR 4
#define H2O_VERSION_PATCH 0
#define H2O_VERSION_STRING "1.4.0"
#define H2O_VERSION_NUMBER (H2O_VERSION_MAJOR * 10000 + H2O_VERSION_MINOR * 100 + H2O_VERSION_PATCH)

/* Statuses. Positive codes are problems of the request; the state of
 * H2O_ENOTFOUND is filled in all the same. */
#define H2O_OK 0
#define H2O_EREFUSED 1   /* the request was refused; the reason is in the message */
#define H2O_ENOTFOUND 2  /* calculated, but the inversion found no single state (see below) */
#define H2O_ENAME 3      /* no field or correlation of that name */
#define H2O_ENOTNUMBER 4 /* the field is a text: read it with h2o_field_text */
#define H2O_ENOTTEXT 5   /* the field is a number: read it with h2o_field */
#define H2O_ENULL 6      /* a pointer argument was NULL, or a text buffer it needs has size 0 */
#define H2O_ESTATE 7     /* the h2o_state was not filled by h2o_state_... of this library */
#define H2O_ETRUNCATED 8 /* a text was cut to fit its buffer (still terminated) */
#define H2O_EWARNED 9    /* an element of h2o_correlation_array outside its fit's range */

/* A calculated state: declare one where you like (h2o_state s;) and let a
 * h2o_state_... call fill it. Its contents are private and read through
 * h2o_field and h2o_field_text by the names of the batch front end's `fields`
 * request, so a field added in a later release is read without a new member.
 *
 * The type keeps its size (H2O_STATE_BYTES) for the whole major version 1;
 * the library fills `size` and `layout` and refuses with H2O_ESTATE a state
 * whose size and layout it did not write itself (one never filled, or filled
 * by another major version). `status` is the status of the call that filled
 * it, so an element of an array form carries its own. */
#define H2O_STATE_BYTES 2048
typedef struct h2o_state {
    uint32_t size;   /* H2O_STATE_BYTES once filled */
    uint32_t layout; /* the private layout's mark */
    int32_t status;  /* the status of the call that filled it */
    int32_t reserved;
    double data[(H2O_STATE_BYTES - 16) / sizeof(double)]; /* private, with room to grow */
} h2o_state;

/* The method of an inversion (FLAG 3 to 7) and the phase a bracketed one
 * imposes, as the words method= and phase= of a keyword request. */
#define H2O_NEWTON 0    /* the relaxed Newton iteration of the interactive program */
#define H2O_BRACKETED 1 /* bracketed search: a state, or a plain statement that there is none */
#define H2O_PHASE_ANY 0
#define H2O_PHASE_LIQUID 1
#define H2O_PHASE_MIXTURE 2
#define H2O_PHASE_VAPOUR 3

/* The pairs of the typed entries: the FLAG that calculates them. For FLAG 1
 * and 2 the typed pair is the saturation pressure or temperature with the
 * quality; the other mixture values go through h2o_state_entry. */
#define H2O_PAIR_PT 0   /* P MPa, T deg C */
#define H2O_PAIR_PX 1   /* P MPa, quality; saturated */
#define H2O_PAIR_TX 2   /* T deg C, quality; saturated */
#define H2O_PAIR_RHOH 3 /* rho kg/m^3, h kJ/kg */
#define H2O_PAIR_RHOP 4 /* rho kg/m^3, P MPa */
#define H2O_PAIR_RHOT 5 /* rho kg/m^3, T deg C */
#define H2O_PAIR_PH 6   /* P MPa, h kJ/kg */
#define H2O_PAIR_TH 7   /* T deg C, h kJ/kg */

/* The pairs that no FLAG takes, which the bracketed search alone solves. A
 * state found is shown as the direct evaluation shows it: FLAG 0 of the P and
 * T found in a single phase, FLAG 1 of the pressure and quality found in the
 * mixture. Since 1.4 (H2O_VERSION_NUMBER 10400), as are the sides, the typed
 * entries of these pairs and h2o_state_pairs_side. */
#define H2O_PAIR_PS 8    /* P MPa, s kJ/kg K */
#define H2O_PAIR_TS 9    /* T deg C, s kJ/kg K */
#define H2O_PAIR_PE 10   /* P MPa, e (internal energy) kJ/kg */
#define H2O_PAIR_TE 11   /* T deg C, e kJ/kg */
#define H2O_PAIR_HS 12   /* h kJ/kg, s kJ/kg K */
#define H2O_PAIR_RHOE 13 /* rho kg/m^3, e kJ/kg */

/* The side of a bracketed search, as the word side= of a keyword request:
 * where the phase searched holds several states of the pair, the one of the
 * lowest (H2O_SIDE_ANY, H2O_SIDE_BELOW) or the highest unknown
 * (H2O_SIDE_ABOVE); where a fit jumps over the known value, no state
 * (H2O_SIDE_ANY) or the state at the jump's low or high end. */
#define H2O_SIDE_ANY 0
#define H2O_SIDE_BELOW 1
#define H2O_SIDE_ABOVE 2

/* The library's version as "1.4.0", and as 10400. */
H2O_API const char *h2o_version(void);
H2O_API int h2o_version_number(void);

/* A keyword request, the words of h2oprops-eval's `state` request without
 * the word state: "flag=6 P=1 h=2900", "flag=7 h=430 T=100 method=bracketed
 * phase=liquid". Read by the same rules and calculated alike; blanks, tabs
 * and line ends separate the words.
 *
 * Returns H2O_OK with the state filled and `message` holding the
 * correlations' warning line of the calculation (empty when none);
 * H2O_ENOTFOUND with the state filled when a Newton iteration did not
 * converge or a bracketed search found no state or more than one (the fields
 * converged and outcome say which); H2O_EREFUSED with the reason in `message`
 * for a request the rules refuse. `message` may be NULL when message_size is
 * 0; the reason is also kept in the state (h2o_state_message). */
H2O_API int h2o_state_request(const char *request, h2o_state *state, char *message,
                              size_t message_size);

/* The entry of the interactive program's dialogue, in its order. */
typedef struct h2o_entry {
    double pressure;     /* MPa */
    double temperature;  /* deg C */
    double volume;       /* m^3 */
    int32_t flag;        /* 0 to 7 */
    int32_t choice;      /* FLAG 1, 2: 0 none, 1 rho, 2 h, 3 quality, 4 void fraction */
    double choice_value; /* the value of that choice */
    double rho;          /* kg/m^3, FLAG 3 to 5 */
    double h;            /* kJ/kg, FLAG 3, 6, 7 */
    double tolerance;    /* relative, FLAG 3 to 7 */
    int32_t max_iterations;
    int32_t reserved;
} h2o_entry;

/* A state from the whole entry (every FLAG and choice), with the method and
 * phase of FLAG 3 to 7 (H2O_NEWTON and H2O_PHASE_ANY for FLAG 0 to 2). The
 * statuses of h2o_state_request; the refusal text is kept in the state. */
H2O_API int h2o_state_entry(const h2o_entry *entry, int method, int phase, h2o_state *state);

/* Typed entries, one per pair, with the defaults of a keyword request
 * (V 1 m^3, tol 1e-6, maxiter 200, start values 0). */
H2O_API int h2o_state_pt(double p, double t, h2o_state *state);
H2O_API int h2o_state_px(double p, double x, h2o_state *state);
H2O_API int h2o_state_tx(double t, double x, h2o_state *state);
H2O_API int h2o_state_rhoh(double rho, double h, int method, int phase, h2o_state *state);
H2O_API int h2o_state_rhop(double rho, double p, int method, int phase, h2o_state *state);
H2O_API int h2o_state_rhot(double rho, double t, int method, int phase, h2o_state *state);
H2O_API int h2o_state_ph(double p, double h, int method, int phase, h2o_state *state);
H2O_API int h2o_state_th(double t, double h, int method, int phase, h2o_state *state);

/* Typed entries of the pairs without a FLAG: always the bracketed search, with
 * the phase it imposes and the side (V 1 m^3, tol 1e-6). The statuses of
 * h2o_state_request: H2O_ENOTFOUND with the state filled when the search
 * found no state or more than one (outcome, limit and others say which). */
H2O_API int h2o_state_ps(double p, double s, int phase, int side, h2o_state *state);
H2O_API int h2o_state_ts(double t, double s, int phase, int side, h2o_state *state);
H2O_API int h2o_state_pe(double p, double e, int phase, int side, h2o_state *state);
H2O_API int h2o_state_te(double t, double e, int phase, int side, h2o_state *state);
H2O_API int h2o_state_hs(double h, double s, int phase, int side, h2o_state *state);
H2O_API int h2o_state_rhoe(double rho, double e, int phase, int side, h2o_state *state);

/* The typed entries for n pairs at once: a[i] and b[i] in the order of the
 * pair's name (H2O_PAIR_PH: a pressures, b enthalpies), method and phase as
 * above (ignored for the pairs of FLAG 0 to 2; the method is not read for the
 * pairs without a FLAG, always searched). Every element is calculated;
 * statuses[i] and states[i].status hold its status. The call itself returns
 * H2O_OK, or H2O_ENULL or H2O_EREFUSED (an unknown pair) before any element
 * is calculated. */
H2O_API int h2o_state_pairs(int pair, size_t n, const double *a, const double *b, int method,
                            int phase, h2o_state *states, int *statuses);

/* h2o_state_pairs with the side of the bracketed search as well (H2O_SIDE_...;
 * with FLAG 3 to 7 a side other than H2O_SIDE_ANY needs H2O_BRACKETED). With
 * H2O_SIDE_ANY it is h2o_state_pairs. */
H2O_API int h2o_state_pairs_side(int pair, size_t n, const double *a, const double *b, int method,
                                 int phase, int side, h2o_state *states, int *statuses);

/* The text a filled state holds: the reason of a refusal, else the
 * correlations' warning line of its calculation (empty when none). */
H2O_API int h2o_state_message(const h2o_state *state, char *message, size_t message_size);

/* A numeric field of a state by its name (pressure, temperature, iterations,
 * h, rho, drhoDp, cp, ...; converged and severalInPhase give 1 or 0). A state
 * refused holds no fields: H2O_EREFUSED. */
H2O_API int h2o_field(const h2o_state *state, const char *name, double *value);

/* A text field of a state by its name: region, solverMessage, messageLine,
 * limited (the names, separated by blanks, as "P h"), method, outcome, limit, others, and
 * warnings (the range warnings of the fits at the answer's own P and T, separated by "; "; empty
 * when there are none or no state was found). */
H2O_API int h2o_field_text(const h2o_state *state, const char *name, char *text, size_t text_size);

/* The names of the fields in the order of the `fields` request, one at a
 * time: index 0, 1, ... until H2O_ENAME. `is_number` (may be NULL) says
 * whether h2o_field or h2o_field_text reads it. */
H2O_API int h2o_field_name(size_t index, char *name, size_t name_size, int *is_number);

/* A correlation by its name (TSAT, HFSUB, ...): `b` is not read by the
 * one-argument fits. `warning` receives the fit's range warning, empty when
 * the arguments were inside its range; it may be NULL when warning_size is 0. */
H2O_API int h2o_correlation(const char *name, double a, double b, double *value, char *warning,
                            size_t warning_size);

/* The correlation for n arguments (b may be NULL for one-argument fits).
 * statuses[i] is H2O_OK, or H2O_EWARNED when the element was outside the
 * fit's range (its value is the fit's answer there, as the programs give
 * it). statuses may be NULL. */
H2O_API int h2o_correlation_array(const char *name, size_t n, const double *a, const double *b,
                                  double *values, int *statuses);

/* The value alone, for callers that take a function's result (a spreadsheet
 * cell, a Fortran elemental function): NaN for an unknown name; the range
 * warning is not reported (h2o_correlation gives it). */
H2O_API double h2o_correlation_value(const char *name, double a, double b);

/* The number of arguments of a correlation (1 or 2), or H2O_ENAME. */
H2O_API int h2o_correlation_arity(const char *name, int *arity);

/* The names of the correlations in the order of the `correlations` request,
 * one at a time: index 0, 1, ... until H2O_ENAME; `arity` may be NULL. */
H2O_API int h2o_correlation_name(size_t index, char *name, size_t name_size, int *arity);

#ifdef __cplusplus
}
#endif

#endif
