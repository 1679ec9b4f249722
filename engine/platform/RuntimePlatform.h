#pragma once

namespace Engine {

// The kind of device the game runs on. Desktop is the real one here; the phones are simulated in tests.
enum class RuntimePlatform { Desktop, Android, IPhone };

}  // namespace Engine
