/*
 * Checks the question dialog on a small hand-built scene, without the rest of the game. SetUp
 * wires a dialog to its panel, buttons and labels; the tests then open questions, mostly through
 * Ask, and answer them by simulated clicks or queued keys. Actions are lambdas that count or
 * record into locals, so a test can tell which choice ran, how often and in what order. Clicks are
 * checked at once, while keys need a frame and the accept button's availability needs time to
 * pass.
 */
#include "game/ui/ConfirmationDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

using Stonvik::UI::ConfirmationDialog;

namespace {

// A dialog laid out the way the main scene lays it out: a component on an always-active object and a
// separate panel, hidden at first, holding the two buttons and the texts.
class ConfirmationDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runtime = std::make_unique<Engine::Runtime>();
        auto& scene = runtime->SceneManager().ActiveScene();
        auto* host = scene.CreateObject("DialogHost");
        auto* panel = scene.CreateObject("Dialog", host);
        panel->SetActive(false);
        auto* accept = MakeButton(scene, panel, "Accept");
        auto* cancel = MakeButton(scene, panel, "Cancel");
        dialog = host->AddComponent<ConfirmationDialog>();
        dialog->dialog = Engine::Handle<Engine::SceneObject>(panel);
        dialog->acceptButton = Engine::Handle<Engine::Button>(accept);
        dialog->cancelButton = Engine::Handle<Engine::Button>(cancel);
        dialog->acceptText = MakeLabel(scene, accept, "AcceptText");
        dialog->cancelText = MakeLabel(scene, cancel, "CancelText");
        dialog->dialogTitle = MakeLabel(scene, panel, "Title");
        dialog->dialogDescription = MakeLabel(scene, panel, "Description");
        dialog->defaultCancelSprite = "UI/CancelDefault";
        dialog->neutralCancelSprite = "UI/CancelNeutral";
        dialog->defaultDoubleSprite = "UI/AcceptDefault";
        dialog->blueDoubleSprite = "UI/AcceptBlue";
        runtime->RunFrames(1);
    }

    void TearDown() override { runtime.reset(); }

    // The tests read a button's look through TargetImage(), so the object carries an Image, added
    // before the Button.
    static Engine::Button* MakeButton(Engine::Scene& scene, Engine::SceneObject* parent,
                                      const std::string& name) {
        auto* object = scene.CreateObject(name, parent);
        object->AddComponent<Engine::Image>();
        return object->AddComponent<Engine::Button>();
    }

    // Lets a label be hung under a button directly, by passing on the object that the component
    // belongs to.
    static Engine::Handle<Engine::Label> MakeLabel(Engine::Scene& scene, Engine::Component* parent,
                                                   const std::string& name) {
        return MakeLabel(scene, &parent->GameObject(), name);
    }
    static Engine::Handle<Engine::Label> MakeLabel(Engine::Scene& scene, Engine::SceneObject* parent,
                                                   const std::string& name) {
        return Engine::Handle<Engine::Label>(scene.CreateObject(name, parent)->AddComponent<Engine::Label>());
    }

    // Shortens ShowDialog to what varies between tests. The body, the "Yes" and "No" captions and
    // the plain accept look are fixed; with just a title and an accept action, there is no cancel
    // action and no availability test, and cancel gets its neutral look.
    void Ask(std::string title, ConfirmationDialog::Action accept,
             ConfirmationDialog::Action cancel = nullptr,
             ConfirmationDialog::Availability available = nullptr, bool neutralCancel = true) {
        dialog->ShowDialog(title, "body", std::move(accept), std::move(cancel), "Yes", "No", neutralCancel,
                           false, std::move(available));
    }

    Engine::Button& AcceptButton() { return *dialog->acceptButton.Get(); }
    Engine::Button& CancelButton() { return *dialog->cancelButton.Get(); }

    std::unique_ptr<Engine::Runtime> runtime;
    // Not owned: the component belongs to its scene object, so the pointer is good only while
    // runtime lives.
    ConfirmationDialog* dialog = nullptr;
};

