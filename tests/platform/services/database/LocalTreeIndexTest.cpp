// The embedded database's index beside its tree: after any run of writes, every read and query it
// answers is what the tree's own walk and a scan of the node answer.
#include <gtest/gtest.h>

#include <random>

#include "platform/services/database/DatabaseQuery.h"
#include "platform/services/database/DatabaseTree.h"
#include "platform/services/database/LocalTreeIndex.h"

namespace wl {
namespace {

// A tree with two large nodes (above and below a small one, so writes land before, inside and
// after each) whose children carry a score and a rank text.
class IndexedTree {
public:
    explicit IndexedTree(uint32_t seed) : random_(seed) {
        EXPECT_EQ(tree_.Load(R"({"m":{"x":1}})"), "");
        for (int i = 0; i < 900; ++i) {
            Put("b/" + Key(), Record());
            Put("r/" + Key(), Record());
        }
    }

    void Put(const std::string& path, const std::string& json) {
        DatabaseTree changed;
        ASSERT_EQ(tree_.Changed(path, json, changed), "");
        index_.Written(tree_, changed, path);
        tree_ = std::move(changed);
    }

    std::string Key() {
        static const char* const kinds[] = {"k", "7", "-3", "a\\\"q", "Zz", "42"};
        return kinds[Pick(6)] + std::to_string(Pick(1200));
    }
    std::string Record() {
        const int score = Pick(40) - 5;
        std::string rank = "\"" + std::to_string(100 + Pick(30)) + (Pick(8) == 0 ? "\\u00e9" : "") + "\"";
        if (Pick(20) == 0) rank = Pick(2) ? "true" : "{\"deep\":1}";
        if (Pick(25) == 0) return R"({"other":1})";  // no ordered child: orders first
        return R"({"pad":"..........................................","rank":)" + rank +
               ",\"score\":" + std::to_string(score) + "}";
    }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // A random write: a child, a child's member, a removal, a sibling, a whole node.
    void RandomWrite() {
        const char* node = Pick(2) ? "b" : "r";
        switch (Pick(9)) {
            case 0: return Put(std::string(node) + "/" + Key(), "null");
            case 1: return Put(std::string(node) + "/" + Key() + "/score", std::to_string(Pick(50)));
            case 2: return Put(std::string(node) + "/" + Key() + "/rank", "null");
            case 3: return Put(Pick(2) ? "a" : "m/y", std::to_string(Pick(9)));
            case 4: return Put(Pick(2) ? "z/q" : "m", Pick(2) ? "null" : "{\"x\":2}");
            case 5:
                if (Pick(30) == 0) return Put(node, R"({"only":{"score":1}})");
                [[fallthrough]];
            default: return Put(std::string(node) + "/" + Key(), Record());
        }
    }

    void ExpectSameAnswers() {
        for (const char* path : {"", "a", "b", "m", "m/x", "r", "r/k5", "r/7", "b/Zz3/score", "z/q", "r/missing"})
            EXPECT_EQ(index_.View(tree_, path), tree_.NodeView(path)) << path;
        const std::vector<DatabaseQuery> queries{
            {"score", "", "", "", 0, 3},
            {"score", "4", "12", "", 5},
            {"score", "", "", "7"},
            {"rank", "\"110\"", "\"120\"", "", 0, 4},
            {"rank", "\"115\xc3\xa9\"", "", "", 6},
            {"$key", "\"7\"", "\"k9\"", "", 8},
            {"$value", "", "", "", 0, 2},
            {"score", "30", "2"},
        };
        for (const char* node : {"b", "r"})
            for (const DatabaseQuery& q : queries)
                EXPECT_EQ(index_.Answer(tree_, node, q), AnswerQuery(tree_.NodeView(node), q))
                    << node << " " << q.QueryString();
    }

private:
    std::mt19937 random_;
    DatabaseTree tree_;
    LocalTreeIndex index_;
};

TEST(LocalTreeIndex, ReadsAndQueriesMatchTheTreeAfterRandomWrites) {
    for (const uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        IndexedTree tree(seed);
        tree.ExpectSameAnswers();  // built on first use
        for (int i = 0; i < 600; ++i) {
            tree.RandomWrite();
            if (i % 7 == 0) tree.ExpectSameAnswers();
            if (::testing::Test::HasFailure()) return;
        }
        tree.ExpectSameAnswers();
    }
}

}  // namespace
}  // namespace wl
