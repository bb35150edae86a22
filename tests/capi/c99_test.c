/* The header in strict C99 (-std=c99 -Wall -Wextra -pedantic -Werror), and
 * the calls a C program makes, with the answers h2oprops-eval gives:
 *   state flag=6 P=1 h=2900  ->  temperature 230.31729, 19 iterations
 *   TSAT 0.101325            ->  99.9934
 *   TSAT 30                  ->  371.87778, " TSAT: PRESSURE GREATER THAN 21.5" */
#include <h2oprops/capi.h>
#include <stdio.h>
#include <string.h>

/* Calls the C interface in sequence from one main() and counts in this variable the expectations
   that fail. A failed check prints its text and the run goes on, so one run reports them all. The
   same state and message buffers are refilled from call to call, so each group of checks must stay
   directly behind the call it reads. */
static int failures = 0;

static void check(int ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "c99_test: %s\n", what);
        ++failures;
    }
}

int main(void) {
    h2o_state state;
    char message[128];
    double value = 0;
    double p[3] = {0.101325, 30, 1};
    double t[3];
    int statuses[3];
    h2o_state states[2];
    double pressures[2] = {1, 2};
    /* The second enthalpy lies far below that of any state, so one element fails while its
       neighbour succeeds. */
    double enthalpies[2] = {2900, -1e9};
    char region[16];

    check(sizeof(h2o_state) == H2O_STATE_BYTES, "h2o_state has its documented size");
    check(h2o_version_number() / 10000 == H2O_VERSION_MAJOR, "the library's major version");

    check(h2o_state_request("flag=6 P=1 h=2900", &state, message, sizeof message) == H2O_OK,
          "flag=6 P=1 h=2900 is answered");
    check(strcmp(message, "PSAT: TEMPERATURE LESS THAN 18.0 deg C") == 0, "its warning line");
    /* The value arrives as a double but is compared as a float, because the literal is exact only
       to single precision. */
    check(h2o_field(&state, "temperature", &value) == H2O_OK && (float)value == 230.31729f,
          "its temperature");
    check(h2o_field(&state, "iterations", &value) == H2O_OK && value == 19, "its iterations");
    check(h2o_field_text(&state, "region", region, sizeof region) == H2O_OK &&
              strcmp(region, "superheated") == 0,
          "its region");

    check(h2o_state_request("flag=6 P=1", &state, message, sizeof message) == H2O_EREFUSED,
          "a request without h is refused");
    check(strncmp(message, "FLAG 6 needs h", 14) == 0, "with the reason");

    /* TSAT takes one argument, so the array for a second one may be NULL. */
    check(h2o_correlation_array("TSAT", 3, p, NULL, t, statuses) == H2O_OK, "TSAT of an array");
    check((float)t[0] == 99.9934f && statuses[0] == H2O_OK, "TSAT(0.101325)");
    check((float)t[1] == 371.87778f && statuses[1] == H2O_EWARNED, "TSAT(30), warned");

    check(h2o_state_pairs(H2O_PAIR_PH, 2, pressures, enthalpies, H2O_BRACKETED, H2O_PHASE_ANY,
                          states, statuses) == H2O_OK,
          "two states at once");
    check(statuses[0] == H2O_OK && states[0].status == H2O_OK, "the first found");
    check(statuses[1] == H2O_ENOTFOUND && states[1].status == H2O_ENOTFOUND,
          "the second with no state, on its own");

    check(h2o_state_ps(1, 7.1199665, H2O_PHASE_ANY, H2O_SIDE_ANY, &state) == H2O_OK,
          "a pair without a FLAG");
    check(h2o_field(&state, "temperature", &value) == H2O_OK && value > 299.999 && value < 300.001,
          "its temperature");

    /* The count itself is not returned, since an exit status commonly keeps only eight bits and
       256 failures would then read as success. */
    return failures == 0 ? 0 : 1;
}