TEST_F(ConfirmationDialogTest, ShowsTextsAndButtonLooksAndIsReachableThroughInstance) {
    EXPECT_EQ(ConfirmationDialog::Instance, dialog);
    EXPECT_FALSE(dialog->DialogVisible());

    dialog->ShowDialog(
        "Idle Income", "line one\r\nline two", [] {}, nullptr, "x2 income!\r\n(Ad)", "Ok", true, false);
    EXPECT_TRUE(dialog->DialogVisible());
    EXPECT_EQ(dialog->dialogTitle.Get()->Text(), "Idle Income");
    EXPECT_EQ(dialog->dialogDescription.Get()->Text(), "line one\r\nline two");
    EXPECT_EQ(dialog->acceptText.Get()->Text(), "x2 income!\r\n(Ad)");
    EXPECT_EQ(dialog->cancelText.Get()->Text(), "Ok");
    EXPECT_EQ(CancelButton().TargetImage()->Sprite(), "UI/CancelNeutral");
    EXPECT_EQ(AcceptButton().TargetImage()->Sprite(), "UI/AcceptDefault");

    // Both look flags are flipped while the first question is still open, so the sprites have to
    // be set anew for each question and not just once.
    dialog->ShowDialog(
        "Crush new Ore!", "", [] {}, nullptr, "New crusher!", "Cancel", false, true);
    EXPECT_EQ(CancelButton().TargetImage()->Sprite(), "UI/CancelDefault");
    EXPECT_EQ(AcceptButton().TargetImage()->Sprite(), "UI/AcceptBlue");
}

// The shared list records order as well as choice: after both rounds it must read cancel, accept,
// which also shows that neither click ran the other button's action.
TEST_F(ConfirmationDialogTest, EitherButtonRunsItsOwnActionAndHides) {
    std::vector<std::string> ran;
    Ask(
        "first", [&] { ran.push_back("accept"); }, [&] { ran.push_back("cancel"); });
    CancelButton().SimulateClick();
    EXPECT_EQ(ran, std::vector<std::string>{"cancel"});
    EXPECT_FALSE(dialog->DialogVisible());

    Ask(
        "second", [&] { ran.push_back("accept"); }, [&] { ran.push_back("cancel"); });
    AcceptButton().SimulateClick();
    EXPECT_EQ(ran, (std::vector<std::string>{"cancel", "accept"}));
    EXPECT_FALSE(dialog->DialogVisible());
}

