/*
 * Plays the leaderboard's screens as a player would, with clicks, typing and simulated seconds,
 * against an in-memory database, and checks the rows, texts, popups and stored records that
 * result. The fixture fills the database with five rivals before the home screen opens, so a test
 * can predict its ranks from their scores. The usual order is to start with a name, set a score to
 * send, open the board and then read the rows through the small lookup helpers. Starting also
 * hooks the end of a board reading, which the opening helper waits for. Tests of timeouts, refused
 * writes or remote switches change the fake or the settings before the click that matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "frontend/HomeFixture.h"
#include "leaderboard/CountryDropdown.h"
#include "leaderboard/DataSender.h"
#include "leaderboard/FetchDatabase.h"
#include "leaderboard/LeaderboardEntry.h"
#include "leaderboard/ScoreMotivate.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/Services.h"
#include "platform/services/database/FakeDatabaseRoot.h"
#include "platform/system/ShareSheet.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "remote/RemoteData.h"

namespace wl::test {
namespace {

// The home screen of a fresh player with a database in memory that other clients have written
// to; the name popup is answered first unless a test wants it.
class LeaderboardFixture : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        InstallDatabase();
    }
    // The service locator owns the fake and db_ is only a borrowed pointer to it, so it must be
    // set again whenever a new database is installed. The rivals score 10 to 50 and rival i has
    // country i: a player with 25 comes fourth, after 50, 40 and 30, and country 3 holds Rival3
    // alone.
    void InstallDatabase() {
        auto fake = std::make_unique<FakeDatabaseRoot>(engine().mainThread());
        db_ = fake.get();
        ServiceLocator::Get()->database = std::move(fake);
        for (int i = 1; i <= 5; ++i) {
            const std::string id = "other-" + std::to_string(i);
            Put(LeaderboardEntry{"Rival" + std::to_string(i), 10 * i, id, i, "2024030" + std::to_string(i)});
        }
    }
    /// A new process on the same data whose remote settings say `key` = `value`.
    void RestartWithRemoteValue(const std::string& key, const std::string& value) {
        std::ifstream bundled(DefaultConfigDirectory() + "/remote_config.json");
        nlohmann::json remote = nlohmann::json::parse(bundled);
        // The value goes in as a JSON string even for a switch, so "false" here is text and not a
        // JSON boolean.
        remote[key] = value;
        const std::filesystem::path file = dir_.path() / "remote-settings.json";
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the new game reads its settings from it.
        std::ofstream(file) << remote.dump();
        // The old game goes before the process state is reset, and the settings path is in place
        // before the new game is built. The new game gets the same data directory, so what the
        // player had stored there is still at hand.
        game_.reset();
        ResetProcessState();
        CurrentLaunchOptions().services.remoteConfigUrl = file.string();
        game_ = std::make_unique<Game>(nullptr, 7u, dir_.path());
        // Puts a fresh fake with the five rivals in place for the new game and points db_ at it.
        // Anything a test put into the earlier fake is not carried over.
        InstallDatabase();
    }

    void Put(const LeaderboardEntry& entry) { db_->Put("leaderboard/" + entry.deviceID, entry.ToJson()); }

    // An empty name is left unstored, which is how a test gets the first-start name popup. A
    // failed assertion in here ends this helper and not the calling test.
    void StartWithName(const std::string& name) {
        if (!name.empty()) DataSender::set_getset_Username(name);
        game_->StartScene("boot");  // as the game starts: the remote settings are in when home opens
        ASSERT_TRUE(RunUntil([&] { return SceneName() == "HomeScreen"; }, 20));
        Seconds(0.6f);
        // The hook is set once the home screen is up, so OpenAndSettle works only after this call;
        // without the hook its count would not move and the wait would run out after five seconds.
        if (FetchDatabase* store = FetchDatabase::Instance.get()) store->onFetchEnded = [this] { ++fetchesEnded_; };
    }
    /// Runs `open` (a click that opens the board or switches its tab) until the board's reading
    /// has ended, then lets the screen settle. A first opening whose ranked records are not the
    /// board's (the boards here are written as an older client writes them) rebuilds them first.
    template <class Open>
    void OpenAndSettle(Open open) {
        // The count is taken before the click, so a reading that ends while `open` is still
        // running is noticed too.
        const int ended = fetchesEnded_;
        open();
        EXPECT_TRUE(RunUntil([&] { return fetchesEnded_ > ended; }, 5));
        Seconds(0.8f);
    }
    /// The player's record as last written under "leaderboard" ("" when none was), and how many were.
    std::string LastRecord() const {
        // Searches from the newest write back. The slash belongs to the prefix, so writes under
        // "leaderboard_ranked/" or "leaderboard_counts/" do not match and cannot be taken for the
        // player's record.
        for (auto it = db_->Writes().rbegin(); it != db_->Writes().rend(); ++it)
            if (it->first.rfind("leaderboard/", 0) == 0) return it->second;
        return "";
    }
    size_t RecordWrites() const {
        return static_cast<size_t>(std::count_if(db_->Writes().begin(), db_->Writes().end(),
                                                 [](const auto& w) { return w.first.rfind("leaderboard/", 0) == 0; }));
    }
    DataSender& Sender() { return *DataSender::Instance; }
    RemoteData& Remote() { return *RemoteData::instance; }
    // A group under an inactive parent counts as not shown, and so does an empty reference.
    bool Shown(const Ref<CanvasGroup>& group) { return group && group->gameObject()->activeInHierarchy(); }
    // Rows are looked up by their number as object name, and the first player is row 1. The result
    // is null when there is no container or no such row, which tests use to check that a list ends
    // or was not built.
    GameObject* ListRow(int i) {
        return Sender().leaderboardContainer ? Sender().leaderboardContainer->Find(std::to_string(i)) : nullptr;
    }
    // A null object, a wrong path and an object without a Text give the same marker text, so a
    // test can compare against it to say that a row or label is absent and no lookup crashes on
    // the way.
    static std::string Child(GameObject* o, const std::string& path) {
        GameObject* c = o ? o->Find(path) : nullptr;
        Text* t = c ? c->GetComponent<Text>() : nullptr;
        return t ? t->text : "<missing>";
    }
    // The name of the row the player's device owns, and its rank, as the list shows them.
    std::pair<std::string, std::string> OwnRow() {
        GameObject* row = Sender().MyLableObj.get();
        return {Child(row, "Name"), Child(row, "Rank/Text_Info")};
    }
    InputField* NameField() {
        GameObject* f = Sender().InputNamePop->gameObject()->Find("Popup/InputField_Email");
        return f ? f->GetComponent<InputField>() : nullptr;
    }
    // Types through the field that has the focus, as a keyboard does. Callers empty a pre-filled
    // field first, and the two frames at the end let the screen take the text in.
    void TypeName(const std::string& name) {
        Click("ActivateInputField");
        ASSERT_NE(InputField::focused(), nullptr);
        InputField::focused()->Type(name);
        Frames(2);
    }

    FakeDatabaseRoot* db_ = nullptr;
    int fetchesEnded_ = 0;
};

// The unit is chosen before rounding to two decimals: 999,999 is 999.999K and rounds up to 1000K
// instead of moving on to 1M. Trailing zeros are dropped, so 9,995 goes from 9.995 to 10.00 and
// reads 10K. The midpoints need the step over 15 digits because 1.005 is stored as a double
// slightly below itself and would otherwise round down to 1K.
TEST(LeaderboardTexts, AbbreviatedCountersAndDates) {
    struct Number {
        long long n;
        bool abbreviate;
        const char* text;
    } numbers[] = {
        {999'999, true, "1000K"},
        {1'500, true, "1.5K"},
        {1'000'000, true, "1M"},
        {999, true, "999"},
        {1'500, false, "1500"},
        {1'234'567, true, "1.23M"},
        {2'500'000'000, true, "2.5B"},
        {3'000'000'000'000, true, "3T"},
        {0, true, "0"},
        // Midpoints: the quotient is taken to 15 significant digits, then rounded half away from zero.
        {1'005, true, "1.01K"},
        {1'015, true, "1.02K"},
        {1'125, true, "1.13K"},
        {9'995, true, "10K"},
        {100'005, true, "100.01K"},
        {1'005'000, true, "1.01M"},
        {1'004, true, "1K"},
        {1'010, true, "1.01K"},
        {2'675'000'000, true, "2.68B"},
    };
    for (const Number& c : numbers) EXPECT_EQ(DataSender::AbbreviateNumber(c.n, c.abbreviate), c.text) << c.n;

    // Stored dates are year, month and day in eight digits. The day loses its leading zero in both
    // forms while the numeric month keeps it, giving 5-03-2024. Text of another shape, or month 13
    // with day 41, gives an empty string.
    struct Date {
        const char* stored;
        bool monthName;
        const char* shown;
    } dates[] = {
        {"20240305", true, "5 Mar. 2024"},
        {"20240305", false, "5-03-2024"},
        {"20241231", true, "31 Dec. 2024"},
        {"20241231", false, "31-12-2024"},
        {"", true, ""},
        {"2024-3-5", false, ""},
        {"20241341", true, ""},
    };
    for (const Date& c : dates) EXPECT_EQ(DataSender::StringToConvert(c.stored, c.monthName), c.shown) << c.stored;
}

TEST_F(LeaderboardFixture, TheButtonOpensAFilledBoardWithTheOwnRowAndTheCounterCountsUp) {
    StartWithName("Mia");
    DataSender::SetScoreToSend(25);
    OpenAndSettle([&] { Click("OpenLeaderboardEvent"); });
    ASSERT_TRUE(Shown(Sender().LeaderboardObj));
    // The opening submitted the pending score, and the ranking holds it between the others.
    EXPECT_NE(LastRecord().find(R"("username":"Mia","score":25)"), std::string::npos);
    EXPECT_EQ(OwnRow(), (std::pair<std::string, std::string>{"Mia", "4"}));
    EXPECT_TRUE(Sender().MyLableObj->Find("UserSelfElements")->activeSelf());
    EXPECT_EQ(Child(Sender().firstRanker.get(), "Name"), "Rival5");
    EXPECT_EQ(Child(Sender().thirdRanker.get(), "Name"), "Rival3");
    EXPECT_EQ(Child(ListRow(1), "Name"), "Rival5") << "row 0 is the separator";

    // The counter runs linearly to the ranking size in `duration` and stops there.
    Sender().duration = 1;
    // The count starts from 0 and the shown number is cut to a whole one: after half of the
    // one-second run it stands at 3.5 and reads 3. The wait of another second goes past the end,
    // to show that it does not overshoot 7.
    Sender().UpdateNumber(7);
    Seconds(0.5f);
    EXPECT_EQ(TextOf(Sender().LiveNumbersTxt), "3 Users");
    Seconds(1);
    EXPECT_EQ(TextOf(Sender().LiveNumbersTxt), "7 Users");
    EXPECT_EQ(Sender().currentNumber, 7);
}

// The board read by query: an opening asked for right after the player's submission waits for
// that submission's ranked record and counts, so it shows the new score at its new rank.
TEST_F(LeaderboardFixture, AnOpeningByQueryRightAfterASubmissionShowsItsNewScore) {
    StartWithName("Mia");
    DataSender::SetScoreToSend(25);
    OpenAndSettle([&] { Click("OpenLeaderboardEvent"); });  // rebuilds this board's ranked records
    ASSERT_EQ(OwnRow(), (std::pair<std::string, std::string>{"Mia", "4"}));
    const auto boardReads = [&] {
        return std::count(db_->WholeReads().begin(), db_->WholeReads().end(), "leaderboard");
    };
    // The first opening reads the board whole to rebuild its ranked records, so the baseline is
    // taken after it and the three openings below must add nothing.
    const auto before = boardReads();
    // The last score sent counts, not the best one: after 45 in second place, a 5 falls below
    // Rival1's 10 to sixth. The 50 ties with Rival5 and is expected first, so this step also fixes
    // the order within that tie.
    for (const auto& [score, rank] : {std::pair{45, "2"}, std::pair{5, "6"}, std::pair{50, "1"}}) {
        SCOPED_TRACE(score);
        DataSender::SetScoreToSend(score);
        OpenAndSettle([&] { Sender().OpenLeaderboardEvent(); });
        EXPECT_EQ(OwnRow(), (std::pair<std::string, std::string>{"Mia", rank}));
        // Five rivals and the player make six, whatever the player's score is.
        EXPECT_EQ(Sender().targetNumber, 6) << "the counter counts up to the board's players";
    }
    EXPECT_EQ(boardReads(), before) << "read by query, not whole";
}

TEST_F(LeaderboardFixture, ThePlayerWithTheTopScoreHasTheFirstRowAsTheOwnRow) {
    StartWithName("Mia");
    DataSender::SetScoreToSend(100);  // above every rival
    Click("OpenLeaderboardEvent");
    Seconds(0.8f);
    ASSERT_TRUE(Shown(Sender().LeaderboardObj));
    EXPECT_EQ(OwnRow(), (std::pair<std::string, std::string>{"Mia", "1"}));
    ASSERT_NE(ListRow(1), nullptr);
    // The own row is the very object in the list and not a copy beside it, so the highlight
    // checked next sits on row 1.
    EXPECT_EQ(Sender().MyLableObj.get(), ListRow(1));
    EXPECT_TRUE(ListRow(1)->Find("UserSelfElements")->activeSelf());
    EXPECT_FALSE(ListRow(2)->Find("UserSelfElements")->activeSelf());
    EXPECT_EQ(Child(Sender().firstRanker.get(), "Name"), "Mia");
}

TEST_F(LeaderboardFixture, ACountryNumberPastTheListReadsAsNoCountry) {
    StartWithName("Mia");
    const int count = static_cast<int>(Sender().flagSprites.size());
    // With a single flag the first and the last sprite would be the same and the checks below
    // could not tell a fallback from a valid country.
    ASSERT_GT(count, 1) << "the flags are in when the home screen shows";
    // Valid numbers run from 0 to count - 1. The scores 900 and 800 lie far above the rivals' 50,
    // which puts these two in rows 1 and 2.
    Put(LeaderboardEntry{"PastTheList", 900, "past", count, "20240301"});
    Put(LeaderboardEntry{"LastCountry", 800, "last", count - 1, "20240301"});
    Click("OpenLeaderboardEvent");
    Seconds(0.8f);
    ASSERT_TRUE(Shown(Sender().LeaderboardObj));
    const auto flagOf = [](GameObject* row) {
        GameObject* flag = row ? row->Find("Flag/Image") : nullptr;
        return flag ? flag->GetComponent<Image>()->sprite : nullptr;
    };
    ASSERT_EQ(Child(ListRow(1), "Name"), "PastTheList");
    EXPECT_EQ(flagOf(ListRow(1)), Sender().flagSprites.front()) << "country " << count << " is one past the list";
    ASSERT_EQ(Child(ListRow(2), "Name"), "LastCountry");
    EXPECT_EQ(flagOf(ListRow(2)), Sender().flagSprites.back());
}

TEST_F(LeaderboardFixture, TheInstallDateIsTheFirstDayForGood) {
    // Stored before the game starts, so a start that wrote today's date without looking for an
    // earlier one would replace it and fail both checks below.
    PlayerPrefs::SetString("InstalledAppDate", "20240105");  // the game's first start, a while ago
    StartWithName("Mia");
    DataSender::SetScoreToSend(7);
    OpenAndSettle([&] { Click("OpenLeaderboardEvent"); });
    EXPECT_EQ(PlayerPrefs::GetString("InstalledAppDate"), "20240105");
    EXPECT_NE(LastRecord().find(R"("since":"20240105")"), std::string::npos) << LastRecord();
}

TEST_F(LeaderboardFixture, NoAnswerInTenSecondsShowsTheLoadFailPopupAndALateResultIsIgnored) {
    StartWithName("Mia");
    db_->Hold();
    Click("OpenLeaderboardEvent");
    // The waits lie on either side of the ten-second limit: no popup at 9.5 seconds, the popup at
    // 10.5.
    Seconds(9.5f);
    EXPECT_FALSE(Active(Sender().ErrorPopUp));
    Seconds(1);
    EXPECT_TRUE(Active(Sender().ErrorPopUp));
    EXPECT_TRUE(Sender().IsLeaderBoardAskExpired);
    // The answers held back arrive now, after the request has expired. They must neither open the
    // board nor build rows behind the popup.
    db_->Release();
    Seconds(1.5f);
    EXPECT_FALSE(Shown(Sender().LeaderboardObj)) << "the result came 11 s after opening";
    EXPECT_EQ(ListRow(1), nullptr);
    Click("OK");
    Seconds(1);
    EXPECT_FALSE(Active(Sender().ErrorPopUp));
    // The expired request must not block the next one: once the popup is closed the board can be
    // opened again.
    EXPECT_TRUE(Sender().CanOpenLeaderboard);
}

TEST_F(LeaderboardFixture, ARecordOfAnotherClientThatIsNoRecordLeavesTheBoardToEveryoneElse) {
    db_->Put("leaderboard/broken", "[1,2,3]");
    db_->Put("leaderboard/odd", R"({"username":{"a":1},"score":"lots","deviceID":7,"CountryNumber":100000})");
    db_->Put("leaderboard/long", R"({"username":")" + std::string(4000, 'L') + R"(","score":55,"deviceID":"long"})");
    StartWithName("Mia");
    Click("OpenLeaderboardEvent");
    Seconds(0.8f);
    ASSERT_TRUE(Shown(Sender().LeaderboardObj));
    // The long name's score of 55 beats Rival5's 50, so it lands on the podium, where its 4000
    // bytes must appear cut to the limit for names. The array and the record with wrong types must
    // not keep the board from opening.
    EXPECT_EQ(Child(Sender().firstRanker.get(), "Name"), std::string(EntryLimits::kNameBytes, 'L'));
    EXPECT_EQ(OwnRow().first, "Mia");
}

// The Country tab ranks the player's country alone. While the player's record carries another
// country it lists that country's own first rows, ranked within it, with no own row, at the top;
// with the record it centres the player's row. Either way the old list's scroll offset is gone.
TEST_F(LeaderboardFixture, TheCountryTabShowsItsOwnRankingScrolledToItsStart) {
    for (int i = 0; i < 80; ++i)
        Put(LeaderboardEntry{"Far" + std::to_string(i), 100 + i, "far-" + std::to_string(i), 2, "20240101"});
    // The scores are the even numbers from 2 to 60, so the player's 31 ties with none of them.
    // Seven16 to Seven30 score 32 to 60 and stand above, which makes 15 players ahead and rank 16
    // of 31.
    for (int i = 1; i <= 30; ++i)
        Put(LeaderboardEntry{"Seven" + std::to_string(i), 2 * i, "seven-" + std::to_string(i), 7, "20240101"});
    const std::string me = Application::deviceUniqueIdentifier();
    Put(LeaderboardEntry{"Mia", 31, me, 3, "20240101"});  // sent before the player moved to country 7
    DataSender::set_getset_CountryCode(7);
    DataSender::SetScoreToSend(31);
    // While writes fail, the stored record keeps country 3 although the player's setting already
    // says 7. That holds the state of the first case in place until the failure is lifted.
    db_->FailWrites("refused");  // the record stays as it was
    StartWithName("Mia");
    Click("OpenLeaderboardEvent");
    Seconds(1.2f);
    ASSERT_TRUE(Shown(Sender().LeaderboardObj));
    ASSERT_EQ(OwnRow().first, "Mia");
    GameObject* list = Sender().leaderboardContainer.get();
    GameObject* countryTab = Sender().GlobalButton->parent()->Find("Button_Local");
    const struct {
        const char* label;
        bool recordSent;
        std::pair<std::string, std::string> ownRow;
        int rows;
    } cases[] = {
        {"the record carries country 3", false, {"<missing>", "<missing>"}, 30},
        {"the record carries country 7", true, {"Mia", "16"}, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // An empty message ends the failure, so the next tap on the tab can bring the player's
        // record over to country 7.
        if (c.recordSent) db_->FailWrites("");
        // Set by hand before the tap, so that an offset surviving the switch would show up in the
        // last check of the loop.
        list->rectTransform().anchoredPosition.y = 4000;  // scrolled far down the longer list
        Tap(countryTab->WorldPosition());
        Seconds(2);
        ASSERT_TRUE(Shown(Sender().LeaderboardObj));
        EXPECT_EQ(TextOf(Sender().LiveNumbersTxt), std::to_string(c.rows) + " Users");
        EXPECT_EQ(OwnRow(), c.ownRow);
        EXPECT_EQ(Child(ListRow(1), "Name"), "Seven30");
        EXPECT_EQ(Child(ListRow(1), "Rank/Text_Info"), "1") << "ranks within the country";
        EXPECT_NE(ListRow(c.rows), nullptr);
        EXPECT_EQ(Child(ListRow(c.rows + 1), "Name"), "<missing>") << "the closing separator, no more rows";
        // Rank 16 of 31 has 15 rows on either side, so centring the own row puts the offset at
        // half the list's height. Without an own row the list has to stand at 0.
        const float centred = list->rectTransform().sizeDelta.y / 2;
        EXPECT_FLOAT_EQ(list->rectTransform().anchoredPosition.y, c.recordSent ? centred : 0.f);
    }
}

// The button needs a typed name, and also a chosen country when the remote setting demands one;
// country 0 stands for no choice. The two cases with "Zoë" and country 0 differ in that setting
// alone.
TEST_F(LeaderboardFixture, TheNamePopupsConfirmButtonIsGated) {
    struct Case {
        bool countryIsMust;
        const char* typed;
        int country;
        bool confirmable;
    } cases[] = {
        {true, "Zoë", 0, false}, {true, "Zoë", 5, true}, {true, "", 5, false},
        {true, "Z", 5, true},  // one typed character passes, as with the engine's invisible end mark
        {false, "Zoë", 0, true}, {false, "", 0, false},
    };
    StartWithName("");
    ASSERT_TRUE(Shown(Sender().InputNamePop)) << "the first home screen asks for a name";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " country " + std::to_string(c.country));
        Remote().CountrySelectIsMust = c.countryIsMust;
        // Emptied for each case, since the text typed in the one before would otherwise still be
        // in the field and an empty case would not be empty.
        NameField()->SetText("");
        if (*c.typed) TypeName(c.typed);
        Sender().CountryDropDown->SetValue(c.country);
        Frames(3);
        EXPECT_EQ(Sender().ConfirmButton->interactable, c.confirmable);
    }
    // Once a name is stored (the edit popup) the button keeps whatever state it has.
    Remote().CountrySelectIsMust = true;
    NameField()->SetText("");
    Frames(3);
    ASSERT_FALSE(Sender().ConfirmButton->interactable);
    DataSender::set_getset_Username("Mia");
    // Name field and setting are still such that the gate would switch the button off, as the
    // assertion above has just shown. If it stays on for three frames, the gate no longer acts
    // once a name is stored.
    Sender().ConfirmButton->interactable = true;
    Frames(3);
    EXPECT_TRUE(Sender().ConfirmButton->interactable);
}

TEST_F(LeaderboardFixture, ConfirmingAnEditedNameAndCountryUpdatesTheOpenBoardAtOnce) {
    StartWithName("Mia");
    Click("OpenLeaderboardEvent");
    Seconds(0.8f);
    ASSERT_EQ(OwnRow().first, "Mia");
    Click("OnEditSelf");
    Seconds(0.6f);
    ASSERT_TRUE(Shown(Sender().InputNamePop));
    EXPECT_EQ(NameField()->text(), "Mia") << "the edit popup is pre-filled";
    NameField()->SetText("");
    TypeName("Zoë");
    Sender().CountryDropDown->SetValue(3);
    Click("ConfirmName");
    // Checked before the frames below are run: the row and the flag take the new values from the
    // popup itself, without opening the board again.
    EXPECT_EQ(OwnRow().first, "Zoë");
    EXPECT_EQ(Sender().MyFlag->sprite, Sender().flagSprites.at(3));
    EXPECT_EQ(DataSender::getset_Username(), "Zoë");
    EXPECT_EQ(DataSender::getset_CountryCode(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(CountryDropdown::SelectedCountryKey), 3) << "the picker keeps its place";
    Frames(2);
    // No score was set in this test, so the record sent for the edit carries 0 next to the new
    // name and country.
    EXPECT_NE(db_->Writes().back().second.find(R"("username":"Zoë","score":0)"), std::string::npos);
    EXPECT_NE(db_->Writes().back().second.find(R"("CountryNumber":3)"), std::string::npos);
}

TEST_F(LeaderboardFixture, DecliningStoresAGeneratedNameAndThePickerRestoresItsPlace) {
    PlayerPrefs::SetInt(CountryDropdown::SelectedCountryKey, 4);
    StartWithName("");
    ASSERT_TRUE(Shown(Sender().InputNamePop));
    EXPECT_EQ(Sender().CountryDropDown->value(), 4);
    Sender().CountryDropDown->SetValue(6);
    // The picker's place is stored as soon as it changes, under its own key. It is separate from
    // the player's country code, which stays 0 after declining although the picker stands at 6.
    EXPECT_EQ(PlayerPrefs::GetInt(CountryDropdown::SelectedCountryKey), 6);
    // Counted once the popup is up, so that writes from the start of the game do not blur the
    // check that declining sends nothing.
    const size_t writes = db_->Writes().size();
    Click("NoThanks");
    Seconds(0.6f);
    const std::string name = DataSender::getset_Username();
    // "User" and six digits make the ten characters; the search from position 4 finds nothing but
    // digits in the rest.
    ASSERT_EQ(name.size(), 10u);
    EXPECT_EQ(name.substr(0, 4), "User");
    EXPECT_EQ(name.find_first_not_of("0123456789", 4), std::string::npos);
    EXPECT_EQ(DataSender::getset_CountryCode(), 0) << "declining stores no country";
    EXPECT_EQ(db_->Writes().size(), writes) << "and submits nothing";
    EXPECT_FALSE(Shown(Sender().InputNamePop));
}

TEST_F(LeaderboardFixture, NoThanksInTheEditPopupKeepsTheChosenName) {
    StartWithName("Mia");
    DataSender::set_getset_CountryCode(2);
    Click("OpenLeaderboardEvent");
    Seconds(0.8f);
    ASSERT_EQ(OwnRow().first, "Mia");
    Click("OnEditSelf");
    Seconds(0.6f);
    ASSERT_TRUE(Shown(Sender().InputNamePop));
    NameField()->SetText("");
    TypeName("Zoë");  // typed, then thought better of
    // The same button generates a name on the first start. Here a name is already stored, so
    // neither that nor the text just typed may replace it.
    Click("NoThanks");
    Seconds(0.6f);
    EXPECT_EQ(DataSender::getset_Username(), "Mia");
    EXPECT_EQ(DataSender::getset_CountryCode(), 2);
    EXPECT_EQ(OwnRow().first, "Mia");
    EXPECT_FALSE(Shown(Sender().InputNamePop));
}

TEST_F(LeaderboardFixture, TheTabsShowTheWorldThenThePlayersCountry) {
    StartWithName("Mia");
    // Set before the opening, so the record submitted by it carries country 3 and the player
    // appears on the country tab beside Rival3.
    DataSender::set_getset_CountryCode(3);
    DataSender::SetScoreToSend(25);
    OpenAndSettle([&] { Click("OpenLeaderboardEvent"); });
    ASSERT_TRUE(Shown(Sender().LeaderboardObj));
    GameObject* global = Sender().GlobalButton.get();
    ASSERT_NE(global, nullptr);
    GameObject* local = global->parent()->Find("Button_Local");
    ASSERT_NE(local, nullptr);
    const auto focused = [](GameObject* tab) { return tab->Find("TabFocus")->activeSelf(); };
    EXPECT_TRUE(focused(global));
    EXPECT_FALSE(focused(local));
    EXPECT_EQ(OwnRow(), (std::pair<std::string, std::string>{"Mia", "4"}));
    // The world list runs 50, 40, 30, the player's 25, 20 and 10, which leaves Rival1 in row 6.
    EXPECT_EQ(Child(ListRow(6), "Name"), "Rival1");

    OpenAndSettle([&] { Tap(local->WorldPosition()); });
    EXPECT_TRUE(focused(local));
    EXPECT_FALSE(focused(global));
    EXPECT_EQ(Child(ListRow(1), "Name"), "Rival3") << "the one rival of country 3";
    // Ranks are counted afresh within the country: Rival3's 30 is the one score above 25, so
    // fourth in the world becomes second here.
    EXPECT_EQ(OwnRow(), (std::pair<std::string, std::string>{"Mia", "2"}));
    EXPECT_EQ(ListRow(3), nullptr) << "no other country's rows";
    EXPECT_EQ(Child(Sender().firstRanker.get(), "Name"), "Rival3");

    OpenAndSettle([&] { Tap(global->WorldPosition()); });
    EXPECT_TRUE(focused(global));
    EXPECT_EQ(OwnRow(), (std::pair<std::string, std::string>{"Mia", "4"}));
}

TEST_F(LeaderboardFixture, ARowsDetailPopupShowsThatPlayerAndItsSinceOnlyWhenAsked) {
    StartWithName("Mia");
    Click("OpenLeaderboardEvent");
    Seconds(0.8f);
    ASSERT_TRUE(Shown(Sender().LeaderboardObj));
    Remote().LB_ScoreSuffix = "pts";
    for (const bool showSince : {true, false}) {
        SCOPED_TRACE(showSince ? "LB_ShowSince" : "no LB_ShowSince");
        Remote().LB_ShowSince = showSince;
        ASSERT_EQ(Child(ListRow(4), "Name"), "Rival2");  // in the list's view, above the player's own
        Tap(ListRow(4)->WorldPosition());
        Seconds(0.3f);
        ASSERT_TRUE(Shown(Sender().UserInfoPop));
        GameObject* pop = Sender().UserInfoPop->gameObject()->Find("Popup");
        EXPECT_EQ(Child(pop, "UserName/UserNameText"), "Rival2");
        EXPECT_EQ(Child(pop, "Rank/RankText"), "4");
        EXPECT_EQ(Child(pop, "Score/ScoreText"), "20 pts");
        EXPECT_EQ(Child(pop, "Country/CountryNameText"), CountryNameOfFlag(Sender().flagSprites.at(2)->name));
        EXPECT_EQ(pop->Find("FlagImage")->GetComponent<Image>()->sprite, Sender().flagSprites.at(2));
        EXPECT_EQ(pop->Find("Since")->activeSelf(), showSince);
        // The date is filled in on both rounds; the setting decides whether its block is active,
        // not whether it has text.
        EXPECT_EQ(Child(pop, "Since/TimeText"), DataSender::StringToConvert("20240302"));
        Click("CloseUserDetail");
        Seconds(0.4f);
        EXPECT_FALSE(Shown(Sender().UserInfoPop));
    }
}

TEST_F(LeaderboardFixture, SwitchedOffTheBoardIsNotOfferedAskedForOrWritten) {
    // The switch is given to a newly started game and not set on the running one, because the
    // button and the name popup are decided while the home screen opens.
    RestartWithRemoteValue("ShowLeaderBoard", "false");
    StartWithName("");  // a player who would be asked for a name
    ASSERT_FALSE(Remote().ShowLeaderBoard);
    EXPECT_EQ(ButtonFor("OpenLeaderboardEvent"), nullptr) << "no leaderboard button";
    EXPECT_FALSE(Shown(Sender().InputNamePop)) << "no name asked for";
    const size_t writes = RecordWrites();
    DataSender::SetScoreToSend(30);
    // Called directly, as there is no button to click: the switch has to hold inside the method
    // too. The pending 30 gives it something it could have submitted.
    Sender().OpenLeaderboardEvent();
    Seconds(0.8f);
    EXPECT_EQ(RecordWrites(), writes) << "no score submitted";
}

TEST_F(LeaderboardFixture, SharingOffersThePromotionWithTheStoreLinkAndNotTheScore) {
    StartWithName("Mia");
    Remote().LB_Share_Title = "Woolly Lanes";
    Remote().LB_Share_Description = "Come battle my sheep! ";
    Remote().MyStoreLink = "https://store.example/woolly";
    DataSender::SetScoreToSend(4321);
    // The link follows the description directly, so the space between them comes from the end of
    // the description set above. The score of 4321 is distinctive enough for the search below to
    // find it anywhere in the text.
    Click("OnShare");  // the home screen's share button
    EXPECT_EQ(ShareSheet::Last().subject, "Woolly Lanes");
    EXPECT_EQ(ShareSheet::Last().text,
              "Come battle my sheep! https://store.example/woolly \r\n\r\n\r\n\r\n"
              "#gaming #games #onlinegames #videogames #mobilegames");
    EXPECT_EQ(ShareSheet::Last().text.find("4321"), std::string::npos);
}

TEST_F(LeaderboardFixture, TheMotivationCaptionBreaksAfterEachExclamationMark) {
    StartMatch();
    Seconds(0.5f);
    ASSERT_TRUE(ScoreMotivate::instance);
    // With a single caption in the list the text shown is certain. The break is put in after the
    // mark and the space that followed it stays, hence the blank before "Keep".
    ScoreMotivate::instance->CaptionList = {"Great run! Keep climbing!"};
    ScoreMotivate::instance->ShowMotivation();
    EXPECT_EQ(TextOf(ScoreMotivate::instance->CaptionTxt), "Great run!\n Keep climbing!\n");
    EXPECT_TRUE(ScoreMotivate::instance->PopupObj->activeSelf());
}

// The gap to the next showing is the base times a counter that starts at 1, grows with each
// showing and stops at 4. Base 3 gives gaps of 3, 6, 9, 12, 12 and 12, so wins 3, 9, 18, 30, 42
// and 54. An empty setting counts as 10, with gaps of 10, 20 and 30; the next, 40, lies past win
// 60.
TEST_F(LeaderboardFixture, MotivationComesAtGrowingIntervals) {
    struct Case {
        const char* base;
        std::vector<int> showings;  // qualifying wins at which the popup came, over 60 wins
    } cases[] = {
        {"3", {3, 9, 18, 30, 42, 54}},
        {"", {10, 30, 60}},
    };
    StartMatch();  // the popup sits over the match's win screen
    Seconds(0.5f);
    ASSERT_TRUE(ScoreMotivate::instance);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Motivate_UserAfter \"") + c.base + "\"");
        // Both counts outlive a case, so each one starts again from no wins and the shortest gap.
        ScoreMotivate::set_getset_Fetch(0);
        ScoreMotivate::set_getset_TotalMotivates(1);
        Remote().Motivate_UserAfter = c.base;
        std::vector<int> showings;
        for (int win = 1; win <= 60; ++win) {
            ScoreMotivate::instance->UpdateMotivation();
            if (ScoreMotivate::instance->PopupObj->activeSelf()) {
                showings.push_back(win);
                // Closed by hand, or the popup would still be active at the next win and be
                // counted again.
                ScoreMotivate::instance->PopupObj->SetActive(false);
            }
        }
        EXPECT_EQ(showings, c.showings);
        EXPECT_EQ(ScoreMotivate::getset_TotalMotivates(), 4);
    }
    // A count at the top of the int range stays there instead of wrapping to a negative one.
    ScoreMotivate::set_getset_Fetch(INT_MAX);
    ScoreMotivate::set_getset_TotalMotivates(4);
    // The threshold of 4,000,000,000 does not fit an int. Wrapped to 32 bits it would be negative,
    // the win would count as due and the popup would appear.
    Remote().Motivate_UserAfter = "1000000000";  // due only after four billion wins
    ScoreMotivate::instance->UpdateMotivation();
    EXPECT_EQ(ScoreMotivate::getset_Fetch(), INT_MAX);
    EXPECT_FALSE(ScoreMotivate::instance->PopupObj->activeSelf());
    // Offline, or with the leaderboard switched off, a win neither counts nor resets anything.
    const int counted = ScoreMotivate::getset_Fetch();
    Remote().ShowLeaderBoard = false;
    ScoreMotivate::instance->UpdateMotivation();
    EXPECT_EQ(ScoreMotivate::getset_Fetch(), counted);
    // Switched back on so that the missing network is the one reason left for the next win to
    // change nothing.
    Remote().ShowLeaderBoard = true;
    SetNetwork(false);
    ScoreMotivate::instance->UpdateMotivation();
    EXPECT_EQ(ScoreMotivate::getset_Fetch(), counted);
}

}  // namespace
}  // namespace wl::test
