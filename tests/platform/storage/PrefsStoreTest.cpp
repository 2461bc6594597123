/*
 * Checks PrefsStore against real files: what it answers from memory, what reaches the disk and
 * what a later load makes of it. The write tests set values, trigger a save through Save,
 * FlushIfDirty or the destructor, then read the raw bytes or open a second store on the same path.
 * Saving finishes apart from the calling code, so a test that looks at the file while its store is
 * alive calls WaitForWrites or polls first. The load tests plant a file, construct a store on it
 * and check what is kept, moved aside or reported. LogCapture must exist before the store whose
 * log lines are counted.
 */
#include "platform/storage/PrefsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <algorithm>
#include <climits>
#include <ctime>
#include <functional>

#include <sys/stat.h>

#include "platform/storage/LogCapture.h"
#include "platform/storage/ScratchDir.h"

namespace wl {
namespace {

using test::LogCapture;
using test::ReadText;
using test::ScratchDir;
using test::WriteText;

// Directory iteration has no defined order, so the paths are sorted to let tests index them:
// "prefs.json" comes before "prefs.json.corrupt-..." because it is a prefix of it. Subdirectories
// are listed but not entered.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The type rules must hold in memory and again after the values went through the file.
TEST(PrefsStore, ReadingAKeyAsTheOtherTypeGivesTheDefault) {
    const ScratchDir dir;
    const auto file = dir / "prefs.json";
    {
        PrefsStore store(file);
        store.SetInt("lives", 3);
        store.SetString("name", "Shaun");
        store.SetString("digits", "42");
        // The last write decides the type as well as the value: the 5 is gone once text is stored
        // under the same key, so GetInt falls back to its default.
        store.SetInt("retyped", 5);
        store.SetString("retyped", "now text");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        store.Save();
    }
    // Save was not followed by a wait, so this relies on the first store's destructor to return
    // only once the file is complete. Every answer below then comes from the file, not from the
    // writer's memory.
    const PrefsStore store(file);
    EXPECT_EQ(store.GetInt("lives"), 3);
    EXPECT_EQ(store.GetString("lives", "def"), "def");
    EXPECT_EQ(store.GetString("name"), "Shaun");
    EXPECT_EQ(store.GetInt("name", -1), -1);
    EXPECT_EQ(store.GetInt("digits", -1), -1) << "a string of digits is still a string";
    EXPECT_EQ(store.GetInt("retyped", -1), -1);
    EXPECT_EQ(store.GetString("retyped"), "now text");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("gone", 7), 7);
    // With no default passed, a missing key reads as 0 or as the empty string.
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_TRUE(store.HasKey("name"));
}

TEST(PrefsStore, DeleteAllReachesTheFile) {
    const ScratchDir dir;
    const auto file = dir / "prefs.json";
    {
        PrefsStore store(file);
        store.SetInt("a", 1);
        store.SetString("b", "x");
        store.Save();
        // Puts the two keys on disk before they are deleted. Without the wait both changes could
        // end up in one write, and the test would not show that a filled file is emptied.
        store.WaitForWrites();
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
    }
    // There was no Save after DeleteAll, so the destructor wrote this. An emptied store leaves an
    // empty object behind, not a missing file.
    EXPECT_EQ(ReadText(file), "{}");
}

TEST(PrefsStore, ValuesRoundTripThroughTheFileWhichIsTheDump) {
    const ScratchDir dir;
    // Neither folder exists yet, so the first write has to create the whole chain of parents.
    const auto file = dir / "nested" / "deeper" / "prefs.json";
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"min", INT_MIN}, {"max", INT_MAX}, {"neg", -17}};
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"unicode", "na\u00efve \u2603"},
        {"escapes", "quote \" backslash \\ newline \n tab \t"},
        {"long", std::string(100000, 'w')},
        {"key with spaces / and \u00e9", "v"},
    };
    PrefsStore writer(file);
    for (const auto& [key, value] : ints) writer.SetInt(key, value);
    for (const auto& [key, value] : strings) writer.SetString(key, value);
    writer.FlushIfDirty();
    writer.WaitForWrites();

    EXPECT_EQ(ReadText(file), writer.ToJson());
    EXPECT_EQ(FilesIn(file.parent_path()), std::vector{file}) << "no temp file is left behind";
    const PrefsStore reader(file);
    // The defaults 1 and "?" are not among the stored values, so a lost key cannot pass. With
    // GetInt's own default of 0, losing "zero" would go unnoticed.
    for (const auto& [key, value] : ints) EXPECT_EQ(reader.GetInt(key, 1), value) << key;
    for (const auto& [key, value] : strings) EXPECT_EQ(reader.GetString(key, "?"), value) << key;
    EXPECT_EQ(reader.ToJson(), writer.ToJson());
}

