/*
 * Runs the loading scene against a local HTTP server, a port that refuses connections, asset files
 * and a tuning file, and checks which document ends up in Consts and where a copy of it is kept. A
 * typical test prepares a source, lets LoadGame run the loading, then compares AppliedSource, the
 * captured log, the "jsonData" key and the writable asset file. Consts is static state shared by
 * all these tests, so loops over several cases call ResetToDefaults before each load, and EndRun
 * then BeginRun after it. A log capture has to exist before the load whose lines it checks.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <functional>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/config/BuiltInTuning.h"
#include "game/config/JsonDataController.h"
#include "game/core/Consts.h"
#include "game/core/Player.h"
#include "tests/engine/platform/LocalHttpServer.h"
#include "tests/game/config/LoaderFixture.h"

namespace Stonvik::Testing {

namespace {

using Config::LoadingScreenController;
using Config::TuningSource;
using Core::Consts;

// The tests hand the loader only server.Url("/") or server.Url(""), and the request still has to
// arrive at this path, with or without the trailing slash. JsonDataController is different: it
// gets the full URL.
constexpr const char* kDocumentPath = "/ABTestDefaultValues.json";

// Lacks "DoubleIncome" (compiled on) and "Upgrade_RV"; a fraction where an integer is read.
const std::string kServerDocument = R"({"DefaultValue": {"LvlReachForDisplay1": 3,
    "OfflineEarningsMaxTimeInHours": 2.5, "BonusStartDelayInSecond": 59.9, "RV_Skips_Required": [[1, 2]],
    "LvlProgression": true, "XpMultiplier": 1.5}})";
// The game's copy of the asset file, told apart by its first rating level.
const std::string kAssetCopyDocument = R"({"DefaultValue": {"LvlReachForDisplay1": 77, "XpMultiplier": 1}})";

// The handler holds its own copies of status and body, because it runs when a request arrives,
// long after temporaries such as the string made from "200 OK" are gone.
void Serve(LocalHttpServer& server, const std::string& status, const std::string& body) {
    server.AddRoute(kDocumentPath, [status, body](int socket, LocalHttpServer&) {
        LocalHttpServer::SendAll(socket, LocalHttpServer::Answer(status, body));
    });
}

// An address on this machine where nobody listens: a port that was free a moment ago.
std::string RefusingAddress() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is still zero from the value initialisation, which asks the system to pick a free
    // port; getsockname then reads back which one it chose.
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    // The socket was bound but never listened, and closing it gives the port up, so a later
    // connection is refused at once instead of waiting for a timeout.
    close(probe);
    // The port is stored in network byte order. Without ntohs, port 8080 (0x1F90) would come out
    // as 36895 (0x901F) on a little-endian machine.
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

class LoadingSceneTest : public LoaderFixture {};

// One download has to leave the same text in three places: the log, the "jsonData" key and the
// writable asset file. The copies are compared with the whole document, so reformatting the JSON
// before storing it would fail here.
TEST_F(LoadingSceneTest, TheServersDocumentIsAppliedKeptAndCachedBeforeTheMainSceneStarts) {
    LocalHttpServer server;
    Serve(server, "200 OK", kServerDocument);
    server.Start();
    Engine::Log::Capture log;
    LoadGame(WithServer(server.Url("/")));

    ASSERT_TRUE(InMainScene());
    ASSERT_NE(Core::Player::Instance, nullptr);
    EXPECT_EQ(LoadingScreenController::AppliedSource(), TuningSource::Server);
    EXPECT_TRUE(log.Contains("downloaded"));
    EXPECT_TRUE(log.Contains("Loading configurtion: " + kServerDocument));
    EXPECT_EQ(Engine::KeyValueStore::GetString("jsonData"), kServerDocument);
    EXPECT_EQ(ReadFile(LoadingScreenController::WritableAssetFile()), kServerDocument);
    // Exactly one request: a successful load neither asks twice nor checks the server beforehand.
    EXPECT_EQ(server.RequestCount(), 1);

    EXPECT_FALSE(Consts::DoubleIncome) << "a key the document lacks reads as false";
    // A missing number reads as 0 and does not keep the value it had before, so a server document
    // has to list every key whose value matters.
    EXPECT_EQ(Consts::DoubleIncomeFrequencyInSecond, 0);
    EXPECT_FALSE(Consts::Upgrade_RV);
    EXPECT_EQ(Consts::FirstPopUpLevel, 3);
    EXPECT_DOUBLE_EQ(Consts::OfflineEarningsMaxTimeInHours, 2.5);
    // Integers are cut, not rounded: 59.9 becomes 59. The hours above are read as a double and
    // keep their 2.5.
    EXPECT_EQ(Consts::BonusStartDelayInSecond, 59);
    // The served row [1, 2] is one number short, and the third place is filled with 0.
    EXPECT_EQ(Consts::RV_Skips_Required, (std::vector<std::array<int32_t, 3>>{{1, 2, 0}}));
    EXPECT_TRUE(Consts::LvlProgression);
    EXPECT_FLOAT_EQ(Consts::XpMultiplier, 1.5f);
}

// Every way a download can fail must end in the main scene with the asset file's values. The last
// case is no failure: an empty answer with status 200 counts as downloaded, and the built-in
// document is applied instead of the asset file.
TEST_F(LoadingSceneTest, AFailedDownloadFallsBackToTheAssetFileWithinTheTimeout) {
    struct Case {
        const char* name;
        // Sets the server's answer up; false: no server at all.
        std::function<void(LocalHttpServer&)> answer;
        TuningSource expected;
        const char* logLine;
    };
    // Valid JSON of 71,715 bytes, 70 * 1024 padding characters and 35 around them, so nothing but
    // its size can make this download fail.
    const std::string tooLarge =
        "{\"DefaultValue\": {}, \"padding\": \"" + std::string(70 * 1024, 'x') + "\"}";
    // nullptr leaves the function empty, so no server starts and the refusing address is used. The
    // empty lambda of the 404 case does count as set: the server runs but has no route for the
    // document. The 500 case sends a perfectly usable body, which shows that the status alone
    // turns it down.
    const Case cases[] = {
        {"refused", nullptr, TuningSource::Asset, "downloading error"},
        {"404", [](LocalHttpServer&) {}, TuningSource::Asset, "downloading error"},
        {"500", [](LocalHttpServer& s) { Serve(s, "500 Internal Server Error", kServerDocument); },
         TuningSource::Asset, "downloading error"},
        {"never answers",
         [](LocalHttpServer& s) {
             // The request is accepted and then left without an answer, so only the loader's own
             // timeout can end it. This is the case the time check below is there for.
             s.AddRoute(kDocumentPath, [](int socket, LocalHttpServer& self) {
                 LocalHttpServer::HoldUntilClientLeaves(socket, self);
             });
         },
         TuningSource::Asset, "downloading error"},
        {"over the size limit", [&tooLarge](LocalHttpServer& s) { Serve(s, "200 OK", tooLarge); },
         TuningSource::Asset, "downloading error"},
        {"redirect to a file",
         [](LocalHttpServer& s) {
             // Following this redirect would read a local file in place of an HTTP answer. The
             // case expects it to count as a failed download like the others.
             s.AddRoute(kDocumentPath, [](int socket, LocalHttpServer&) {
                 LocalHttpServer::SendAll(
                     socket, LocalHttpServer::Answer("302 Found", "", "Location: file:///etc/hostname\r\n"));
             });
         },
         TuningSource::Asset, "downloading error"},
        {"empty body", [](LocalHttpServer& s) { Serve(s, "200 OK", ""); }, TuningSource::BuiltIn,
         "Tuning: using the built-in document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the 77 applied by an earlier case would still be in Consts, and the next
        // one could pass without applying anything.
        Consts::ResetToDefaults();
        WriteAssetCopy(kAssetCopyDocument);
        LocalHttpServer server;
        // Stays in use only for the case without an answer function; the others replace it with
        // the address of their running server.
        std::string address = RefusingAddress();
        if (c.answer) {
            c.answer(server);
            server.Start();
            address = server.Url("");
        }
        Engine::Log::Capture log;
        const double seconds = LoadGame(WithServer(address));

        EXPECT_TRUE(InMainScene());
        EXPECT_LT(seconds, 1.0 + 3.0) << "the one-second bound and some slack";
        EXPECT_EQ(LoadingScreenController::AppliedSource(), c.expected);
        EXPECT_TRUE(log.Contains(c.logLine));
        if (c.expected == TuningSource::Asset) {
            EXPECT_TRUE(log.Contains("Tuning: using the document of the asset file"));
            // The shipped asset has 5 here, so 77 shows that the game's own copy is read in
            // preference to it, and that the load did not overwrite that copy first.
            EXPECT_EQ(Consts::FirstPopUpLevel, 77);
        } else {
            EXPECT_EQ(Consts::FirstPopUpLevel, 5);
            // FirstPopUpLevel is 5 before any load as well as in the built-in document, so it
            // proves little. LvlProgression is false until a document sets it, and so shows that
            // the built-in one was really applied.
            EXPECT_TRUE(Consts::LvlProgression);
        }
        // The case has ended in the main scene; the next one needs a new run to go through the
        // loading scene again.
        EndRun();
        BeginRun();
    }
}

// Takes away both earlier sources, so the load passes the failed download and the missing asset
// file and reaches the last resort, the document compiled into the game.
TEST_F(LoadingSceneTest, WithNoAssetFileAFailedDownloadAppliesTheBuiltInDocument) {
    UseAssetsWithoutTuningDocument();
    Engine::Log::Capture log;
    LoadGame(WithServer(RefusingAddress()));

    EXPECT_TRUE(InMainScene());
    EXPECT_TRUE(log.Contains("downloading error"));
    EXPECT_TRUE(log.Contains("Tuning: using the built-in document"));
    EXPECT_EQ(LoadingScreenController::AppliedSource(), TuningSource::BuiltIn);
    EXPECT_TRUE(Consts::LvlProgression);
    EXPECT_FALSE(std::filesystem::exists(LoadingScreenController::WritableAssetFile()))
        << "no shipped asset, so no copy of it either";
}

// Here the download itself succeeds, so its text is stored under "jsonData" before anyone finds
// out that it cannot be used. The fallback is then the built-in document and not the asset file,
// unlike after a failed download.
TEST_F(LoadingSceneTest, ADocumentThatCannotBeUsedIsLoggedThenTheBuiltInDocumentApplies) {
    struct Case {
        const char* name;
        std::string body;
        const char* error;
    };
    // Rows are counted from zero: in [[1, 2, 3], 7] the 7 is row 1. This body parses well and
    // fails only while it is being applied, whereas the HTML page already fails in the parser.
    const Case cases[] = {
        {"not JSON", "<html>maintenance</html>", "parse error"},
        {"a row that is not an array",
         R"({"DefaultValue": {"LvlReachForDisplay1": 42, "RV_Skips_Required": [[1, 2, 3], 7]}})",
         "Row 1 of \"RV_Skips_Required\" is not an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Consts::ResetToDefaults();
        LocalHttpServer server;
        Serve(server, "200 OK", c.body);
        server.Start();
        Engine::Log::Capture log;
        LoadGame(WithServer(server.Url("")));

        EXPECT_TRUE(InMainScene());
        EXPECT_TRUE(log.Contains(c.error));
        EXPECT_TRUE(log.Contains("Tuning: the document could not be used; applying the built-in document"));
        EXPECT_EQ(Engine::KeyValueStore::GetString("jsonData"), c.body)
            << "the download is kept all the same";
        EXPECT_EQ(LoadingScreenController::AppliedSource(), TuningSource::BuiltIn);
        // In the second case 42 is applied before the bad row is reached, so 5 means that the
        // built-in document was applied over the half-applied one.
        EXPECT_EQ(Consts::FirstPopUpLevel, 5);
        EXPECT_EQ(Consts::RV_Skips_Required.size(), 22u);
        EXPECT_EQ(ReadFile(LoadingScreenController::WritableAssetFile()), Config::BuiltInTuning::Text())
            << "the copy holds what was applied";
        EndRun();
        BeginRun();
    }
}

// Calls UseConfiguration directly, so the exception reaches the test; in a full load the built-in
// document would follow and hide what was left behind. The sections run in a fixed order: the
// rating levels, double income and the chest come before the table of skips, XpMultiplier and
// LvlProgression after it.
TEST_F(LoadingSceneTest, ASectionThatCannotBeAppliedLeavesTheEarlierSectionsApplied) {
    Engine::SceneObject* holder = Runtime().SceneManager().ActiveScene().CreateObject("Loader");
    auto* loader = holder->AddComponent<LoadingScreenController>();
    const nlohmann::json document = nlohmann::json::parse(
        R"({"DefaultValue": {"LvlReachForDisplay1": 42, "BonusChest": false, "RV_Skips_Required": [5],
            "XpMultiplier": 3, "LvlProgression": true}})");
    EXPECT_THROW(loader->UseConfiguration(document), std::runtime_error);
    EXPECT_EQ(Consts::FirstPopUpLevel, 42);
    EXPECT_FALSE(Consts::DoubleIncome) << "the double-income section ran before the failure";
    EXPECT_FALSE(Consts::BonusChest);
    EXPECT_EQ(Consts::RV_Skips_Required.size(), 22u) << "a broken table is not applied half read";
    // The document says 3 and the compiled value is 1, so 1 shows that this section never ran.
    EXPECT_FLOAT_EQ(Consts::XpMultiplier, 1.0f) << "sections after the failure keep their values";
    EXPECT_FALSE(Consts::LvlProgression);
    // The exception leaves before the main scene is requested, so a caller that catches it still
    // decides what happens next.
    EXPECT_FALSE(Runtime().SceneManager().LoadPending());
}

TEST_F(LoadingSceneTest, TheBuiltInDocumentIsTheShippedAssetAndHoldsTheDesignersValues) {
    // The two texts are compared character for character, so an edit to the asset file or to the
    // built-in text alone fails here; they have to change together.
    EXPECT_EQ(ReadFile(LoadingScreenController::ShippedAssetFile()), Config::BuiltInTuning::Text());

    // With the asset file gone and no server set, the values below can only come from the built-in
    // text.
    UseAssetsWithoutTuningDocument();
    LoadGame(LoadingScene::Options{});
    ASSERT_EQ(LoadingScreenController::AppliedSource(), TuningSource::BuiltIn);
    struct Value {
        const char* name;
        double actual;
        double expected;
    };
    // The actual values are copied while this array is built, so it has to stay below LoadGame;
    // built earlier it would hold the compiled values. Flags are turned into 1 and 0 so that one
    // table can hold every kind.
    const Value values[] = {
        {"FirstPopUpLevel", double(Consts::FirstPopUpLevel), 5},
        {"SecondPopUpLevel", double(Consts::SecondPopUpLevel), 10},
        {"ThirdPopUpLevel", double(Consts::ThirdPopUpLevel), 15},
        {"MinHoursBetweenPopUps", double(Consts::MinHoursBetweenPopUps), 8},
        {"RatingPopUpDelayInSeconds", double(Consts::RatingPopUpDelayInSeconds), 120},
        {"DoubleIncome", double(Consts::DoubleIncome), 1},
        {"DoubleIncomeStartDelayInSecond", double(Consts::DoubleIncomeStartDelayInSecond), 15},
        {"DoubleIncomeFrequencyInSecond", double(Consts::DoubleIncomeFrequencyInSecond), 60},
        {"DoubleIncomeShowTimeInSecond", double(Consts::DoubleIncomeShowTimeInSecond), 10},
        {"BonusMoney", double(Consts::BonusMoney), 1},
        {"BonusMoneyShowTimeInSecond", double(Consts::BonusMoneyShowTimeInSecond), 10},
        {"BonusSpeedUp", double(Consts::BonusSpeedUp), 1},
        {"BonusSpeedUpShowTimeInSecond", double(Consts::BonusSpeedUpShowTimeInSecond), 10},
        {"BonusStartDelayInSecond", double(Consts::BonusStartDelayInSecond), 60},
        {"BonusFrequencyInSecond", double(Consts::BonusFrequencyInSecond), 60},
        {"OfflineEarning", double(Consts::OfflineEarning), 1},
        {"OfflineEarningMultiplier", Consts::OfflineEarningMultiplier, 1},
        {"OfflineEarningsCap", double(Consts::OfflineEarningsCap), 1},
        {"OfflineEarningsMaxTimeInHours", Consts::OfflineEarningsMaxTimeInHours, 12},
        {"BonusChest", double(Consts::BonusChest), 1},
        {"BonusChestTimeInSecond", double(Consts::BonusChestTimeInSecond), 10},
        {"ChestFrequencyInSecond", double(Consts::ChestFrequencyInSecond), 90},
        {"XpMultiplier", double(Consts::XpMultiplier), 1},
        {"LvlProgression", double(Consts::LvlProgression), 1},
        {"OresBiggerGaps", double(Consts::OresBiggerGaps), 0},
        {"ForcedRVOnBonus", double(Consts::ForcedRVOnBonus), 0},
        {"Upgrade_RV", double(Consts::Upgrade_RV), 1},
        // Not read from the document: stays at its compiled value.
        {"Upgrade_RV_Required", double(Consts::Upgrade_RV_Required), 2},
    };
    for (const Value& value : values) {
        EXPECT_DOUBLE_EQ(value.actual, value.expected) << value.name;
    }
    using Row = std::array<int32_t, 3>;
    // An assertion that ends the test, because the loop below indexes 22 rows and would read past
    // the end of a shorter table.
    ASSERT_EQ(Consts::RV_Skips_Required.size(), 22u);
    for (size_t row = 0; row < 22; ++row) {
        // The steps are 2, 6, 9 and 5 rows long: rows 0 to 1, 2 to 7, 8 to 16 and 17 to 21, which
        // makes 22.
        const Row expected = row < 2    ? Row{1, 2, 3}
                             : row < 8  ? Row{2, 3, 4}
                             : row < 17 ? Row{3, 5, 7}
                                        : Row{4, 7, 10};
        EXPECT_EQ(Consts::RV_Skips_Required[row], expected) << "row " << row;
    }
}

// Without a server the asset file is the normal source and not a fallback after an error, so no
// download error may be logged. The origin text is repeated in the log line word for word, and
// "jsonData" stays unset because only downloads are stored there.
TEST_F(LoadingSceneTest, WithNoServerSetNoRequestIsMadeAndTheLogSaysWhy) {
    Engine::Log::Capture log;
    LoadingScene::Options options;
    options.serverAddressOrigin = "no configuration server is set (test)";
    LoadGame(options);
    EXPECT_TRUE(log.Contains("Tuning: no configuration server is set (test); no request made"));
    EXPECT_FALSE(log.Contains("downloading error"));
    EXPECT_EQ(LoadingScreenController::AppliedSource(), TuningSource::Asset);
    EXPECT_FALSE(Engine::KeyValueStore::HasKey("jsonData"));
}

// A working server is set as well, so that its request count of 0 shows the file taking
// precedence. Not writing the copy keeps the designer's values out of later starts.
TEST_F(LoadingSceneTest, ATuningFileIsAppliedInsteadOfFetchingAndIsNeverCached) {
    LocalHttpServer server;
    Serve(server, "200 OK", kServerDocument);
    server.Start();
    const std::filesystem::path file = DataFolder() / "designer.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before the game reads it.
    std::ofstream(file) << R"({"DefaultValue": {"LvlReachForDisplay1": 9, "LvlProgression": false}})";
    LoadingScene::Options options = WithServer(server.Url(""));
    options.tuningFile = file;
    LoadGame(options);

    EXPECT_EQ(LoadingScreenController::AppliedSource(), TuningSource::File);
    EXPECT_EQ(Consts::FirstPopUpLevel, 9);
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(LoadingScreenController::WritableAssetFile()));

    // A file that is not there: logged, then the built-in document, and the game still starts.
    EndRun();
    BeginRun();
    Engine::Log::Capture log;
    // The options still name the working server, so BuiltIn as the source shows that an unreadable
    // file leads neither to a download nor to the asset file.
    options.tuningFile = DataFolder() / "missing.json";
    LoadGame(options);
    EXPECT_TRUE(InMainScene());
    EXPECT_TRUE(log.Contains("could not be read"));
    EXPECT_EQ(LoadingScreenController::AppliedSource(), TuningSource::BuiltIn);
}

// Drives the loading frame by frame instead of calling LoadGame, because the click has to come
// while the loader is still waiting.
TEST_F(LoadingSceneTest, TheRetryButtonDropsAHangingRequestAndFetchesAgain) {
    LocalHttpServer server;
    int answered = 0;
    server.AddRoute(kDocumentPath, [&answered](int socket, LocalHttpServer& self) {
        // The first request sees 0 and is held; the one sent by the retry sees 1 and gets the
        // document.
        if (answered++ == 0) {
            LocalHttpServer::HoldUntilClientLeaves(socket, self);
            return;
        }
        LocalHttpServer::SendAll(socket, LocalHttpServer::Answer("200 OK", kServerDocument));
    });
    server.Start();
    LoadingScene::Options options = WithServer(server.Url(""));
    // Long enough that the first request cannot time out during the test. If the click did not
    // drop it, loading would take about ten seconds and miss the limit of five.
    options.http.totalTimeoutSeconds = 10;
    RegisterScenes(options);
    Runtime().SceneManager().LoadScene(LoadingScene::Name);
    Runtime().Tick();
    LoadingScreenController* loader = Loader();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->Waiting());
    Engine::Button* retry = loader->retryButton.Get();
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->GameObject().ActiveInHierarchy()) << "offered while the server keeps the game waiting";
    // Until the server holds the first request (its thread may take a moment to connect).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The click must wait until the server holds the first request. Clicking sooner could make the
    // retry the first to arrive, and then the retry would be the one held. The deadline turns a
    // missing connection into a failed check instead of an endless loop.
    while (server.RequestCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        Runtime().Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server.RequestCount(), 1);
    EXPECT_GT(loader->progressBar->Value(), 0.0f) << "the bar moves while the game waits";

    retry->SimulateClick();
    const double seconds = FinishLoading();
    EXPECT_LT(seconds, 5.0) << "far sooner than the first request's ten seconds";
    EXPECT_EQ(LoadingScreenController::AppliedSource(), TuningSource::Server);
    // The held request and the retry, nothing more.
    EXPECT_EQ(server.RequestCount(), 2);
    EXPECT_EQ(Consts::FirstPopUpLevel, 3);
}

TEST_F(LoadingSceneTest, TheMainSceneLoadsAfterTheFrameThatAppliedTheDocument) {
    RegisterScenes(LoadingScene::Options{});
    Runtime().SceneManager().LoadScene(LoadingScene::Name);
    EXPECT_EQ(ActiveScene().Name(), LoadingScene::Name);
    EXPECT_FALSE(Consts::LvlProgression);
    // No server is set, so there is nothing to wait for, and this single frame applies the
    // document, writes the copy and switches the scene. Before it, the loading scene is active but
    // has applied nothing.
    Runtime().Tick();
    EXPECT_TRUE(Consts::LvlProgression) << "applied in the loading scene's first frame";
    EXPECT_TRUE(InMainScene()) << "and switched at that frame's end";
    EXPECT_TRUE(std::filesystem::exists(LoadingScreenController::WritableAssetFile()))
        << "the cache was written before the switch";
}

// A folder at the file's own path makes the write fail even for a user whom file permissions do
// not stop. The failure is only logged: the shipped asset is still read, and its LvlProgression of
// true arrives in Consts.
TEST_F(LoadingSceneTest, ACopyThatCannotBeWrittenIsLoggedAndTheShippedAssetIsRead) {
    // A folder where the copy would go: it can neither be written nor read as the document.
    std::filesystem::create_directories(LoadingScreenController::WritableAssetFile());
    Engine::Log::Capture log;
    LoadGame(LoadingScene::Options{});
    EXPECT_TRUE(InMainScene());
    EXPECT_EQ(LoadingScreenController::AppliedSource(), TuningSource::Asset);
    EXPECT_TRUE(Consts::LvlProgression);
    EXPECT_TRUE(log.Contains("the copy of the asset file could not be written"));
}

TEST_F(LoadingSceneTest, AnEditorFlagNeverWipesTheSaveInANormalBuild) {
    Engine::KeyValueStore::SetString("GravelmoorSave", "{\"level\":3}");
    Engine::Application::SetEditor(true);
    LoadGame(LoadingScene::Options{});
    // The flag is static and would carry over into later tests, so it is put back as soon as the
    // load is over.
    Engine::Application::SetEditor(false);
    EXPECT_TRUE(InMainScene());
    EXPECT_TRUE(Engine::KeyValueStore::HasKey("GravelmoorSave"));
}

// This component shares the "jsonData" key with the loader but stops there: Consts keeps its 5
// although the served document says 3, and no scene change is requested.
TEST_F(LoadingSceneTest, TheTestDownloaderKeepsWhatItFetchesAndAppliesNothing) {
    LocalHttpServer server;
    Serve(server, "200 OK", kServerDocument);
    server.Start();
    auto* downloader = ActiveScene().CreateObject("Downloader")->AddComponent<Config::JsonDataController>();
    downloader->testUrl = server.Url(kDocumentPath);
    downloader->DownloadData();
    // At most 2000 frames with a pause of at least a millisecond each, so a download that never
    // finishes ends the loop after some seconds. The loop itself reports nothing; the checks after
    // it do.
    for (int frame = 0; frame < 2000 && downloader->Waiting(); ++frame) {
        Runtime().Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(Engine::KeyValueStore::GetString("jsonData"), kServerDocument);
    EXPECT_EQ(Consts::FirstPopUpLevel, 5) << "nothing applied";
    EXPECT_FALSE(Runtime().SceneManager().LoadPending());

    Engine::Log::Capture log;
    // The server has no route here, so the fetch fails, and the document stored by the first
    // download must survive it.
    downloader->testUrl = server.Url("/elsewhere");
    downloader->DownloadData();
    for (int frame = 0; frame < 2000 && downloader->Waiting(); ++frame) {
        Runtime().Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(log.Contains("downloading error"));
    EXPECT_EQ(Engine::KeyValueStore::GetString("jsonData"), kServerDocument);
}

}  // namespace

}  // namespace Stonvik::Testing
