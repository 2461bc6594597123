// The tree kept as its text: what a load and a write make of the text, and a long run of random
// writes checked against a tree built the plain way.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "platform/services/database/DatabaseTree.h"

namespace wl {
namespace {

// A stored text must load back into itself: each case loads its result into a second tree and
// expects the same text again. Without that fixed point, a tree saved and loaded repeatedly could
// change its text although no write was made.
TEST(DatabaseTreeText, ALoadKeepsOneTextForOneTree) {
    struct Case {
        const char* what;
        const char* text;
        const char* stored;
    };
    for (const Case& c : std::vector<Case>{
             {"keys sorted, white space gone", R"({ "b" : 1, "a" : [ 1 , 2 ] })", R"({"a":[1,2],"b":1})"},
             {"nulls and objects of nothing left out, not inside arrays",
              R"({"a": {"y": null, "x": [null, {"q": null}, {}]}, "c": {}, "d": {"e": {"f": null}}})",
              R"({"a":{"x":[null,{"q":null},{}]}})"},
             {"the last of equal keys wins", R"({"a": 1, "b": 2, "a": 3})", R"({"a":3,"b":2})"},
             {"a later null removes an earlier value", R"({"a": 1, "a": null})", "null"},
             {"keys with the fewest escapes, in byte order", R"({"\u00e9": 2, "\u0041": 1, "a\"b": 3, "\/": 4})",
              "{\"/\":4,\"A\":1,\"a\\\"b\":3,\"\xc3\xa9\":2}"},
             {"equal keys written differently are one key", R"({"A": 1, "\u0041": 2})", R"({"A":2})"},
             {"numbers and strings keep their text", R"({"n": 1.50, "s": "\u0041"})", R"({"n":1.50,"s":"\u0041"})"},
             {"a value that is no object", R"( "text" )", R"("text")"},
             {"nothing at all", "null", "null"},
         }) {
        SCOPED_TRACE(c.what);
        DatabaseTree tree;
        ASSERT_EQ(tree.Load(c.text), "");
        EXPECT_EQ(tree.Text(), c.stored);
        DatabaseTree again;
        ASSERT_EQ(again.Load(tree.Text()), "");
        EXPECT_EQ(again.Text(), tree.Text());
    }
}

// A case's writes go to one tree in order, and only the final text is compared. The error is
// checked after each write, so removing a path that is not there must succeed as well as change
// nothing. Writing 1 to a/b replaces a scalar at a by an object, while writing null to a/b leaves
// that scalar alone.
TEST(DatabaseTreeText, WritesSpliceTheTextInPlace) {
    struct Write {
        const char* path;
        const char* json;
    };
    struct Case {
        const char* what;
        std::vector<Write> writes;
        const char* stored;
    };
    for (const Case& c : std::vector<Case>{
             {"members go in key order",
              {{"b", "2"}, {"a", "1"}, {"c", "3"}, {"bb", "4"}},
              R"({"a":1,"b":2,"bb":4,"c":3})"},
             {"a deep path makes its objects", {{"x/y/z", "1"}}, R"({"x":{"y":{"z":1}}})"},
             {"removing the last member removes the objects it leaves empty",
              {{"a", "1"}, {"b/c/d", "2"}, {"b/c/d", "null"}},
              R"({"a":1})"},
             {"removing a first and a last member",
              {{"a/b", "1"}, {"a/c", "2"}, {"a/d", "3"}, {"a/b", "null"}, {"a/d", "null"}},
              R"({"a":{"c":2}})"},
             {"removing everything", {{"x/y", "1"}, {"x", "null"}}, "null"},
             {"a value that is no object is replaced by one", {{"a", "5"}, {"a/b", "1"}}, R"({"a":{"b":1}})"},
             {"an object of nothing removes", {{"a", "1"}, {"b", "2"}, {"b", R"({"c": {"d": null}})"}}, R"({"a":1})"},
             {"removing what is not there changes nothing",
              {{"a", "1"}, {"b/c", "null"}, {"a/b", "null"}},
              R"({"a":1})"},
             {"a value is stored in its form", {{"a", R"({ "z": 1, "y": null, "x": 2 })"}}, R"({"a":{"x":2,"z":1}})"},
             {"the root replaced", {{"a", "1"}, {"", R"({"b": 2})"}}, R"({"b":2})"},
             {"a key with a quote", {{"a\"b", "1"}, {"a", "2"}}, "{\"a\":2,\"a\\\"b\":1}"},
         }) {
        SCOPED_TRACE(c.what);
        DatabaseTree tree;
        for (const Write& w : c.writes) ASSERT_EQ(tree.Set(w.path, w.json), "") << w.path << " = " << w.json;
        EXPECT_EQ(tree.Text(), c.stored);
    }
}

