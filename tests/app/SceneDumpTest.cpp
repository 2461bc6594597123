/*
 * Builds small scenes by hand, dumps them to JSON and checks the shape that readers of a dump rely
 * on. Objects are created without naming an engine, and DumpScene then finds them through the
 * fixture's engine, while DumpObject takes one object directly. The dump is held as ordered JSON,
 * so the order of keys can be checked as well as their values. Ad state and registered globals are
 * set through static calls, not through the fixture.
 */
#include "app/SceneDump.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Globals.h"
#include "platform/services/ads/AdPresence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace wl {
namespace {

using Json = nlohmann::ordered_json;

class SceneDumpTest : public testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so this engine exists before the test body
    // creates its first object and is not shared between tests.
    Engine engine_;
};

TEST_F(SceneDumpTest, ObjectsKeepTheContractShapeInactiveOnesIncluded) {
    GameObject* panel = GameObject::Create("Panel");
    panel->tag = "ground";
    auto* image = panel->AddComponent<Image>();
    image->color = {1, 0.5f, 0, 0.25f};
    image->fillAmount = 0.3f;
    panel->AddComponent<Button>()->Bind(image, "OnPauseClick");
    GameObject* label = GameObject::Create("Label", panel);
    label->AddComponent<Text>()->text = "Clicks: 0";
    label->SetActive(false);

    const Json dump = DumpScene(engine_);
    const Json& object = dump["objects"][0];
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    // Comparing the whole list fails on an added, missing or reordered key. The panel has no Text,
    // so no "text" key may appear.
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "tag", "active", "components", "position", "size", "scale",
                                              "image", "button", "children"}));
    EXPECT_EQ(object["tag"], "ground");
    EXPECT_EQ(object["components"], Json::array({"Image", "Button"}));
    // Colour channels are scaled to 255, rounded and written as RGBA hex: 0.5 gives 127.5, so 80,
    // and an alpha of 0.25 gives 63.75, so 40.
    EXPECT_EQ(object["image"], Json::parse(R"({"sprite": null, "enabled": true, "fill": 0.3, "color": "#FF800040"})"));
    EXPECT_EQ(object["button"], Json::parse(R"({"interactable": true, "onClick": "OnPauseClick"})"));
    // The label is inactive but must still be listed, under its parent.
    const Json& child = object["children"][0];
    EXPECT_EQ(child["active"], false);
    EXPECT_EQ(child["text"], "Clicks: 0");
    EXPECT_FALSE(child.contains("image"));
}

TEST_F(SceneDumpTest, NumbersAreRoundedToFourDecimalsWithoutNegativeZero) {
    GameObject* object = GameObject::Create("Sheep");
    // At four decimals -0.00004 rounds to zero but would keep its minus sign, and the float sum
    // 0.1 + 0.2 would show stray digits if widened unrounded.
    object->rectTransform().anchoredPosition = {-0.00004f, 1.234567f};
    object->rectTransform().localScale = {-1, 0.1f + 0.2f, 1};
    const Json dump = DumpObject(*object);
    // Compared as text, because -0.0 and 0.0 are equal as numbers.
    EXPECT_EQ(dump["position"].dump(), "[0.0,1.2346]");
    EXPECT_EQ(dump["scale"].dump(), "[-1.0,0.3]");

    Globals::Register("SceneDumpTest.ratio", [] { return GlobalValue_t(0.12345f); });
    EXPECT_EQ(DumpScene(engine_)["globals"]["SceneDumpTest.ratio"].dump(), "0.1235");
}

TEST_F(SceneDumpTest, GlobalsShowTheAdThatCoversTheGameAndTheBanner) {
    // This state is static, so it is cleared here and again at the end; a failed EXPECT does not
    // return early and skip that last reset.
    AdPresence::ResetForTests();
    Json globals = DumpScene(engine_)["globals"];
    EXPECT_TRUE(globals["ads.showing"].is_null());
    EXPECT_TRUE(globals["ads.banner"].is_null());
    GameObject* ad = GameObject::Create("Ad");
    engine_.BeginConstruction();
    Covering* cover = ad->AddComponent<Covering>();
    cover->adNetwork = "Zentra";
    cover->adFormat = "rewarded";
    engine_.EndConstruction();
    AdPresence::SetBanner("AdMob", AdPresence::Banner{"AdMob", "bottom", 320, 50, false, false, false, true});
    globals = DumpScene(engine_)["globals"];
    EXPECT_EQ(globals["ads.showing"], (Json{{"network", "Zentra"}, {"format", "rewarded"}}));
    EXPECT_EQ(globals["ads.banner"]["network"], "AdMob");
    EXPECT_EQ(globals["ads.banner"]["size"], Json::array({320, 50}));
    EXPECT_EQ(globals["ads.banner"]["visible"], true);
    AdPresence::ResetForTests();
}

}  // namespace
}  // namespace wl