TEST_F(ConfirmationDialogTest, ASecondQuestionReplacesTheFirstAndDropsItsActions) {
    std::vector<std::string> ran;
    Ask("first", [&] { ran.push_back("first"); });
    Ask("second", [&] { ran.push_back("second"); });
    EXPECT_EQ(dialog->dialogTitle.Get()->Text(), "second");
    AcceptButton().SimulateClick();
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

// An empty action is allowed on either button, and pressing it must close the dialog without
// trying to call anything.
TEST_F(ConfirmationDialogTest, MissingActionsOnlyHide) {
    Ask("nothing to do", nullptr, nullptr);
    AcceptButton().SimulateClick();
    EXPECT_FALSE(dialog->DialogVisible());
    Ask("nothing to do", nullptr, nullptr);
    CancelButton().SimulateClick();
    EXPECT_FALSE(dialog->DialogVisible());
}

// The dialog hides after the accept action has run, so a question asked from inside that action
// sets its texts but is hidden with the first one. Code that wants a visible follow-up has to ask
// it after the click is over. The action also replaces the dialog's question while it is itself
// still running.
TEST_F(ConfirmationDialogTest, AnAcceptActionThatAsksAgainEndsHidden) {
    int asked = 0;
    Ask("first", [&] {
        ++asked;
        Ask("follow-up", nullptr);
    });
    AcceptButton().SimulateClick();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(dialog->DialogVisible());
    EXPECT_EQ(dialog->dialogTitle.Get()->Text(), "follow-up");
}

TEST_F(ConfirmationDialogTest, AvailabilityTestGreysOutAcceptUntilItPassesAndTheNextQuestionClearsIt) {
    bool videoLoaded = false;
    int accepted = 0;
    int cancelled = 0;
    // The availability test captures videoLoaded by reference, so changing the local below changes
    // the answer the dialog gets the next time it asks.
    Ask(
        "Bonus Money!", [&] { ++accepted; }, [&] { ++cancelled; }, [&] { return videoLoaded; });
    // The button follows the test with a delay of up to 0.1 s, so each change is given 0.15 s to
    // show.
    runtime->RunFor(0.15f);
    EXPECT_FALSE(AcceptButton().Interactable());
    // A click on the greyed button must be swallowed whole: no action, and the question stays
    // open.
    AcceptButton().SimulateClick();
    EXPECT_EQ(accepted, 0);
    EXPECT_TRUE(dialog->DialogVisible());

    videoLoaded = true;
    runtime->RunFor(0.15f);
    EXPECT_TRUE(AcceptButton().Interactable());

    // Availability can also be lost again while the question is open. Cancel stays usable
    // meanwhile, so the player is never stuck.
    videoLoaded = false;
    runtime->RunFor(0.15f);
    EXPECT_FALSE(AcceptButton().Interactable());
    CancelButton().SimulateClick();
    EXPECT_EQ(cancelled, 1);

    // A question without a test gets a pressable accept button within 0.1 s.
    Ask("Level Up!", [&] { ++accepted; });
    runtime->RunFor(0.15f);
    EXPECT_TRUE(AcceptButton().Interactable());
    AcceptButton().SimulateClick();
    // One in total: only the click on the second question counted, and the one on the greyed
    // button did not.
    EXPECT_EQ(accepted, 1);
}

// The accept action is kept after it has run and after the dialog has closed, so the key can run
// it again: the click makes accepted 1, the key makes it 2. The capture is created before the key
// press so that it sees the log line.
TEST_F(ConfirmationDialogTest, KeyIRunsTheLastAcceptActionEvenWhenHidden) {
    Engine::Log::Capture log;
    int accepted = 0;
    Ask("Level Up!", [&] { ++accepted; });
    AcceptButton().SimulateClick();
    ASSERT_EQ(accepted, 1);
    ASSERT_FALSE(dialog->DialogVisible());

    Engine::Input::QueueKeyDown(Engine::Key::I);
    runtime->RunFrames(1);
    EXPECT_EQ(accepted, 2);
    EXPECT_FALSE(dialog->DialogVisible());
    EXPECT_TRUE(log.Contains("I - Accept"));
}

TEST_F(ConfirmationDialogTest, TheBackKeyAnswersTheOpenQuestionWithItsCancelChoiceOnce) {
    int accepted = 0;
    int cancelled = 0;
    Ask(
        "Crush new Ore!", [&] { ++accepted; }, [&] { ++cancelled; });
    Engine::Input::QueueKeyDown(Engine::Key::Escape);
    runtime->RunFrames(1);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(accepted, 0);
    EXPECT_FALSE(dialog->DialogVisible());

    // The key is released for a frame first, so the next key-down is a fresh press and not a key
    // still held.
    Engine::Input::QueueKeyUp(Engine::Key::Escape);
    runtime->RunFrames(1);
    Engine::Input::QueueKeyDown(Engine::Key::Escape);
    runtime->RunFrames(1);
    EXPECT_EQ(cancelled, 1) << "with no question open the key answers nothing";
}

TEST_F(ConfirmationDialogTest, KeyIDoesNothingOnPhonesWhereThereIsNoKeyboard) {
    const Engine::RuntimePlatform before = Engine::Application::Platform();
    // The question is asked anew for each phone, and the key is released at the end of each round
    // so that the second phone gets a real press too.
    for (Engine::RuntimePlatform phone :
         {Engine::RuntimePlatform::Android, Engine::RuntimePlatform::IPhone}) {
        Engine::Application::SetPlatform(phone);
        Engine::Log::Capture log;
        int accepted = 0;
        Ask("Level Up!", [&] { ++accepted; });
        Engine::Input::QueueKeyDown(Engine::Key::I);
        runtime->RunFrames(1);
        Engine::Input::QueueKeyUp(Engine::Key::I);
        runtime->RunFrames(1);
        EXPECT_EQ(accepted, 0);
        EXPECT_TRUE(dialog->DialogVisible());
        EXPECT_FALSE(log.Contains("I - Accept"));
    }
    // The platform is set for the whole process, so it is put back for the tests that run
    // afterwards.
    Engine::Application::SetPlatform(before);
}

}  // namespace
