#pragma once

#include "engine/platform/RuntimePlatform.h"

namespace Engine {

// Facts about the running application. The app sets them at start; tests set them to simulate a phone.
class Application {
  public:
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    // Android and IPhone.
    static bool IsMobilePlatform();

    // A run inside the developer's tools (cheat keys and debug panels are allowed there).
    static bool IsEditor();
    static void SetEditor(bool editor);
    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);

    // Screen size in pixels (default 1080 x 1920, a portrait phone) and dots per inch (default 96).
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
    static float Dpi();
    static void SetDpi(float dpi);

    // Puts every fact back to its default (tests).
    static void ResetToDefaults();
};

}  // namespace Engine