TEST(PrefsStore, DumpIsSortedAndStableWhateverTheOrderOfWrites) {
    const ScratchDir dir;
    PrefsStore first(dir / "first.json");
    first.SetString("b", "x");
    first.SetInt("c", -2);
    first.SetInt("a", 1);
    // Holds the same final values as the first store, reached in another key order and with "c"
    // written twice, 5 and then -2. Neither the order nor the overwritten value may show in the
    // dump.
    PrefsStore second(dir / "second.json");
    second.SetInt("c", 5);
    second.SetInt("a", 1);
    second.SetString("b", "x");
    second.SetInt("c", -2);

    EXPECT_EQ(first.ToJson(), "{\n  \"a\": 1,\n  \"b\": \"x\",\n  \"c\": -2\n}");
    EXPECT_EQ(second.ToJson(), first.ToJson());
}

TEST(PrefsStore, ChangesNotYetFlushedAreWrittenByTheDestructor) {
    const ScratchDir dir;
    const auto file = dir / "prefs.json";
    {
        PrefsStore store(file);
        store.SetInt("win", 4);
    }
    // The block above called neither Save nor FlushIfDirty, so a 4 here can only have been written
    // by the destructor.
    EXPECT_EQ(PrefsStore(file).GetInt("win"), 4);
}

TEST(PrefsStore, FailedWriteKeepsTheValuesAndIsRetriedOnTheNextFlush) {
    const ScratchDir dir;
    const auto blocker = dir / "blocker";
    // A regular file in the place of the parent folder makes each write fail, even for root, whom
    // permission bits would not stop.
    WriteText(blocker, "a file where the directory should be");
    const auto file = blocker / "prefs.json";
    const LogCapture log;
    PrefsStore store(file);
    EXPECT_FALSE(store.SaveFailing()) << "nothing tried yet";
    store.SetInt("kept", 3);
    // Waiting in each pass lets a started attempt finish before the next flush, so the single
    // error counted below is not just three flushes merged into one attempt.
    for (int frame = 0; frame < 3; ++frame) {
        store.FlushIfDirty();
        store.WaitForWrites();
    }
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u) << "one error per failing stretch, not one per frame";
    EXPECT_EQ(store.GetInt("kept"), 3);
    EXPECT_TRUE(store.SaveFailing());
    EXPECT_FALSE(store.LastSaveError().empty());

    std::filesystem::remove(blocker);
    // Nothing changed since the failure: the writer's own retry, after its back-off, must write.
    bool saved = false;
    // Polls because the length of the back-off is not known here. It gives up after 500 waits of
    // 10 ms, about five seconds, and goes on as soon as the file appears.
    for (int wait = 0; wait < 500 && !saved; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        saved = std::filesystem::exists(file);
    }
    ASSERT_TRUE(saved);
    store.WaitForWrites();
    // The file appears just before the writer records its success.
    for (int wait = 0; wait < 500 && store.SaveFailing(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(store.SaveFailing()) << "saved again";
    EXPECT_TRUE(store.LastSaveError().empty());
    EXPECT_EQ(PrefsStore(file).GetInt("kept"), 3);
}

TEST(PrefsStore, TextThatIsNotUtf8IsStoredAsItWillReadBack) {
    const ScratchDir dir;
    const auto file = dir / "prefs.json";
    const LogCapture log;
    PrefsStore store(file);
    // The byte ff can never occur in UTF-8. It becomes the replacement character U+FFFD, three
    // bytes long, so three bytes go in and five come back. The literal is split because "b" is a
    // hex digit and would otherwise be read as part of the escape.
    store.SetString("name",
                    "a\xff"
                    "b");
    store.Save();
    store.WaitForWrites();
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1u);
    // The value in memory is already the replaced one, so the game sees the same text before and
    // after a restart.
    EXPECT_EQ(store.GetString("name"),
              "a\xef\xbf\xbd"
              "b");
    EXPECT_EQ(PrefsStore(file).GetString("name"), store.GetString("name"));
}

