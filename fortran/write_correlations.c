/* Writes the Fortran module's correlation functions from the library's own
 * table, so that a correlation added to the library reaches Fortran by name:
 *
 *   write_correlations NAMES.inc FUNCTIONS.inc
 *
 * NAMES.inc holds the public statement, FUNCTIONS.inc one elemental function
 * per correlation. */
#include <h2oprops/capi.h>
#include <stdio.h>

/* Exit status 2 means wrong usage, 1 a file that could not be opened or closed, and 0 that both
   files were written out. */
int main(int argc, char **argv) {
    FILE *names;
    FILE *functions;
    char name[64];
    int arity = 0;
    size_t i;
    if (argc != 3) {
        fprintf(stderr, "usage: write_correlations NAMES.inc FUNCTIONS.inc\n");
        return 2;
    }
    /* Mode "w" empties an existing file, so each run builds both lists anew. */
    names = fopen(argv[1], "w");
    functions = fopen(argv[2], "w");
    if (names == NULL || functions == NULL) {
        fprintf(stderr, "write_correlations: cannot write %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    fprintf(names, "! Written by write_correlations from the library's table.\n");
    fprintf(functions, "! Written by write_correlations from the library's table.\n");
    /* The table's length is not known here: the index rises from 0 until the library answers with
       something other than H2O_OK. */
    for (i = 0; h2o_correlation_name(i, name, sizeof name, &arity) == H2O_OK; ++i) {
        fprintf(names, "public :: %s\n", name);
        /* An arity of 1 gets the form with a alone; any other value gets the form with a and b. */
        if (arity == 1) {
            /* The name fills four places, one of them the string by which correlation finds the
               routine at run time. Fortran lets an elemental function call only pure procedures,
               so correlation has to be pure. */
            fprintf(functions,
                    "\n!> %s of one argument\n"
                    "elemental function %s(a) result(value)\n"
                    "    real(c_double), intent(in) :: a\n"
                    "    real(c_double) :: value\n"
                    "    value = correlation(\"%s\", a)\n"
                    "end function %s\n",
                    name, name, name, name);
        } else {
            fprintf(functions,
                    "\n!> %s of two arguments\n"
                    "elemental function %s(a, b) result(value)\n"
                    "    real(c_double), intent(in) :: a, b\n"
                    "    real(c_double) :: value\n"
                    "    value = correlation(\"%s\", a, b)\n"
                    "end function %s\n",
                    name, name, name, name);
        }
    }
    /* Closing writes out what is still buffered, so a full disk may show up only here. */
    if (fclose(names) != 0 || fclose(functions) != 0) {
        fprintf(stderr, "write_correlations: cannot write %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
