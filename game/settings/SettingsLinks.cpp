/*
 * Gathers six build-time addresses into one set of links. Each macro is defaulted on its own, so a
 * build may replace one address and keep the other five. A replacement has to be a quoted string,
 * since it is used as a `std::string` value.
 */
#include "game/settings/SettingsLinks.h"

// The build passes its own addresses; a build that passes none opens the studio's default pages.
#ifndef GRAVELMOOR_LINK_SOCIAL
#define GRAVELMOOR_LINK_SOCIAL "https://social.gravelmoor.example/gravelmoor"
#endif
#ifndef GRAVELMOOR_LINK_PHOTOS
#define GRAVELMOOR_LINK_PHOTOS "https://photos.gravelmoor.example/gravelmoor.studio"
#endif
#ifndef GRAVELMOOR_LINK_VIDEOS
#define GRAVELMOOR_LINK_VIDEOS "https://videos.gravelmoor.example/gravelmoor.studio"
#endif
#ifndef GRAVELMOOR_LINK_QUILLON
#define GRAVELMOOR_LINK_QUILLON "https://store.gravelmoor.example/apps/quillon"
#endif
#ifndef GRAVELMOOR_LINK_BRASTOW
#define GRAVELMOOR_LINK_BRASTOW "https://store.gravelmoor.example/apps/brastow"
#endif
#ifndef GRAVELMOOR_LINK_MARROWIND
#define GRAVELMOOR_LINK_MARROWIND "https://store.gravelmoor.example/apps/marrowind"
#endif

namespace Stonvik::GeneralScripts {

SettingsLinks SettingsLinks::Build() {
    // Filled by position, so this order must match the members' order: social goes to `facebook`,
    // photos to `instagram`, videos to `youtube`.
    return {GRAVELMOOR_LINK_SOCIAL,  GRAVELMOOR_LINK_PHOTOS,  GRAVELMOOR_LINK_VIDEOS,
            GRAVELMOOR_LINK_QUILLON, GRAVELMOOR_LINK_BRASTOW, GRAVELMOOR_LINK_MARROWIND};
}

}  // namespace Stonvik::GeneralScripts