struct CorruptCase {
    const char* what;
    // The text of the whole file in the first suite below, but only the JSON value of the key
    // "bad" in the second.
    std::string content;
};

class CorruptPrefsFile : public testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptPrefsFile, IsMovedAsideWithAWarningAndTheStoreStartsEmpty) {
    const ScratchDir dir;
    const auto file = dir / "prefs.json";
    WriteText(file, GetParam().content);
    const LogCapture log;

    // Loading and moving aside both happen in the constructor, so the folder can be checked at
    // once, without a wait.
    PrefsStore store(file);

    EXPECT_EQ(store.ToJson(), "{}");
    const auto files = FilesIn(dir.path());
    ASSERT_EQ(files.size(), 1u);
    const auto aside = files.front();
    // Searching backwards from position 0 can only match at the start, so a result of 0 means
    // "begins with". The rest of the name depends on the time of the load and is left open.
    EXPECT_EQ(aside.filename().string().rfind("prefs.json.corrupt-", 0), 0u) << aside;
    EXPECT_EQ(ReadText(aside), GetParam().content) << "the bad file is kept byte for byte";
    const auto warnings = log.Lines(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(aside.string()), std::string::npos) << warnings[0];

    // The store must stay usable after a bad load: a new file appears under the original name and
    // the one moved aside is not touched.
    store.SetInt("fresh", 1);
    store.Save();
    store.WaitForWrites();
    EXPECT_EQ(PrefsStore(file).GetInt("fresh"), 1);
    EXPECT_EQ(ReadText(aside), GetParam().content);
}

// {"k0": 1e999, "k1": 1e999, ...}: each entry alone would be dropped, so many of them are a
// file that is plainly broken.
std::string ManyOverflowingEntries(int count) {
    std::string text = "{";
    for (int i = 0; i < count; ++i) text += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": 1e999";
    return text + "}";
}

// Some of these are valid JSON and still refused, such as the array and the string, because the
// top level must be an object. One overflowing entry is dropped alone in the suite below, while
// seventeen condemn the whole file. The lambda turns the label into the test's name, so labels
// must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Contents, CorruptPrefsFile,
    testing::Values(CorruptCase{"garbage", "\x01\x02 not json at all"}, CorruptCase{"empty", ""},
                    CorruptCase{"truncated", "{\n  \"a\": 1,\n  \"b\": \"te"}, CorruptCase{"array", "[1, 2]"},
                    CorruptCase{"string", "\"just text\""}, CorruptCase{"not_utf8", "{\"a\": \"\xff\"}"},
                    CorruptCase{"overflowing_top_level", "1e999"},
                    CorruptCase{"too_deep_top_level", std::string(100, '[') + std::string(100, ']')},
                    CorruptCase{"too_many_overflows", ManyOverflowingEntries(17)}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.what); });

// One unusable entry must not cost the player the rest of the progress.
class UnusablePrefsEntry : public testing::TestWithParam<CorruptCase> {};

TEST_P(UnusablePrefsEntry, IsDroppedAloneAndTheOriginalIsKeptBeside) {
    const ScratchDir dir;
    const auto file = dir / "prefs.json";
    // Good entries stand on both sides of the bad one, so reading "avatarName" proves that loading
    // went on past it.
    const std::string content =
        R"({"battle": 7, "win": 3, "bad": )" + GetParam().content + R"(, "avatarName": "Shaun"})";
    WriteText(file, content);
    const LogCapture log;

    PrefsStore store(file);

    EXPECT_EQ(store.loadError(), "");
    EXPECT_EQ(store.GetInt("battle"), 7);
    EXPECT_EQ(store.GetInt("win"), 3);
    EXPECT_EQ(store.GetString("avatarName"), "Shaun");
    EXPECT_FALSE(store.HasKey("bad"));
    const auto warnings = log.Lines(LogLevel::Warning);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find("\"bad\""), std::string::npos) << warnings[0];
    const auto files = FilesIn(dir.path());
    // Unlike a broken file, this one stays in place and a copy is put beside it, hence two files.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], file);
    EXPECT_EQ(ReadText(file), content) << "the file is only rewritten by the next save";
    EXPECT_EQ(files[1].filename().string().rfind("prefs.json.corrupt-", 0), 0u) << files[1];
    EXPECT_EQ(ReadText(files[1]), content) << "the original is kept byte for byte";

    store.SetInt("battle", 8);
    store.Save();
    store.WaitForWrites();
    const PrefsStore reloaded(file);
    EXPECT_EQ(reloaded.GetInt("battle"), 8);
    EXPECT_EQ(reloaded.GetInt("win"), 3);
    EXPECT_EQ(FilesIn(dir.path()).size(), 2u) << "the cleaned file loads without another copy";
}

