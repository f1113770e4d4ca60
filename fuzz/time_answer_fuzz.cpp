// The time service's answer on any bytes: the time is the leading whole
// number of the first part, and every block part comes out clean.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "account/BlockText.h"
#include "account/RecordFormat.h"
#include "timesync/TimeAnswer.h"

using namespace corvana;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const TimeAnswer answer = TimeAnswer::parse(body);

    const std::size_t firstEnd = body.find("###");
    // With no separator firstEnd is npos, and substr then takes the whole body, so an answer that
    // is only a number is still checked.
    const std::string first(body.substr(0, firstEnd));
    fuzz::require(answer.seconds == record::parseInteger(first),
                  "the time is read from the first part alone");
    // Counts separators from left to right without overlap, since the search resumes three
    // characters after each hit. "######" counts as two with an empty part between them, while
    // "####" counts as one and leaves a "#" at the start of the next part.
    const auto separators = [&] {
        std::size_t n = 0;
        for (std::size_t at = body.find("###"); at != std::string_view::npos;
             at = body.find("###", at + 3))
            ++n;
        return n;
    }();
    // Presence depends on the separators alone, so "5###" must give a url part even though nothing
    // follows it.
    fuzz::require(answer.url.has_value() == (separators >= 1),
                  "a url part when the answer has one");
    fuzz::require(answer.message.has_value() == (separators >= 2),
                  "a message part when the answer has one");
    // Separators past the third are allowed and call for no further part.
    fuzz::require(answer.button.has_value() == (separators >= 3),
                  "a button part when the answer has one");
    if (answer.url) fuzz::requireBlockText(*answer.url, blocktext::kMaxUrlChars, false, false);
    if (answer.message)
        fuzz::requireBlockText(*answer.message, blocktext::kMaxMessageChars, true, false);
    if (answer.button)
        fuzz::requireBlockText(*answer.button, blocktext::kMaxButtonChars, false, false);
    return 0;
}
