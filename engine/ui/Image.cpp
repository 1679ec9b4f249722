#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// NaN (a bar fed 0/0) reads as empty rather than poisoning the renderer.
float Clamp01(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void Image::SetAlpha(float alpha) {
    color.a = Clamp01(alpha);
}

void Image::SetFillAmount(float amount) {
    fillAmount = Clamp01(amount);
}

}  // namespace Engine
