/*
 * Runs one slot of the ore screen: its fixed texts and picture, its changing state, and its two
 * buttons. Prepare fills in what never changes, connects the buttons and takes a first look; after
 * that DisplayStep is called repeatedly, picks the layout to show and fills in the details of the
 * visible one. Taps on the slot lead to SelectOreAction and taps on the video button to
 * UnlockEarlierAction. The state lives in the shared Player and Consts, so each look starts from
 * their current values.
 */
#include "game/catalogue/OreSlotSetUp.h"

#include <charconv>

#include "engine/platform/Log.h"
#include "game/catalogue/OreProgress.h"
#include "game/core/Consts.h"
#include "game/core/Extensions.h"
#include "game/core/Player.h"
#include "game/rewards/AdService.h"
#include "game/ui/ConfirmationDialog.h"
#include "game/ui/UiHandles.h"
#include "sdk/ads/RewardedVideo.h"

namespace Stonvik {

namespace {

using Core::OreProgress;
using Core::Player;

Sdk::RewardedVideo* RewardedVideo() {
    return AdService::Instance != nullptr ? AdService::Instance->RewardedAd() : nullptr;
}

bool VideoLoaded() {
    const Sdk::RewardedVideo* video = RewardedVideo();
    return video != nullptr && video->IsLoaded();
}

void Show(const Engine::Handle<Engine::Label>& label, bool shown) {
    if (auto* target = label.Get()) {
        target->GameObject().SetActive(shown);
    }
}

bool Shown(const Engine::Handle<Engine::SceneObject>& object) {
    const auto* target = object.Get();
    return target != nullptr && target->ActiveSelf();
}

void SetProgress(const Engine::Handle<Engine::Slider>& bar, double progress) {
    if (auto* slider = bar.Get()) {
        slider->SetValueWithoutNotify(static_cast<float>(progress));
    }
}

// The shortcut offer: the early unlock by videos is switched on, and only level mode has levels to skip.
bool ShortcutMode() {
    return Core::Consts::Upgrade_RV && Core::Consts::LvlProgression;
}

}  // namespace

namespace {
// An int64 needs at most 19 digits and a sign, so 24 characters suffice and the conversion cannot
// run out of room. Appending directly avoids a temporary string.
void AppendWhole(std::string& out, int64_t value) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, written.ptr);
}
}  // namespace

std::string OreSlotSetUp::GetTonnesDisplayText(int64_t value) {
    // Exactly 1,000,000 is still written in full; from 1,000,001 the value is cut down to whole
    // millions, so 2,999,999 reads "2m".
    if (value < 1'000'001) {
        return std::to_string(value);
    }
    return std::to_string(value / 1'000'000) + "m";
}

std::string OreSlotSetUp::IncomeText(int64_t oreValue) {
    return "<sprite=\"gold_coin\" index=0> <size=100%>" + std::to_string(oreValue) + "<size=70%>/kg";
}

std::string OreSlotSetUp::NewCrusherDescription(const std::string& oreName, int64_t gain) {
    std::string description;
    AppendNewCrusherDescription(description, oreName, gain);
    return description;
}

void OreSlotSetUp::AppendNewCrusherDescription(std::string& out, const std::string& oreName, int64_t gain) {
    out += "<size=70%>Build new Crusher from scratch using more valuable ore. \r\n\r\n<size=100%>";
    out += oreName;
    out += " gives +";
    AppendWhole(out, gain);
    out += " <sprite=\"gold_coin\" index=0>/kg!\r\n\r\n<size=70%>Your current crusher will be sold";
}

// Does its work once, and only when the slot has an ore. Both the grid and Start call it; the
// prepared flag keeps the second call from adding the click listeners twice, and true is returned
// only by the call that did the work.
bool OreSlotSetUp::Prepare() {
    const Core::Ore* ore = currentOre.get();
    if (prepared || ore == nullptr) {
        return false;
    }
    prepared = true;
    UI::UiHandles::SetText(name, ore->name);
    UI::UiHandles::SetText(incomeText, IncomeText(ore->oreValue));
    if (auto* picture = image.Get()) {
        picture->SetSprite(ore->sprite);
    }
    // The listeners hold a handle instead of a bare pointer and check it at each click, so a click
    // that finds no slot does nothing.
    Engine::Handle<OreSlotSetUp> self(this);
    if (auto* button = slotButton.Get()) {
        button->OnClick.AddListener([self] {
            if (auto* slot = self.Get()) {
                slot->SelectOreAction();
            }
        });
    }
    if (auto* button = adsButton.Get()) {
        button->OnClick.AddListener([self] {
            if (auto* slot = self.Get()) {
                slot->UnlockEarlierAction();
            }
        });
    }
    // A first look now, while hidden: its texts get their room here instead of in the frame the
    // screen first opens (the routine looks again as soon as it is shown).
    DisplayStep();
    return true;
}

