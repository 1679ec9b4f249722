// The C library's names for float sine, cosine and arc tangent, defined for the whole program so that
// the physics library's own calls give the same bits as the game's (see Trig.h). No header here
// declares them, so these definitions are the only ones this file sees.
extern "C" {

float gravelmoor_trig_sin(float radians);
float gravelmoor_trig_cos(float radians);
void gravelmoor_trig_sincos(float radians, float* sine, float* cosine);
float gravelmoor_trig_atan2(float y, float x);

extern const int gravelmoor_trig_library_names;
const int gravelmoor_trig_library_names = 1;

float sinf(float radians) {
    return gravelmoor_trig_sin(radians);
}

float cosf(float radians) {
    return gravelmoor_trig_cos(radians);
}

// Compilers turn a sine and a cosine of the same angle into one sincosf call.
void sincosf(float radians, float* sine, float* cosine) {
    gravelmoor_trig_sincos(radians, sine, cosine);
}

float atan2f(float y, float x) {
    return gravelmoor_trig_atan2(y, x);
}
}
