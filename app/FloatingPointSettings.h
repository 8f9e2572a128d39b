#pragma once

// Rounding to nearest, a 64-bit significand on the x87 unit, every trap masked and every flag
// clear, for whatever double or long double arithmetic the libraries do; called at start-up
// and after a reported fault. The effect-size arithmetic does not depend on it.
void EstablishFloatingPointSettings();