// The integers are one step outside the range of int: 2147483648 is INT_MAX + 1 and -2147483649 is
// INT_MIN - 1. "2.0" is refused although its value is whole. In "overflow_inside" the entire entry
// goes, not just the inner number.
INSTANTIATE_TEST_SUITE_P(
    Values, UnusablePrefsEntry,
    testing::Values(CorruptCase{"float", "4.5"}, CorruptCase{"whole_float", "2.0"}, CorruptCase{"bool", "true"},
                    CorruptCase{"null", "null"}, CorruptCase{"nested_object", "{\"b\": 1}"},
                    CorruptCase{"nested_array", "[1]"}, CorruptCase{"beyond_int", "2147483648"},
                    CorruptCase{"below_int", "-2147483649"}, CorruptCase{"beyond_int64", "99999999999999999999"},
                    CorruptCase{"beyond_double", "1e999"}, CorruptCase{"below_double", "-1e400"},
                    CorruptCase{"overflow_inside", "{\"x\": [1, -1e400]}"},
                    CorruptCase{"too_deep", std::string(100, '[') + std::string(100, ']')},
                    CorruptCase{"far_too_deep", std::string(100000, '[') + std::string(100000, ']')}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.what); });

// A file we cannot read is the player's progress all the same: report it, never start over.
TEST(PrefsStore, AFileThatCannotBeReadIsAnErrorAndIsNeverReplaced) {
    const ScratchDir dir;
    // Opening a FIFO for plain reading blocks until a writer comes, so the store must notice what
    // it is before waiting on it. A rename over a FIFO would also succeed, which makes it the case
    // that shows a save really held back.
    const std::pair<std::string, std::function<void(const std::filesystem::path&)>> cases[] = {
        {"a directory", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
        {"a FIFO", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        const auto file = dir / ("prefs-" + std::to_string(&what - &cases[0].first) + ".json");
        make(file);
        PrefsStore store(file);
        EXPECT_NE(store.loadError().find(file.string()), std::string::npos) << store.loadError();
        store.SetInt("battle", 1);
        store.Save();
        store.WaitForWrites();
        EXPECT_FALSE(std::filesystem::is_regular_file(file)) << "nothing was written over it";
    }
}

// The moved-aside file is named after the second of the load. Whatever second this load falls in,
// a file already standing under that name (an earlier bad load in the same second) is kept.
TEST(PrefsStore, ACorruptLoadNeverOverwritesAnEarlierMovedAsideFile) {
    const ScratchDir dir;
    const auto file = dir / "prefs.json";
    const LogCapture log;
    std::vector<std::string> expected = {"bad"};
    const long long now = static_cast<long long>(std::time(nullptr));
    // Occupies seven consecutive names, from one second before now to five after, so a load within
    // that span finds its first choice taken.
    for (long long second = now - 1; second <= now + 5; ++second) {
        const std::string earlier = "earlier " + std::to_string(second);
        WriteText(dir / ("prefs.json.corrupt-" + std::to_string(second)), earlier);
        expected.push_back(earlier);
    }
    WriteText(file, "bad");
    PrefsStore(file).WaitForWrites();

    // Compares contents and not names, since the name picked instead is not fixed. Eight texts are
    // expected, the seven earlier ones and "bad"; an overwritten file would be missing from the
    // list.
    std::vector<std::string> contents;
    for (const auto& aside : FilesIn(dir.path())) contents.push_back(ReadText(aside));
    std::sort(contents.begin(), contents.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
}

}  // namespace
}  // namespace wl
