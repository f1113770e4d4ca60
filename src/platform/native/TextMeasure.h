#pragma once

#include <string>

namespace corvana {

// Measures a line of text in the font the renderer draws with (DejaVu Sans,
// regular or bold), so artwork checks can tell whether a caption fits its box.
// Works without a display: only the font library is started.
class TextMeasure {
public:
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    bool ok() const { return regular_ != nullptr && bold_ != nullptr; }
    // Width in pixels of `text` (one line) at `px` pixels; -1 when it cannot be measured.
    int width(const std::string& text, bool bold, int px);

private:
    void* regular_ = nullptr;  // TTF_Font*, opened at a base size and resized per call
    void* bold_ = nullptr;
    bool startedTtf_ = false;
};

}  // namespace corvana
