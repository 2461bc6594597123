#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/LateFontBook.h"
#include "platform/render/TextTextures.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// The browser's late fonts over a folder tree that holds DejaVu only, as the page's file system
// is before a fetch lands: every fetch asked for is written down, and a test lands a file (the
// real font, a broken one, or none) where the chain opens it.
class LateFonts : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / ("wl-late-fonts-" + std::to_string(getpid()) + "-" + test->name());
        fs::remove_all(root_);
        const fs::path dejavu = "/usr/share/fonts/truetype/dejavu";
        fs::create_directories(At(dejavu));
        for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
            fs::create_symlink(dejavu / name, At(dejavu / name));
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        texts_ = std::make_unique<TextTextures>(renderer_, FontFiles{root_.string(), &book_});
    }
    void TearDown() override {
        texts_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        fs::remove_all(root_);
    }

    fs::path At(const fs::path& system) const { return root_ / system.relative_path(); }
    std::string Asked(const char* system) const { return At(system).string(); }

    // The font arrives: the system's file itself, or `bytes` in its place.
    void Land(const char* system, const std::string* bytes = nullptr) {
        fs::create_directories(At(system).parent_path());
        if (!bytes) return fs::create_symlink(system, At(system));
        std::ofstream(At(system), std::ios::binary) << *bytes;
    }

    static TextRequest Name(const std::string& text, bool bold = false) {
        return {text, 32, 0, bold, 480, 60, TextFit::Line, LineAlign::Center};
    }

    // The glyph drawn for the character starting at `byte`.
    static PlacedGlyph GlyphAt(const TextTextures::Texture& drawn, size_t byte) {
        for (const ShapedLine& line : drawn.block.lines)
            for (const PlacedGlyph& glyph : line.glyphs)
                if (glyph.byte == byte) return glyph;
        ADD_FAILURE() << "no glyph for byte " << byte;
        return {};
    }

    // Frames drawn with `shown` on screen, the way a screen draws them.
    void DrawFrames(int frames, const std::vector<TextRequest>& shown) {
        for (int i = 0; i < frames; ++i) {
            for (const TextRequest& text : shown) EXPECT_NE(texts_->Get(text), nullptr) << text.text;
            texts_->EndFrame();
        }
    }

    fs::path root_;
    std::vector<std::string> asked_;
    LateFontBook book_{BrowserLateFonts(), [this](const std::string& path) { asked_.push_back(path); }};
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextTextures> texts_;
};

TEST_F(LateFonts, EachScriptAsksForItsOwnFontOnlyAndLatinForNone) {
    struct Case {
        const char* text;
        bool bold;
        const char* fetched;  // null: nothing
    };
    const Case cases[] = {
        {"Baa Sheep 12", false, nullptr},
        {"山田太郎", false, kCjk},
        {"山田太郎", true, "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"},
        {"🐑🇫🇷", false, kEmoji},
        {"नमस्ते", false, "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf"},
        {"ሰላም", true, "/usr/share/fonts/truetype/noto/NotoSansEthiopic-Bold.ttf"},
    };
    for (const Case& c : cases) {
        asked_.clear();
        LateFontBook book(BrowserLateFonts(), [&](const std::string& path) { asked_.push_back(path); });
        TextTextures texts(renderer_, FontFiles{root_.string(), &book});
        ASSERT_NE(texts.Get(Name(c.text, c.bold)), nullptr) << c.text;
        const std::vector<std::string> expected =
            c.fetched ? std::vector{Asked(c.fetched)} : std::vector<std::string>{};
        EXPECT_EQ(asked_, expected) << c.text << (c.bold ? " (bold)" : "");
    }
}

