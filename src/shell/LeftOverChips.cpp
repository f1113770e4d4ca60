#include "shell/LeftOverChips.h"

#include <memory>
#include <string>

#include "account/Common.h"
#include "platform/ArtDef.h"
#include "platform/DisplayObject.h"

namespace corvana {

namespace {

constexpr const char* kLabelName = "left_over_txt";
// The label's share of the field's box and its type against the credits': room for
// "+0.70" in type clearly smaller than the credits, yet readable.
constexpr double kWidthShare = 0.3;
constexpr double kGapShare = 0.05;  // air between the credits and the label
constexpr double kFontShare = 0.45;

// The field's box made `change` wider (the credits shrink to fit it when they must).
void widen(DisplayObject& field, double change) {
    TextStyle style = *field.textStyle();
    style.boxWidth += change;
    style.fit = TextStyle::Fit::Shrink;
    field.makeTextField(style);
}

}  // namespace

void showLeftOverBeside(DisplayObject& creditsField, int credits, int denomination) {
    DisplayObject* parent = creditsField.parent();
    const TextStyle* fieldStyle = creditsField.textStyle();
    if (!parent || !fieldStyle) return;
    const std::string text = Common::leftOverText(credits, denomination);
    DisplayObject* label = parent->child(kLabelName);
    if (text.empty()) {
        if (!label) return;
        widen(creditsField, label->textStyle()->boxWidth / kWidthShare * (kWidthShare + kGapShare));
        label->removeFromParent();
        return;
    }
    if (!label) {
        TextStyle style = *fieldStyle;
        style.boxWidth = fieldStyle->boxWidth * kWidthShare;
        style.fontSize = fieldStyle->fontSize * kFontShare;
        style.align = TextStyle::Align::Right;
        style.multiline = false;
        style.fit = TextStyle::Fit::Shrink;
        auto made = std::make_shared<DisplayObject>(kLabelName);
        made->makeTextField(style);
        made->setMouseEnabled(false);
        made->setScale(creditsField.scale());
        const double leftPart = fieldStyle->boxWidth - style.boxWidth;
        made->setPosition(creditsField.x() + leftPart * creditsField.scale(), creditsField.y());
        widen(creditsField, -fieldStyle->boxWidth * (kWidthShare + kGapShare));
        parent->addChild(made);
        label = made.get();
    }
    label->setText(text);
}

}  // namespace corvana
