// The database tree takes outside text (the local store's file, values to write) without throwing,
// and never builds a tree that its own file could not load again.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/services/ServiceTestSupport.h"
#include "platform/services/database/DatabaseTree.h"
#include "platform/services/database/LocalDatabase.h"

namespace wl {
namespace {

// Well-formed JSON by its grammar, yet no tree: numbers beyond the double range and strings that
// are not UTF-8. These used to throw out of Load and Set.
const std::vector<std::string> kGrammaticalButNoTree = {
    "1e999",
    R"({"leaderboard": {"a": {"score": -1e400}}})",
    "{\"leaderboard\": {\"a\": {\"username\": \"\xff\xfe\"}}}",
    "{\"\xc0\xaf\": 1}",
};

TEST(DatabaseTreeLimits, TextThatIsNoTreeIsRefusedAndChangesNothing) {
    for (const std::string& text : kGrammaticalButNoTree) {
        SCOPED_TRACE(text);
        DatabaseTree tree;
        ASSERT_EQ(tree.Set("kept", "1"), "");
        std::string error;
        ASSERT_NO_THROW(error = tree.Load(text));
        EXPECT_NE(error, "");
        ASSERT_NO_THROW(error = tree.Set("leaderboard/me", text));
        EXPECT_NE(error, "");
        EXPECT_EQ(tree.Text(), R"({"kept":1})");
    }
}

// A path adds levels above the value: the tree written must stay loadable, or the next start
// would find its own file too deep and move every record aside.
TEST(DatabaseTreeLimits, AWriteNeverMakesTheTreeDeeperThanLoadAccepts) {
    const auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    const auto path = [](int segments) {
        std::string p;
        for (int i = 0; i < segments; ++i) p += "k/";
        return p;
    };
    struct Case {
        int segments, levels;
        bool accepted;
    };
    for (const Case c : {Case{0, 32, true}, Case{0, 33, false}, Case{30, 2, true}, Case{30, 3, false},
                         Case{32, 0, true}, Case{33, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.segments) + " segments, " + std::to_string(c.levels) + " levels");
        DatabaseTree tree;
        const std::string value = c.levels == 0 ? "7" : nested(c.levels);
        EXPECT_EQ(tree.Set(path(c.segments), value).empty(), c.accepted);
        DatabaseTree reloaded;
        EXPECT_EQ(reloaded.Load(tree.Text()), "");
    }
}

TEST(DatabaseTreeLimits, AStoreFileWithANumberOutOfRangeIsMovedAsideAndTheStoreWorks) {
    test::TempDir dir;
    const std::filesystem::path file = LocalDatabase::TreeFile(dir.Path());
    std::ofstream(file) << R"({"leaderboard": {"a": {"score": 1e999}}})";
    test::LogCapture log;
    MainThreadQueue queue;
    LocalDatabase db(dir.Path(), queue);

    std::optional<std::string> written;
    db.SetRawJsonValue(db.RootReference().Child("leaderboard/me"), R"({"score": 3})",
                       [&](std::string error) { written = error; });
    ASSERT_TRUE(test::DrainUntil(queue, [&] { return written.has_value(); }));
    EXPECT_EQ(*written, "");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "moved to"));
    std::filesystem::path aside = file;
    aside += ".broken";
    EXPECT_TRUE(std::filesystem::exists(aside));

    std::optional<std::string> read;
    db.GetValueOnce(db.RootReference().Child("leaderboard/me"), [&](const DatabaseRead& r) -> std::function<void()> {
        return [&read, text = r.error.empty() ? r.snapshot.text : "error: " + r.error] { read = text; };
    });
    ASSERT_TRUE(test::DrainUntil(queue, [&] { return read.has_value(); }));
    EXPECT_EQ(*read, R"({"score":3})");
}

}  // namespace
}  // namespace wl