TEST_F(LateFonts, TextDrawnBeforeItsFontLandsIsDrawnAgainInItAndTheFontIsAskedForOnce) {
    struct Case {
        const char* text;  // the late font's character first, then Latin
        const char* font;
        bool color;  // the font draws colour glyphs
    };
    for (const Case& c : {Case{"山田 Baa", kCjk, false}, Case{"🐑 Baa", kEmoji, true}}) {
        asked_.clear();
        texts_ = std::make_unique<TextTextures>(renderer_, FontFiles{root_.string(), &book_});
        const TextRequest name = Name(c.text);
        const TextTextures::Texture* before = texts_->Get(name);
        ASSERT_NE(before, nullptr) << c.text;
        // Until it lands the character is the first font's missing-glyph box, Latin drawn as ever.
        EXPECT_EQ(GlyphAt(*before, 0).glyph, 0u) << c.text;
        EXPECT_EQ(before->color, nullptr) << c.text;
        const size_t latin = std::string(c.text).find('B');
        EXPECT_NE(GlyphAt(*before, latin).glyph, 0u) << c.text;
        // Frames of the same and of other texts that need the font: one fetch, no needless new layout.
        DrawFrames(30, {name, Name(c.text + std::string(" 2")), Name(std::string(c.text, latin - 1))});
        EXPECT_EQ(asked_, std::vector{Asked(c.font)}) << c.text;
        EXPECT_EQ(texts_->Get(name), before) << c.text << ": laid out again while its font was still away";

        Land(c.font);
        DrawFrames(1, {});
        const TextTextures::Texture* after = texts_->Get(name);
        ASSERT_NE(after, nullptr) << c.text;
        EXPECT_NE(GlyphAt(*after, 0).glyph, 0u) << c.text << ": still a box after its font landed";
        EXPECT_NE(GlyphAt(*after, 0).font, GlyphAt(*after, latin).font) << c.text;
        EXPECT_EQ(after->color != nullptr, c.color) << c.text;
        DrawFrames(30, {name});
        EXPECT_EQ(asked_, std::vector{Asked(c.font)}) << c.text;
        fs::remove(At(c.font));
    }
}

// A fetch that fails, or a file that is no font, leaves the text drawn as before (Latin in
// DejaVu, the late font's characters as boxes) and asks for no file twice, however many frames
// show it; the chain still fetches and draws other fonts.
TEST_F(LateFonts, AFailedFetchOrABrokenFontLeavesTheTextDrawnAndIsNotFetchedAgain) {
    std::string cut;
    {
        std::ifstream real(kCjk, std::ios::binary);
        cut.resize(64 * 1024);
        real.read(cut.data(), static_cast<std::streamsize>(cut.size()));
        cut.resize(static_cast<size_t>(real.gcount()));
    }
    const std::string garbage(4096, '\x5a'), empty;
    struct Case {
        const char* name;
        const std::string* lands;  // null: the fetch fails and nothing lands
    };
    for (const Case& c : {Case{"a failed fetch", nullptr}, Case{"a file that is no font", &garbage},
                          Case{"an empty file", &empty}, Case{"a font cut off after 64 KB", &cut}}) {
        asked_.clear();
        LateFontBook book(BrowserLateFonts(), [&](const std::string& path) { asked_.push_back(path); });
        texts_ = std::make_unique<TextTextures>(renderer_, FontFiles{root_.string(), &book});
        const std::vector<TextRequest> shown{Name("山田 Baa"), Name("田中"), Name("Baa 太郎", true)};
        DrawFrames(5, shown);
        if (c.lands) Land(kCjk, c.lands);
        DrawFrames(60, shown);

        const TextTextures::Texture* drawn = texts_->Get(shown[0]);
        ASSERT_NE(drawn, nullptr) << c.name;
        EXPECT_GT(drawn->width, 0) << c.name;
        EXPECT_NE(GlyphAt(*drawn, 7).glyph, 0u) << c.name << ": the Latin of the name lost";
        std::map<std::string, int> times;
        for (const std::string& path : asked_) ++times[path];
        for (const auto& [path, count] : times) EXPECT_EQ(count, 1) << c.name << ": " << path << " fetched again";
        EXPECT_TRUE(times.count(Asked(kCjk))) << c.name;

        // Colour emoji still come when their font lands.
        ASSERT_NE(texts_->Get(Name("🐑")), nullptr) << c.name;
        EXPECT_EQ(std::count(asked_.begin(), asked_.end(), Asked(kEmoji)), 1) << c.name;
        Land(kEmoji);
        DrawFrames(1, {});
        const TextTextures::Texture* sheep = texts_->Get(Name("🐑"));
        ASSERT_NE(sheep, nullptr) << c.name;
        EXPECT_NE(sheep->color, nullptr) << c.name;
        fs::remove(At(kEmoji));
        fs::remove(At(kCjk));
    }
}

}  // namespace
}  // namespace wl
