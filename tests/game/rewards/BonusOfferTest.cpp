/*
 * Checks the bonus offer that gives either money or a generation boost, from the draw that picks
 * the kind to the reward and the statistics. The tests set the tuning first, start the main scene,
 * wait until the offer button shows and then tap through the dialog. That order matters, since the
 * panel has to start under the tuning being tested. Timing tests sample the button at short steps
 * and count its changes from hidden to shown. Reward tests fix the income rate before the tap, so
 * the amounts can be compared exactly.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/rewards/BonusPanelController.h"
#include "game/scenes/RewardsLayout.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace Stonvik::Testing {
namespace {

class BonusOfferTest : public RewardsFixture {
  protected:
    // Looked up again on each call, so it follows the scene that NewRun and StartMainScene put in
    // place.
    BonusPanelController& Offer() { return Find<BonusPanelController>(); }
    bool OfferShown() { return Shown(Offer().adButton); }
    std::string Picture() {
        return Offer().adButton.Get()->GameObject().GetComponent<Engine::Image>()->Sprite();
    }

    // Quick offers, so a test sees many.
    static void UseQuickOffers(bool money, bool speedUp) {
        // Loads the shipped values first, so whatever is not overridden below has a known setting.
        UseShippedOfferTuning();
        Core::Consts::DoubleIncome = false;
        Core::Consts::BonusChest = false;
        Core::Consts::BonusMoney = money;
        Core::Consts::BonusSpeedUp = speedUp;
        Core::Consts::BonusStartDelayInSecond = 3;
        // A frequency of 12 gives an offer every 13 seconds, as the timing test below measures.
        // The show time of 5 seconds ends well before the next one is due.
        Core::Consts::BonusFrequencyInSecond = 12;
        Core::Consts::BonusMoneyShowTimeInSecond = 5;
        Core::Consts::BonusSpeedUpShowTimeInSecond = 5;
    }

    // The kinds of the offers that appear in `seconds`, in order, with the picture each wore.
    std::vector<std::pair<AvailableBonus, std::string>> WatchKinds(float seconds) {
        std::vector<std::pair<AvailableBonus, std::string>> seen;
        bool was = false;
        // Half-second samples cannot miss an offer that stays for 5 seconds. An offer is recorded
        // once, on the sample where the button turns from hidden to shown.
        for (float run = 0; run < seconds; run += 0.5f) {
            const bool shown = OfferShown();
            if (shown && !was) {
                seen.emplace_back(Offer().currentBonus, Picture());
            }
            was = shown;
            Runtime().RunFor(0.5f);
        }
        return seen;
    }

    // ASSERT_TRUE returns from this helper alone. The calling test continues after a failure, so
    // the lines after the call still run.
    void WaitForOffer() {
        ASSERT_TRUE(RunUntil([this] { return OfferShown(); }, 120)) << "no offer came";
    }
};

TEST_F(BonusOfferTest, ADrawAboveOneHalfGivesMoneyAndOneHalfOrBelowTheBoost) {
    struct Case {
        bool money;
        bool speedUp;
        float draw;
        AvailableBonus expected;
    };
    // The limit itself belongs to the boost: 0.5 gives SpeedUp and 0.5001 gives Money. With one
    // kind enabled the draw has no say, so even 0.0 gives Money when the boost is off. With both
    // off the answer is None, whatever was drawn.
    for (const Case& c : std::vector<Case>{{true, true, 0.5f, AvailableBonus::SpeedUp},
                                           {true, true, 0.5001f, AvailableBonus::Money},
                                           {true, true, 0.0f, AvailableBonus::SpeedUp},
                                           {true, true, 1.0f, AvailableBonus::Money},
                                           {true, false, 0.0f, AvailableBonus::Money},
                                           {false, true, 1.0f, AvailableBonus::SpeedUp},
                                           {false, false, 1.0f, AvailableBonus::None}}) {
        EXPECT_EQ(BonusPanelController::ChooseKind(c.money, c.speedUp, c.draw), c.expected)
            << c.money << c.speedUp << " draw " << c.draw;
    }
}

TEST_F(BonusOfferTest, WithOneKindEnabledOnlyThatKindIsOffered) {
    struct Case {
        bool money;
        AvailableBonus kind;
        const char* picture;
    };
    for (const Case& c : {Case{true, AvailableBonus::Money, RewardsLayout::MoneyBonusSprite},
                          Case{false, AvailableBonus::SpeedUp, RewardsLayout::SpeedBonusSprite}}) {
        SCOPED_TRACE(c.picture);
        NewRun();
        // Exactly one kind is enabled in each pass, the second flag being the opposite of the
        // first.
        UseQuickOffers(c.money, !c.money);
        StartMainScene();
        const auto seen = WatchKinds(80);
        // Offers are due at 3, 16, 29, 42, 55 and 68 s, so asking for five leaves room for one
        // late start.
        ASSERT_GE(seen.size(), 5u);
        for (const auto& [kind, picture] : seen) {
            EXPECT_EQ(kind, c.kind);
            EXPECT_EQ(picture, c.picture);
        }
    }
}

TEST_F(BonusOfferTest, WithBothEnabledBothKindsComeUp) {
    UseQuickOffers(true, true);
    StartMainScene();
    std::set<AvailableBonus> kinds;
    // 300 seconds hold about 23 offers, enough that a fair draw practically cannot give the same
    // kind throughout.
    for (const auto& [kind, picture] : WatchKinds(300)) {
        kinds.insert(kind);
    }
    EXPECT_EQ(kinds, (std::set<AvailableBonus>{AvailableBonus::Money, AvailableBonus::SpeedUp}));
}

TEST_F(BonusOfferTest, TheFirstOfferComesAtTheStartDelayAndTheNextEveryPeriodPlusOneSecond) {
    UseQuickOffers(true, false);
    StartMainScene();
    std::vector<float> starts;
    bool was = false;
    // Starts fall at about 3, 16 and 29 s, and the fourth would come at 42 s, after the loop ends.
    // The tolerance of 0.15 s covers the sampling step of 0.1 s.
    for (float run = 0; run < 40; run += 0.1f) {
        const bool shown = OfferShown();
        if (shown && !was) {
            starts.push_back(Engine::Time::Time());
        }
        was = shown;
        Runtime().RunFor(0.1f);
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[0], 3.0f, 0.15f);
    EXPECT_NEAR(starts[1] - starts[0], 13.0f, 0.15f);
    EXPECT_NEAR(starts[2] - starts[1], 13.0f, 0.15f);
}

TEST_F(BonusOfferTest, WithNeitherKindNoOfferShowsButTheCountdownStillRestarts) {
    UseQuickOffers(false, false);
    StartMainScene();
    EXPECT_FALSE(RunUntil([this] { return OfferShown(); }, 60, 0.5f));
    // Puts the reading halfway between two whole-second counts, so it does not depend on which
    // side of a count the frame falls.
    Runtime().RunFor(0.5f);
    // Due at 3 s, then every 13 s: at 60.5 s it was reset at 55 s and has counted down five times since.
    EXPECT_NEAR(Offer().bonusTimeLeft, 7.0f, 1.01f);
}

TEST_F(BonusOfferTest, TheMoneyDialogPaysThreeHundredSecondsOfIncomeOrTwiceThatForAVideo) {
    struct Case {
        bool video;
        uint64_t granted;
    };
    // An income of 10 per second over 300 seconds is 3000, and the video doubles it to 6000.
    for (const Case& c : {Case{false, 3000}, Case{true, 6000}}) {
        SCOPED_TRACE(c.video ? "video" : "plain");
        NewRun();
        UseQuickOffers(true, false);
        Core::Player& player = StartMainScene();
        WaitForOffer();
        // Fixed before the tap, because the dialog shows the amounts as soon as it opens and the
        // texts are compared with them.
        FreezeIncomeRate(player, 10);
        const Engine::BigInteger before = player.playerMoney;
        Tap(Offer().adButton);
        ASSERT_TRUE(DialogOpen());
        EXPECT_EQ(Dialog().dialogTitle.Get()->Text(), BonusPanelController::MoneyTitle);
        EXPECT_EQ(Dialog().cancelText.Get()->Text(), BonusPanelController::MoneyCancelText(3000));
        EXPECT_EQ(Dialog().acceptText.Get()->Text(), BonusPanelController::MoneyAcceptText(3000));
        EXPECT_NE(Dialog().acceptText.Get()->Text().find("6000"), std::string::npos);
        Tap(c.video ? Dialog().acceptButton : Dialog().cancelButton);

        EXPECT_EQ(player.playerMoney - before, Engine::BigInteger(c.granted));
        EXPECT_FALSE(OfferShown()) << "an answered offer ends";
        // Showing a video uses it up, so a video that is still loaded proves the plain option did
        // not play one.
        EXPECT_EQ(Video().IsLoaded(), !c.video) << "only the video option plays the video";
        EXPECT_EQ(OfferStats::MoneyGranted(), Engine::BigInteger(c.granted));
    }
}

TEST_F(BonusOfferTest, WithNoIncomeYetTheMoneyDialogStillOpensWithZeroes) {
    UseQuickOffers(true, false);
    Core::Player& player = StartMainScene();
    WaitForOffer();
    FreezeIncomeRate(player, 0);
    player.PlayTime = 0;
    Tap(Offer().adButton);
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(Dialog().cancelText.Get()->Text(), BonusPanelController::MoneyCancelText(0));
    // The spaces around the zero keep the search from matching a zero inside a larger number such
    // as 6000.
    EXPECT_NE(Dialog().acceptText.Get()->Text().find(" 0 "), std::string::npos);
}

TEST_F(BonusOfferTest, TheVideoOptionWithoutAVideoGrantsNothingButEndsTheOffer) {
    UseQuickOffers(true, false);
    Core::Player& player = StartMainScene();
    WaitForOffer();
    FreezeIncomeRate(player, 10);
    const Engine::BigInteger before = player.playerMoney;
    Tap(Offer().adButton);
    // Taken away after the dialog is open, so the accept handler itself has to cope with the
    // missing video.
    UseUpTheVideo();
    // The video went between the last look of the dialog and the press.
    Dialog().HandleAccept();
    EXPECT_EQ(player.playerMoney, before);
    EXPECT_FALSE(OfferShown());
    // The offer has ended, yet it does not count as taken because nothing was granted.
    EXPECT_EQ(OfferStats::Of(OfferKind::BonusMoney).taken, 0);
}

TEST_F(BonusOfferTest, TheVideoOptionIsGreyedOutWhileNoVideoIsLoaded) {
    UseQuickOffers(true, false);
    StartMainScene();
    WaitForOffer();
    Tap(Offer().adButton);
    UseUpTheVideo();
    // Gives the open dialog some frames to notice that the video is gone and update its button.
    Runtime().RunFor(0.2f);
    EXPECT_FALSE(Dialog().acceptButton.Get()->Interactable());
    EXPECT_TRUE(Dialog().cancelButton.Get()->Interactable());
}

TEST_F(BonusOfferTest, TheBoostAddsTwoMinutesOrFourForAVideoAndAddsUp) {
    UseQuickOffers(false, true);
    Core::Player& player = StartMainScene();
    for (bool video : {false, false, true}) {
        WaitForOffer();
        // With time stopped the boost cannot run down between the reading and the grant, which
        // allows an exact comparison of 120 or 240 seconds.
        Engine::Time::SetTimeScale(0);
        player.GenerationBoostTime = player.GenerationBoostTime;
        const float before = player.GenerationBoostTime;
        Tap(Offer().adButton);
        ASSERT_TRUE(DialogOpen());
        EXPECT_EQ(Dialog().dialogTitle.Get()->Text(), BonusPanelController::BoostTitle);
        EXPECT_EQ(Dialog().cancelText.Get()->Text(), "<size=120%>+2min");
        Tap(video ? Dialog().acceptButton : Dialog().cancelButton);
        EXPECT_FLOAT_EQ(player.GenerationBoostTime - before, video ? 240.0f : 120.0f);
        Engine::Time::SetTimeScale(1);
        // The video round spends the loaded video. Loading one after each round keeps the result
        // independent of the order of the rounds.
        LoadRewardedVideo();
    }
    EXPECT_EQ(OfferStats::Of(OfferKind::SpeedUp).taken, 3);
}

TEST_F(BonusOfferTest, TwoPlainBoostsInARowLeaveFourMinutes) {
    UseQuickOffers(false, true);
    Core::Player& player = StartMainScene();
    WaitForOffer();
    Engine::Time::SetTimeScale(0);
    Tap(Offer().adButton);
    Tap(Dialog().cancelButton);
    Engine::Time::SetTimeScale(1);
    WaitForOffer();
    Engine::Time::SetTimeScale(0);
    player.GenerationBoostTime = 120;  // as if no time had passed in between
    // A grant adds to what is left instead of replacing it: 120 plus 120 gives 240, where a
    // replacement would leave 120.
    Tap(Offer().adButton);
    Tap(Dialog().cancelButton);
    EXPECT_FLOAT_EQ(player.GenerationBoostTime, 240.0f);
}

TEST_F(BonusOfferTest, ForcedVideoSkipsTheDialog) {
    UseQuickOffers(true, false);
    Core::Consts::ForcedRVOnBonus = true;
    Core::Player& player = StartMainScene();
    WaitForOffer();
    FreezeIncomeRate(player, 10);
    const Engine::BigInteger before = player.playerMoney;
    Tap(Offer().adButton);
    EXPECT_FALSE(DialogOpen());
    // No dialog means no plain choice, so the tap pays the doubled amount at once: 10 times 300
    // times 2.
    EXPECT_EQ(player.playerMoney - before, Engine::BigInteger(6000));
    EXPECT_FALSE(Video().IsLoaded());
    EXPECT_FALSE(OfferShown());
}

TEST_F(BonusOfferTest, ForcedVideoWithoutAVideoEndsTheOfferEmptyHanded) {
    UseQuickOffers(false, true);
    Core::Consts::ForcedRVOnBonus = true;
    Core::Player& player = StartMainScene();
    WaitForOffer();
    // Used up once the offer is already on screen, so the tap meets an offer whose video has gone.
    UseUpTheVideo();
    Tap(Offer().adButton);
    EXPECT_EQ(player.GenerationBoostTime, 0.0f);
    EXPECT_FALSE(OfferShown());
}

TEST_F(BonusOfferTest, ADevelopmentBuildOffersWithoutAVideoButNeverOverARunningOffer) {
    UseQuickOffers(true, false);
    // The next offer falls due after about 2 seconds while the current one stays for 10, so the
    // due time passes during a running offer.
    Core::Consts::BonusFrequencyInSecond = 2;
    Core::Consts::BonusMoneyShowTimeInSecond = 10;
    Engine::Application::SetDevelopmentBuild(true);
    // Set before the scene starts, so no video gets loaded and the offers rest on the development
    // build alone.
    Video().SetForceFailure(true);
    StartMainScene();
    WaitForOffer();
    int starts = 0;
    // Starts as true because WaitForOffer has already seen the first offer, which must not be
    // counted as a new start.
    bool was = true;
    for (float run = 0; run < 30; run += 0.1f) {
        const bool shown = OfferShown();
        starts += shown && !was ? 1 : 0;
        was = shown;
        Runtime().RunFor(0.1f);
    }
    // Ten seconds on screen, then due again at once: one offer at a time, back to back.
    EXPECT_EQ(starts, 2);
    // The offer found by WaitForOffer plus the two starts counted in the loop.
    EXPECT_EQ(OfferStats::Of(OfferKind::BonusMoney).shown, 3);
}

}  // namespace
}  // namespace Stonvik::Testing