// The tree built the plain way: parsed, with nulls and empty objects pruned after every write.
class PlainTree {
public:
    // Walks down the keys, making objects on the way, puts the value there and then prunes the
    // whole tree. Slow but simple, which is what makes it a fit reference for the spliced text.
    void Set(const std::vector<std::string>& keys, const nlohmann::json& value) {
        // A removal of nothing has to return before the walk, because the walk turns scalars into
        // objects. With {"a":1}, removing a/b would otherwise replace the 1 by an object, which
        // the pruning would then drop together with a.
        if (IsNothing(value) && !Has(keys)) return;
        nlohmann::json* node = &root_;
        for (const std::string& key : keys) {
            if (!node->is_object()) *node = nlohmann::json::object();
            // A missing key is inserted as null here; the next round sees that it is no object and
            // makes it one, so a path of any depth builds its own parents.
            node = &(*node)[key];
        }
        *node = value;
        // Pruning starts at the root, not at the written node, since a removal can empty its
        // parents too: once x/y/z loses its value, y and then x must go.
        Prune(root_);
        // Prune removes members but never the node it is given, so an emptied root is still {} and
        // is set to null by hand to match the text of an empty tree.
        if (root_.is_object() && root_.empty()) root_ = nullptr;
    }
    // A missing path and a path through a scalar or an array both give "null". The dump has no
    // white space and its keys are sorted, so it can be compared with the tree's text byte for
    // byte.
    std::string Node(const std::vector<std::string>& keys) const {
        const nlohmann::json* node = &root_;
        for (const std::string& key : keys) {
            if (!node->is_object() || !node->contains(key)) return "null";
            node = &(*node)[key];
        }
        return node->dump();
    }

private:
    // Takes a copy because Prune changes what it is given, and the caller still needs the value as
    // written.
    static bool IsNothing(nlohmann::json value) {
        Prune(value);
        return value.is_null() || (value.is_object() && value.empty());
    }
    // The text "null" can stand for absence because pruning leaves no null member in an object,
    // and the walk does not enter arrays, where nulls stay.
    bool Has(const std::vector<std::string>& keys) const { return Node(keys) != "null"; }
    static void Prune(nlohmann::json& node) {
        if (!node.is_object()) return;
        for (auto it = node.begin(); it != node.end();) {
            // Children are pruned before they are tested: in {"e":{"f":null}} e becomes empty
            // first and is then erased itself. Taking the iterator that erase returns keeps the
            // loop valid.
            Prune(*it);
            it = it->is_null() || (it->is_object() && it->empty()) ? node.erase(it) : std::next(it);
        }
    }
    nlohmann::json root_ = nullptr;
};

TEST(DatabaseTreeText, RandomWritesMatchATreeBuiltThePlainWay) {
    // The fixed seed repeats the same run, so a failing step can be reached again.
    std::mt19937 random(29);
    const std::vector<std::string> names = {"a", "b", "ab", "c"};
    const auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    const auto path = [&] {
        // Zero to three keys, where zero means the root. Four names give only 1 + 4 + 16 + 64 = 85
        // paths, so 3000 writes often overwrite, remove or pass through earlier ones.
        std::vector<std::string> keys(pick(4));
        for (std::string& key : keys) key = names[pick(names.size())];
        return keys;
    };
    const auto value = [&]() -> nlohmann::json {
        switch (pick(6)) {
            case 0: return nullptr;
            case 1: return static_cast<int>(pick(100));
            case 2: return "s" + std::to_string(pick(10));
            case 3: return nlohmann::json::object();
            case 4: return {{names[pick(4)], static_cast<int>(pick(9))}, {names[pick(4)], nullptr}};
            default: return {{names[pick(4)], {{names[pick(4)], 1}}}, {names[pick(4)], nlohmann::json::array({1})}};
        }
    };
    DatabaseTree tree;
    PlainTree plain;
    for (int step = 0; step < 3000; ++step) {
        const std::vector<std::string> keys = path();
        const nlohmann::json v = value();
        std::string joined;
        for (const std::string& key : keys) joined += key + "/";
        SCOPED_TRACE("step " + std::to_string(step) + ": " + joined + " = " + v.dump());
        ASSERT_EQ(tree.Set(joined, v.dump()), "");
        plain.Set(keys, v);
        // The probe is drawn apart from the written path, so it also reads neighbours, parents and
        // missing nodes.
        const std::vector<std::string> probe = path();
        std::string probed;
        for (const std::string& key : probe) probed += key + "/";
        ASSERT_EQ(tree.Text(), plain.Node({}));
        ASSERT_EQ(tree.NodeText(probed), plain.Node(probe)) << probed;
    }
}

}  // namespace
}  // namespace wl
