/* The MEX function h2oprops for Octave and MATLAB, on the C interface. One
 * gateway dispatches on its first argument:
 *
 *   t = h2oprops('TSAT', p)              any correlation by name, on arrays
 *   [h, warned] = h2oprops('HFSUB', p, t)  of any shape (a scalar broadcasts);
 *                                        warned: outside the fit's range
 *   s = h2oprops('state', 'flag', 6, 'P', 1, 'h', 2900)
 *   s = h2oprops('state', 'flag=6 P=1 h=2900 method=bracketed')
 *   s = h2oprops('state', 'P', 1, 's', 7.12)   a pair without a FLAG (P,s T,s P,e T,e
 *                                        h,s rho,e), by the bracketed search
 *                                        a state as a struct with the record's
 *                                        field names; values given as arrays
 *                                        give a struct of arrays (texts as
 *                                        cell arrays)
 *   names = h2oprops('fields')           the field names, in order
 *   names = h2oprops('correlations')     the correlation names
 *   v = h2oprops('version')
 *
 * Errors are errors with an identifier: h2oprops:refused (the library's
 * reason), h2oprops:unknownName, h2oprops:badArgument. Octave writes the
 * function's name before the text ("h2oprops: FLAG must be 0 to 7, got 9"),
 * MATLAB the text alone.
 *
 * Octave:  mkoctfile --mex h2oprops_mex.c -o h2oprops.mex $(pkg-config --cflags --libs h2oprops-c)
 * MATLAB:  mex h2oprops_mex.c -output h2oprops -I<prefix>/include -L<prefix>/lib -lh2oprops */
#include <h2oprops/capi.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "mex.h"

#define NAME_SIZE 64
#define TEXT_SIZE 512

/* A value's element i, a scalar standing for every element. */
static double element(const mxArray *value, size_t i) {
    const double *data = mxGetPr(value);
    return mxGetNumberOfElements(value) == 1 ? data[0] : data[i];
}

static void bad(const char *text) {
    mexErrMsgIdAndTxt("h2oprops:badArgument", "%s", text);
}

/* The array that sets the shape of the answer: the first one with more
 * than one element (all such must have as many), else the first value. */
static const mxArray *shapeOf(const mxArray **values, int count) {
    const mxArray *shape = NULL;
    int i;
    for (i = 0; i < count; ++i) {
        if (values[i] == NULL) continue;
        if (shape == NULL ||
            (mxGetNumberOfElements(shape) == 1 && mxGetNumberOfElements(values[i]) != 1)) {
            shape = values[i];
        } else if (mxGetNumberOfElements(values[i]) != 1 &&
                   mxGetNumberOfElements(values[i]) != mxGetNumberOfElements(shape)) {
            bad("the arrays must have as many elements, or be scalars");
        }
    }
    return shape;
}

static void correlation(int nlhs, mxArray **plhs, const char *name, int nrhs,
                        const mxArray **prhs) {
    int arity = 0;
    const mxArray *args[2] = {NULL, NULL};
    const mxArray *shape;
    size_t n, i;
    double *values;
    mxLogical *warned = NULL;
    if (h2o_correlation_arity(name, &arity) != H2O_OK) {
        mexErrMsgIdAndTxt("h2oprops:unknownName",
                          "unknown name '%s' (a correlation such as TSAT, or state, "
                          "fields, correlations, version)",
                          name);
    }
    if (nrhs != arity) {
        mexErrMsgIdAndTxt("h2oprops:badArgument", "%s takes %d argument%s, got %d", name, arity,
                          arity == 1 ? "" : "s", nrhs);
    }
    for (i = 0; i < (size_t)arity; ++i) {
        if (!mxIsDouble(prhs[i]) || mxIsComplex(prhs[i]) || mxIsSparse(prhs[i])) {
            mexErrMsgIdAndTxt("h2oprops:badArgument",
                              "argument %d of %s must be a real double array", (int)i + 1, name);
        }
        args[i] = prhs[i];
    }
    shape = shapeOf(args, arity);
    n = mxGetNumberOfElements(shape);
    plhs[0] = mxCreateNumericArray(mxGetNumberOfDimensions(shape), mxGetDimensions(shape),
                                   mxDOUBLE_CLASS, mxREAL);
    values = mxGetPr(plhs[0]);
    if (nlhs > 1) {
        plhs[1] = mxCreateLogicalArray(mxGetNumberOfDimensions(shape), mxGetDimensions(shape));
        warned = mxGetLogicals(plhs[1]);
    }
    for (i = 0; i < n; ++i) {
        char warning[2];
        const double a = element(args[0], i);
        const double b = arity == 2 ? element(args[1], i) : 0;
        h2o_correlation(name, a, b, &values[i], warning, sizeof warning);
        if (warned != NULL) warned[i] = warning[0] != '\0';
    }
}

