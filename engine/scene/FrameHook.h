#pragma once

namespace Engine {

// The per-frame hooks the runtime walks components for.
enum class FrameHook { FixedUpdate, Update };

}  // namespace Engine
