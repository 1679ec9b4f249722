/*
 * Refills the shared debug panel whenever such a component awakes.
 */
#include "sdk/debug/DebugPanelInitializer.h"

#include "sdk/debug/DebugPanel.h"

namespace Sdk {

void DebugPanelInitializer::Awake() {
    DebugPanel::BringUp();
}

}  // namespace Sdk
