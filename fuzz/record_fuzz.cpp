// The stored terminal record on any bytes: the account built from it writes
// a record of nine fields with clean block texts, and what it writes reads
// back to the same text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "account/BlockText.h"
#include "account/RecordFormat.h"
#include "account/Terminal.h"
#include "platform/DebugLog.h"

using namespace corvana;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto quiet = debug::setSink([](std::string_view) {});
    const std::string stored(reinterpret_cast<const char*>(data), size);

    const std::string written = Terminal(stored, {}, {}).record();
    const auto fields = record::split(written, '#');
    fuzz::require(fields.size() == 9, "a written record has nine fields");
    fuzz::requireBlockText(fields[6], blocktext::kMaxUrlChars, false, false);
    fuzz::requireBlockText(fields[7], blocktext::kMaxMessageChars, true, false);
    fuzz::requireBlockText(fields[8], blocktext::kMaxButtonChars, false, false);

    Terminal reread(written, {}, {});
    fuzz::require(reread.record() == written, "a written record reads back to the same text");
    return 0;
}