void OreSlotSetUp::Start() {
    // A slot given its ore only now (not by the grid as it laid the slots out) looks at once, so a
    // freshly opened screen never shows a blank slot for a quarter of a second.
    Prepare();
}

int OreSlotSetUp::Rank() const {
    const Player* player = Player::Instance;
    return player != nullptr ? player->OreRank(currentOre.get()) : -1;
}

// Gives the number of videos the shortcut costs, or -1 when it is not on offer. The row is the
// ore's rank and the column is how far the player falls short, less one. For a required level of
// 10, level 9 reads column 0 and level 7 reads column 2; level 6 is too far away, and level 10
// needs no shortcut.
int OreSlotSetUp::RequiredRVAds() const {
    const Player* player = Player::Instance;
    if (player == nullptr || currentOre == nullptr) {
        return -1;
    }
    // Widened to 64 bits first, since RequiredLevel returns the largest int32 for an ore missing
    // from the table and a negative result is expected here.
    const int64_t shortBy = static_cast<int64_t>(OreProgress::RequiredLevel(*currentOre)) - player->Level - 1;
    if (shortBy < 0 || shortBy > 2) {
        return -1;
    }
    const int rank = Rank();
    const auto& table = Core::Consts::RV_Skips_Required;
    // The table may have fewer rows than there are ores; an ore beyond its end has no shortcut.
    if (rank < 0 || rank >= static_cast<int>(table.size())) {
        return -1;
    }
    return table[static_cast<size_t>(rank)][static_cast<size_t>(shortBy)];
}

bool OreSlotSetUp::IsNextAvailableOre(double progress) const {
    const Player* player = Player::Instance;
    if (player == nullptr || currentOre == nullptr) {
        return false;
    }
    // True only for the ore directly after the last unlocked one, and only while it is still
    // locked.
    return Rank() == player->OreRank(player->LastUnlockedOre.get()) + 1 && progress < 1;
}

// A tap on a locked ore does nothing, a tap on an ore built before switches to it, and a tap on a
// newly unlockable one asks first, because confirming resets the player.
void OreSlotSetUp::SelectOreAction() {
    Player* player = Player::Instance;
    if (player == nullptr || currentOre == nullptr || !OreProgress::Unlockable(*player, *currentOre)) {
        return;
    }
    if (Rank() <= player->OreRank(player->LastUnlockedOre.get())) {
        // An ore already built: the crusher switches at once and keeps every upgrade.
        player->SetCurrentOre(currentOre);
        return;
    }
    UI::ConfirmationDialog* dialog = UI::ConfirmationDialog::Instance;
    if (dialog == nullptr) {
        return;
    }
    // The gain is measured from the last unlocked ore, not the one being crushed: from a value of
    // 5 to one of 12 the question says +7. With nothing unlocked yet, the full value is shown.
    const int64_t lastValue = player->LastUnlockedOre != nullptr ? player->LastUnlockedOre->oreValue : 0;
    // The question written into a kept string and the answer holding only the slot (the dialog checks
    // that it still lives): a player's tap on a new ore allocates nothing for them.
    question.clear();
    AppendNewCrusherDescription(question, currentOre->name, currentOre->oreValue - lastValue);
    dialog->ShowDialogFor(
        *this, "Crush new Ore!", question,
        [this] {
            // The player is looked up again, since the answer comes later than the tap that opened
            // the dialog.
            if (Player* p = Player::Instance) {
                p->ResetPlayer(currentOre);
            }
        },
        nullptr, "New crusher!", "Cancel", false, false, nullptr);
}

void OreSlotSetUp::UnlockEarlierAction() {
    Engine::Log::Info("Unlock earlier called");
    Sdk::RewardedVideo* video = RewardedVideo();
    if (video == nullptr || !video->IsLoaded()) {
        return;
    }
    EarlierRewardAction();
    video->Show();
}

void OreSlotSetUp::EarlierRewardAction() {
    Player* player = Player::Instance;
    const int required = RequiredRVAds();
    if (player == nullptr || required == -1) {
        return;
    }
    // With 3 videos required, the first two calls only raise the count; the third reaches it,
    // clears the count and goes on to the unlock.
    player->watchedUpgradeRVAds += 1;
    if (player->watchedUpgradeRVAds < required) {
        return;
    }
    player->watchedUpgradeRVAds = 0;
    // The shortcut unlocks the ore after the one being crushed, which is this slot's ore only when the
    // player crushes the last ore built.
    const int current = player->OreRank(player->CurrentOre().get());
    const int count = static_cast<int>(player->AllAvailableOres.size());
    if (current < 0 || current >= count - 1) {
        return;
    }
    const Core::Ore& next = *player->AllAvailableOres[static_cast<size_t>(current + 1)];
    // Meeting the requirement exactly is enough, because OreProgress::Unlockable compares with >=.
    // requiredTons is in tons and crushedAmount in kilograms, hence the factor of 1000.
    player->crushedAmount = static_cast<double>(next.requiredTons * 1000);
    if (Core::Consts::LvlProgression) {
        player->Level = OreProgress::RequiredLevel(next);
    }
}