/* A number of a name-value pair as request text that reads back to the
 * float the C interface would round it to: integers as integers (so that
 * maxiter keeps its value), other values through the float. */
static void numberText(double x, char *text, size_t size) {
    if (x == floor(x) && fabs(x) < 1e15) {
        snprintf(text, size, "%.0f", x);
    } else {
        snprintf(text, size, "%.9g", (double)(float)x);
    }
}

static size_t fieldCount(void) {
    char name[NAME_SIZE];
    size_t n = 0;
    while (h2o_field_name(n, name, sizeof name, NULL) == H2O_OK) ++n;
    return n;
}

/* The answers as one struct of arrays (or of scalars and texts). */
static mxArray *answerStruct(const h2o_state *states, const mxArray *shape) {
    const size_t count = fieldCount();
    const size_t n = mxGetNumberOfElements(shape);
    const int scalar = n == 1;
    char names[128][NAME_SIZE];
    const char *pointers[128];
    mxArray *out;
    size_t f, i;
    if (count > 128) bad("more fields than this MEX function can hold");
    for (f = 0; f < count; ++f) {
        h2o_field_name(f, names[f], NAME_SIZE, NULL);
        pointers[f] = names[f];
    }
    out = mxCreateStructMatrix(1, 1, (int)count, pointers);
    for (f = 0; f < count; ++f) {
        int is_number = 0;
        mxArray *value;
        h2o_field_name(f, names[f], NAME_SIZE, &is_number);
        if (is_number) {
            double *data;
            value = mxCreateNumericArray(mxGetNumberOfDimensions(shape), mxGetDimensions(shape),
                                         mxDOUBLE_CLASS, mxREAL);
            data = mxGetPr(value);
            for (i = 0; i < n; ++i) h2o_field(&states[i], names[f], &data[i]);
        } else if (scalar) {
            char text[TEXT_SIZE];
            h2o_field_text(&states[0], names[f], text, sizeof text);
            value = mxCreateString(text);
        } else {
            value = mxCreateCellArray(mxGetNumberOfDimensions(shape), mxGetDimensions(shape));
            for (i = 0; i < n; ++i) {
                char text[TEXT_SIZE];
                h2o_field_text(&states[i], names[f], text, sizeof text);
                mxSetCell(value, i, mxCreateString(text));
            }
        }
        mxSetField(out, 0, names[f], value);
    }
    return out;
}

static void refused(const h2o_state *state, size_t i, size_t n) {
    char message[TEXT_SIZE];
    h2o_state_message(state, message, sizeof message);
    if (n == 1) mexErrMsgIdAndTxt("h2oprops:refused", "%s", message);
    mexErrMsgIdAndTxt("h2oprops:refused", "element %d: %s", (int)i + 1, message);
}

