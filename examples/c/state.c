/* One state from the command line: the words of a keyword request, as
 *
 *   state flag=6 P=1 h=2900
 *
 * prints one line "name value" per field of the answer, then the saturation
 * temperature at atmospheric pressure (a state the inversion did not find is
 * printed too: its converged and outcome lines say so). A refused request
 * exits with status 1 and the library's reason on standard error. Built against the installed
 * library with
 *
 *   cc state.c $(pkg-config --cflags --libs h2oprops-c) -o state */
#include <h2oprops/capi.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv) {
    char request[4096] = "";
    size_t used = 0;
    for (int i = 1; i < argc; ++i) {
        const size_t n = strlen(argv[i]);
        if (used + n + 2 > sizeof request) {
            fprintf(stderr, "state: the request is too long\n");
            return 2;
        }
        if (used > 0) request[used++] = ' ';
        memcpy(request + used, argv[i], n + 1);
        used += n;
    }

    h2o_state state;
    char message[512];
    const int status = h2o_state_request(request, &state, message, sizeof message);
    if (status == H2O_EREFUSED || status == H2O_ENULL) {
        fprintf(stderr, "%s\n", message);
        return 1;
    }

    char name[64];
    int is_number = 0;
    for (size_t i = 0; h2o_field_name(i, name, sizeof name, &is_number) == H2O_OK; ++i) {
        if (is_number) {
            double value = 0;
            h2o_field(&state, name, &value);
            printf("%s %.9g\n", name, value);
        } else {
            char text[256];
            h2o_field_text(&state, name, text, sizeof text);
            printf("%s %s\n", name, text);
        }
    }

    double tsat = 0;
    h2o_correlation("TSAT", 0.101325, 0, &tsat, NULL, 0);
    printf("TSAT(0.101325) %.9g\n", tsat);
    return 0;
}
