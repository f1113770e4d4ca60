/*
 * Draws the largest amounts through the software renderer and checks that they stay inside their
 * boxes and off the rims of the plates behind them. amountFields() builds the list of class, field
 * path and text that the first two tests walk. The first test renders each field and compares
 * pixels, while the second only compares positions in the artwork's definitions, finding the
 * picture behind a field with plateUnder(). The last test checks the shrinking rule itself on a
 * hand-made TextStyle. The fixture opens an offscreen window for each test, and its renderer must
 * go before that window does.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/Common.h"
#include "games/book/BookTables.h"
#include "games/nineline/NineLineTables.h"
#include "lobby/CardsBonus.h"
#include "lobby/GameSelectorMc.h"
#include "platform/AssetRegistry.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/TestPlatform.h"

namespace corvana {
namespace {

// Every field that shows an amount, drawn by the software renderer with the
// largest value it can be given: the text stays inside its box, and is still
// readable.
struct AmountField {
    std::string className;
    std::string path;
    std::string largest;
};

// run counts from 1, so largestPay(5) reads index 4 of each symbol's row. The maximum runs over
// all three tables, so the games share one value even where one of them pays less. It stands for
// the largest payout as long as the last entry of korvelBets is also the greatest.
std::string largestPay(int run) {
    int most = 0;
    for (const NineLineTables* t :
         {&nineline::kalimboTables, &nineline::sorvettaTables, &nineline::quillonTables})
        for (const auto& symbol : t->payTable) most = std::max(most, symbol[run - 1]);
    return std::to_string(most * korvelBets.back());
}

std::vector<AmountField> amountFields() {
    const std::string chips = std::to_string(INT_MAX / 10);  // credits count tenths of a chip
    const std::string bet = std::to_string(korvelBets.back());
    const std::string totalBet = std::to_string(korvelBets.back() * 9);
    // The bracket comes to 500 and nine times that is 4500, so the text is 4500 times the last
    // bet.
    const std::string maximumWin = std::to_string((50 * 5 + 250) * 9 * korvelBets.back());
    std::vector<AmountField> fields{
        {"GameSelectorMc", "balance_txt", GameSelectorMc::balanceText(INT_MAX)}};
    auto add = [&](const std::string& className, const char* path, const std::string& value) {
        fields.push_back({className, path, value});
    };
    for (const std::string game : {"Kalimbo", "Sorvetta", "Quillon"}) {
        add(game + "Game", "credits_txt", chips);
        add(game + "Game", "bet_line_txt", bet);
        add(game + "Game", "total_bet_txt", totalBet);
        add(game + "BottomMessage", "win_txt", chips);
        for (const char* path : {"input_win_txt", "prize_win_txt", "credits_txt"})
            add(game + "Gamble", path, chips);
        // largestPay() returns text, so it is parsed back to a number before it is multiplied by
        // nine; the product has to fit an int.
        add(game + "Info", "win_up_to_txt", std::to_string(std::stoi(largestPay(5)) * 9));
        // Each symbol has one field for a run of five and two each for runs of four and three.
        // Symbol 0 gives slot_0_5, slot_0_4_1, slot_0_3_1, slot_0_4_2 and slot_0_3_2.
        for (int symbol = 0; symbol < 8; ++symbol) {
            const std::string slot = "slot_" + std::to_string(symbol) + "_";
            fields.push_back({game + "Info", slot + "5", largestPay(5)});
            for (const char* side : {"_1", "_2"}) {
                fields.push_back({game + "Info", slot + "4" + side, largestPay(4)});
                fields.push_back({game + "Info", slot + "3" + side, largestPay(3)});
            }
        }
    }
    add("KalimboInfo", "maximum_win_txt", maximumWin);
    add("QuillonInfo", "maximum_win_txt", maximumWin);
    for (const char* bonus :
         {"KalimboBonus", "SorvettaBonus", "QuillonBonus", "QuillonExtraBonus"}) {
        add(bonus, "total_win_txt", chips);
        add(bonus, "total_bet_txt", totalBet);
        add(bonus, "credits_txt", chips);
    }
    return fields;
}

class TextFitTest : public test::PlatformFixture {
protected:
    static constexpr int kW = 1280, kH = 720;

    void SetUp() override {
        // SDL reads this variable when the video subsystem starts, so it must be set before
        // SDL_InitSubSystem. With the offscreen driver the test needs no display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ =
            std::make_unique<SdlRenderer>(window_, assets->library(), RendererChoice::Software);
        ASSERT_TRUE(renderer_->ok());
    }
    void TearDown() override {
        // The renderer works on the window, so it is released first. TearDown also runs after a
        // failed SetUp, which is why the window may still be null here.
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Returns the drawn page as rows of kW pixels. A failed read is reported with EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    std::vector<std::uint32_t> frame(const Stage& s) {
        renderer_->draw(s);
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(renderer_->readFrame(pixels));
        return pixels;
    }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

// Renders each field twice, empty and then filled, and looks only at the pixels that differ. The
// artwork around the field is the same in both frames and cancels out, so what remains is the
// text.
TEST_F(TextFitTest, EveryAmountFieldHoldsItsLargestValueInsideItsBox) {
    for (const AmountField& f : amountFields()) {
        SCOPED_TRACE(f.className + "/" + f.path + " = " + f.largest);
        Stage page(kW, kH);
        DisplayPtr element = assets->create(f.className);
        ASSERT_TRUE(element);
        page.addChild(element);
        DisplayObject* field = element->find(f.path);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isTextField());
        // On the frame of its parent it stands on, and shown.
        if (field->childDef() && field->parent())
            field->parent()->gotoAndStop(field->childDef()->firstFrame);
        field->setVisible(true);
        const TextStyle& style = *field->textStyle();

        const int px = renderer_->fittedTextPixels(f.largest, style, 1.0);
        EXPECT_LE(renderer_->textWidth(f.largest, style.bold, px), style.boxWidth);
        EXPECT_GE(px, style.fontSize / 2) << "shrunk beyond reading";

        // The field is brought to the same place on the screen, whatever its
        // place in its element.
        double left = 0, top = 0;
        // The element is shifted by what its field lacks to (100, 100): with the element at the
        // origin, a field found at (340, 60) moves it to (-240, 40). The position is then read
        // again, because the limits below are measured from it.
        field->localToGlobal(0, 0, left, top);
        element->setPosition(100 - left, 100 - top);
        field->localToGlobal(0, 0, left, top);
        field->setText("");
        const std::vector<std::uint32_t> without = frame(page);
        field->setText(f.largest);
        const std::vector<std::uint32_t> with = frame(page);
        const double right = left + style.boxWidth;
        int drawn = 0, outside = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * kW + x;
                if (with[i] == without[i]) continue;
                ++drawn;
                // Only spilling to the sides counts, with one pixel of slack for blended edges.
                // For left 100 and a box 80 wide, columns 99 to 181 are accepted.
                if (x < left - 1 || x > right + 1) ++outside;
            }
        // Without this check a text that was never drawn would pass, since it leaves no pixel
        // outside either.
        EXPECT_GT(drawn, 0) << "the text was not drawn at all";
        EXPECT_EQ(outside, 0) << "pixels beside the box, from x " << left << " to " << right;
    }
}

// The plate an amount field stands on: the narrowest picture that holds the
// field's box, of its parent's shown frame or of an element beside it at its
// first frame (a page's bar plates are often drawn by its background); none
// when the field lies on open ground.
std::optional<PictureDef> plateUnder(const ArtLibrary& library, const DisplayObject& field) {
    const ChildDef* child = field.childDef();
    const DisplayObject* parent = field.parent();
    if (!child || !child->text || !parent || !parent->classDef()) return std::nullopt;
    const ClassDef& def = *parent->classDef();
    const double left = child->x, right = child->x + child->text->boxWidth;
    const double middle = child->y + child->text->boxHeight / 2;
    std::optional<PictureDef> plate;
    // Frames count from 1, and a frame the owner lacks is ignored. dx and dy carry the owner's
    // pictures into the coordinates of the field's parent, where the box is measured; each picture
    // is taken by copy because it is shifted.
    auto consider = [&](const ClassDef& owner, int frame, double dx, double dy) {
        if (frame < 1 || frame > static_cast<int>(owner.frames.size())) return;
        for (PictureDef p : owner.frames[frame - 1].pictures) {
            // The limit comes from the parent's width, also for pictures of a neighbouring
            // element: in a parent 1000 wide, pictures of 500 or more are left out.
            if (p.width <= 0 || p.width >= def.width / 2) continue;  // a backdrop, not a plate
            p.x += dx;
            p.y += dy;
            // Sideways the picture must hold the whole box, give or take half a pixel. Vertically
            // only the middle of the box has to lie on it, so a box taller than its plate still
            // finds it.
            const bool holds = p.x <= left + 0.5 && p.x + p.width >= right - 0.5 && p.y <= middle &&
                               p.y + p.height >= middle;
            if (holds && (!plate || p.width < plate->width)) plate = p;
        }
    };
    consider(def, std::max(1, child->firstFrame), 0, 0);
    for (const ChildDef& beside : def.children) {
        // A scaled neighbour is passed over because consider() only shifts pictures and does not
        // resize them.
        if (beside.className.empty() || beside.scale != 1) continue;
        const auto found = library.classes.find(beside.className);
        if (found != library.classes.end())
            consider(*found->second, beside.startFrame, beside.x, beside.y);
    }
    return plate;
}

// An amount shrinks to its box, so a box that keeps the plate's air beside
// it keeps the largest value off the plate's rim.
TEST_F(TextFitTest, EveryAmountFieldOnAPlateKeepsAirBesideItsRim) {
    int onPlates = 0;
    for (const AmountField& f : amountFields()) {
        SCOPED_TRACE(f.className + "/" + f.path);
        DisplayPtr element = assets->create(f.className);
        ASSERT_TRUE(element);
        const DisplayObject* field = element->find(f.path);
        ASSERT_NE(field, nullptr);
        const std::optional<PictureDef> plate = plateUnder(assets->library(), *field);
        if (!plate) continue;
        ++onPlates;
        const double air = AssetRegistry::plateAir(plate->width);
        const double left = field->childDef()->x;
        const double right = left + field->childDef()->text->boxWidth;
        // For a plate at x 10 that is 200 wide, with 8 of air, the box may start at 17.5 at the
        // earliest and end at 202.5 at the latest.
        EXPECT_GE(left, plate->x + air - 0.5) << "on " << plate->svgKey;
        EXPECT_LE(right, plate->x + plate->width - air + 0.5) << "on " << plate->svgKey;
    }
    EXPECT_GT(onPlates, 0) << "no amount field was found on a plate";
}

TEST_F(TextFitTest, TextThatFitsKeepsItsSizeAndMultiLineFieldsWrapInstead) {
    TextStyle style;
    style.boxWidth = 100;
    style.fontSize = 20;
    EXPECT_EQ(renderer_->fittedTextPixels("12", style, 1.0), 20);
    EXPECT_EQ(renderer_->fittedTextPixels("12", style, 2.0), 40) << "the size follows the scale";
    // Forty digits in a box 100 wide leave 2.5 pixels for each, far less than they take at size
    // 20, so this text has to shrink unless it may wrap.
    const std::string wide(40, '8');
    EXPECT_LT(renderer_->fittedTextPixels(wide, style, 1.0), 20);
    // The widest line counts, not the whole text.
    EXPECT_EQ(renderer_->fittedTextPixels("12\n34", style, 1.0), 20);
    EXPECT_LT(renderer_->fittedTextPixels("12\n" + wide, style, 1.0), 20);
    style.multiline = true;
    EXPECT_EQ(renderer_->fittedTextPixels(wide, style, 1.0), 20);
}

}  // namespace
}  // namespace corvana