static void state(mxArray **plhs, int nrhs, const mxArray **prhs) {
    const mxArray *values[64];
    const mxArray *shape;
    char *names[64];
    h2o_state *states;
    size_t pairs, n, i, k;
    if (nrhs == 1 && mxIsChar(prhs[0])) {
        /* The keyword text as it is. */
        char *request = mxArrayToString(prhs[0]);
        h2o_state one;
        h2o_state_request(request, &one, NULL, 0);
        mxFree(request);
        if (one.status == H2O_EREFUSED) refused(&one, 0, 1);
        plhs[0] = answerStruct(&one, mxCreateDoubleScalar(0));
        return;
    }
    if (nrhs % 2 != 0) bad("state takes names and values in pairs");
    pairs = (size_t)nrhs / 2;
    if (pairs > 64) bad("state takes at most 64 names and values");
    for (k = 0; k < pairs; ++k) {
        if (!mxIsChar(prhs[2 * k])) bad("each name of state must be a text");
        values[k] = NULL;
        if (!mxIsChar(prhs[2 * k + 1])) {
            if (!mxIsDouble(prhs[2 * k + 1]) || mxIsComplex(prhs[2 * k + 1]) ||
                mxGetNumberOfElements(prhs[2 * k + 1]) == 0) {
                bad("each value of state must be a real double array or a text");
            }
            values[k] = prhs[2 * k + 1];
        }
    }
    shape = shapeOf(values, (int)pairs);
    if (shape == NULL) shape = mxCreateDoubleScalar(0);
    n = mxGetNumberOfElements(shape);
    for (k = 0; k < pairs; ++k) names[k] = mxArrayToString(prhs[2 * k]);
    states = (h2o_state *)mxCalloc(n, sizeof *states);
    for (i = 0; i < n; ++i) {
        /* The pairs as the words of a keyword request. */
        char request[4096] = "";
        size_t used = 0;
        for (k = 0; k < pairs; ++k) {
            char value[TEXT_SIZE];
            if (values[k] != NULL) {
                numberText(element(values[k], i), value, sizeof value);
            } else {
                mxGetString(prhs[2 * k + 1], value, sizeof value);
            }
            used +=
                (size_t)snprintf(request + used, used < sizeof request ? sizeof request - used : 0,
                                 "%s%s=%s", k == 0 ? "" : " ", names[k], value);
        }
        if (used >= sizeof request) bad("the request is too long");
        h2o_state_request(request, &states[i], NULL, 0);
        if (states[i].status == H2O_EREFUSED) refused(&states[i], i, n);
    }
    plhs[0] = answerStruct(states, shape);
    for (k = 0; k < pairs; ++k) mxFree(names[k]);
    mxFree(states);
}

static mxArray *nameList(int fields) {
    char name[NAME_SIZE];
    size_t n = 0, i;
    mxArray *out;
    while ((fields ? h2o_field_name(n, name, sizeof name, NULL)
                   : h2o_correlation_name(n, name, sizeof name, NULL)) == H2O_OK) {
        ++n;
    }
    out = mxCreateCellMatrix(n, 1);
    for (i = 0; i < n; ++i) {
        if (fields) {
            h2o_field_name(i, name, sizeof name, NULL);
        } else {
            h2o_correlation_name(i, name, sizeof name, NULL);
        }
        mxSetCell(out, i, mxCreateString(name));
    }
    return out;
}

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    char what[NAME_SIZE];
    if (nrhs < 1 || !mxIsChar(prhs[0]) || mxGetString(prhs[0], what, sizeof what) != 0) {
        bad("the first argument is a name: a correlation such as TSAT, or state, "
            "fields, correlations, version");
    }
    if (strcmp(what, "state") == 0) {
        state(plhs, nrhs - 1, prhs + 1);
    } else if (strcmp(what, "fields") == 0) {
        plhs[0] = nameList(1);
    } else if (strcmp(what, "correlations") == 0) {
        plhs[0] = nameList(0);
    } else if (strcmp(what, "version") == 0) {
        plhs[0] = mxCreateString(h2o_version());
    } else {
        correlation(nlhs, plhs, what, nrhs - 1, prhs + 1);
    }
}
