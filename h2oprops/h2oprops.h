// The h2oprops library: the state record, the solver with its entry point, and
// every correlation. Including this one header is enough for a program that
// uses the library; single headers such as "h2oprops/solver/solver.h" serve too.
#pragma once

#include "h2oprops/correlations/catalogue.h"
#include "h2oprops/correlations/message_line.h"
#include "h2oprops/correlations/saturated_liquid.h"
#include "h2oprops/correlations/saturated_vapour.h"
#include "h2oprops/correlations/saturation.h"
#include "h2oprops/correlations/subcooled_derivatives.h"
#include "h2oprops/correlations/subcooled_liquid.h"
#include "h2oprops/correlations/superheated_derivatives.h"
#include "h2oprops/correlations/superheated_vapour.h"
#include "h2oprops/solver/bracketed.h"
#include "h2oprops/solver/entry.h"
#include "h2oprops/solver/fields.h"
#include "h2oprops/solver/keyword_text.h"
#include "h2oprops/solver/keywords.h"
#include "h2oprops/solver/solver.h"
#include "h2oprops/solver/state_record.h"