// Layouts are switched first and details filled in afterwards, since Shown reads the state that
// the switching has just left. A layout that is hidden or not set gets no text work.
void OreSlotSetUp::DisplayStep() {
    const Player* player = Player::Instance;
    if (player == nullptr || currentOre == nullptr) {
        return;
    }
    const double progress = OreProgress::Progress(*player, *currentOre);
    const bool locked = progress < 1;
    if (ShortcutMode()) {
        ShowShortcutLayouts(progress, locked);
    } else {
        UI::UiHandles::SetActive(activeLayout, progress >= 1);
        UI::UiHandles::SetActive(inactiveLayout, locked);
    }
    if (Shown(activeLayout)) {
        ShowUnlockedDetails(progress);
    }
    if (Shown(inactiveLayout)) {
        ShowLockedDetails(progress, locked);
    }
}

// Relies on DisplayStep having checked that the player and the ore exist. At most one of the
// unlocked, locked and shortcut layouts is switched on.
void OreSlotSetUp::ShowShortcutLayouts(double progress, bool locked) {
    const Player& player = *Player::Instance;
    const int required = RequiredRVAds();
    text = "Shortcut to next Ore?\n<size=90%>";
    AppendWhole(text, player.watchedUpgradeRVAds);
    text += '/';
    AppendWhole(text, required);
    UI::UiHandles::SetText(earlierInfo, text);
    // The hint is emptied at each look and written again only in the branch below, so it
    // disappears once it no longer applies.
    text.clear();
    UI::UiHandles::SetText(shortcutInfo, text);
    if (auto* button = adsButton.Get()) {
        button->SetInteractable(VideoLoaded());
    }
    SetProgress(unlockEarlierProgressBar, progress);
    UI::UiHandles::SetActive(activeLayout, progress >= 1);
    const bool next = IsNextAvailableOre(progress);
    // The offer takes the place of the locked layout. DisplayStep then finds that layout hidden
    // and skips its details.
    if (required != -1 && next) {
        UI::UiHandles::SetActive(inactiveLayout, false);
        UI::UiHandles::SetActive(unlockEarlierLayout, true);
        return;
    }
    UI::UiHandles::SetActive(inactiveLayout, locked);
    // The hint promises a shortcut only for an ore the video table knows.
    const int rank = Rank();
    const bool tableHasOre = rank >= 0 && rank < static_cast<int>(Core::Consts::RV_Skips_Required.size());
    if (required == -1 && next && tableHasOre) {
        text = "Shortcut available at level ";
        // Three levels short is the farthest that RequiredRVAds accepts. For a required level of
        // 10, a player at level 6 is told 7, where the shortfall of 10 - 7 - 1 = 2 still has a
        // column.
        AppendWhole(text, OreProgress::RequiredLevel(*currentOre) - 3);
        UI::UiHandles::SetText(shortcutInfo, text);
    }
    UI::UiHandles::SetActive(unlockEarlierLayout, false);
}

void OreSlotSetUp::ShowUnlockedDetails(double progress) {
    const Player& player = *Player::Instance;
    // The label marks an ore that can be unlocked but has not been built yet: its rank is above
    // that of the last unlocked ore.
    Show(newText, progress >= 1 && Rank() > player.OreRank(player.LastUnlockedOre.get()));
    const auto& crushed = player.CurrentOre();
    // Ores are compared by name, which is unique within the catalogue.
    UI::UiHandles::SetActive(selected, crushed != nullptr && crushed->name == currentOre->name);
}

void OreSlotSetUp::ShowLockedDetails(double progress, bool locked) {
    SetProgress(progressBar, progress);
    if (!locked) {
        return;
    }
    const Player& player = *Player::Instance;
    // Written into a kept string each poll; the label copies it only when it changed.
    if (Core::Consts::LvlProgression) {
        text = "<size=80%>Required Lvl: ";
        AppendWhole(text, OreProgress::RequiredLevel(*currentOre));
        UI::UiHandles::SetText(requiredTonnes, text);
        return;
    }
    text.clear();
    // crushedAmount is in kilograms, so it is divided by 1000 to stand beside the requirement in
    // tons.
    Extensions::AppendFormat(text, player.crushedAmount / 1000.0, "#,0.00");
    text += "/<size=100%>";
    const int64_t required = currentOre->requiredTons;
    // Uses the same cut-off as GetTonnesDisplayText, but appends to the kept string: 3,500,000
    // tons becomes "3" here and gets its "m" just below.
    AppendWhole(text, required < 1'000'001 ? required : required / 1'000'000);
    if (required >= 1'000'001) {
        text += 'm';
    }
    text += "<size=70%>T";
    UI::UiHandles::SetText(requiredTonnes, text);
}

}  // namespace Stonvik
