// The block-text cleaner on any bytes: what comes out may be shown and
// stored, cleaning it again changes nothing, and the cut falls where cleaning
// the whole text and then counting characters would put it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "account/BlockText.h"

using namespace corvana;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the cap and the flags; the rest is the text.
    const std::size_t maxChars = data[0] >> 2;
    const auto lineBreaks = data[0] & 1 ? blocktext::LineBreaks::Keep : blocktext::LineBreaks::Drop;
    const auto hash = data[0] & 2 ? blocktext::Hash::Keep : blocktext::Hash::Drop;
    const std::string_view raw(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string out = blocktext::clean(raw, maxChars, lineBreaks, hash);
    fuzz::requireBlockText(out, maxChars, lineBreaks == blocktext::LineBreaks::Keep,
                           hash == blocktext::Hash::Keep);
    fuzz::require(blocktext::clean(out, maxChars, lineBreaks, hash) == out,
                  "cleaning a clean text changes nothing");
    const std::string whole = blocktext::clean(raw, raw.size(), lineBreaks, hash);
    fuzz::require(whole.compare(0, out.size(), out) == 0,
                  "the cut text begins the whole cleaned text");
    long long wholeChars = fuzz::utf8Characters(whole, [](char32_t) {});
    long long outChars = fuzz::utf8Characters(out, [](char32_t) {});
    fuzz::require(outChars == std::min<long long>(wholeChars, static_cast<long long>(maxChars)),
                  "the cut keeps as many characters as the cap allows");

    for (const std::string& t :
         {blocktext::cleanUrl(raw), blocktext::cleanMessage(raw), blocktext::cleanButton(raw)})
        fuzz::require(blocktext::clean(t, raw.size() + 1, blocktext::LineBreaks::Keep) == t,
                      "the account's block texts are clean");
    fuzz::requireBlockText(blocktext::cleanUrl(raw), blocktext::kMaxUrlChars, false, false);
    fuzz::requireBlockText(blocktext::cleanMessage(raw), blocktext::kMaxMessageChars, true, false);
    fuzz::requireBlockText(blocktext::cleanButton(raw), blocktext::kMaxButtonChars, false, false);
    return 0;
}
