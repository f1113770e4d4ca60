/*
 * Loads the account from one "#"-separated text and writes it back in the same field order.
 * Balance changes, game records and the ticket stock all lead to onSave, which builds the whole
 * record anew and hands it to the save function. Unpaid wins are folded into the written amounts,
 * since the game records have no field of their own.
 */
#include "account/Terminal.h"

#include <algorithm>
#include <limits>

#include "account/BlockText.h"
#include "account/RecordFormat.h"

namespace corvana {

Terminal::Terminal(std::optional<std::string> stored, std::function<void(const std::string&)> save,
                   std::span<const RecordMaker> games)
    : BudgetLedger([this] { onSave(); }),
      games_(makeRecords(games)),
      cardsBonusProperties(
          [&] {
              const auto fields = record::split(stored.value_or(""), '#');
              return fields.size() > 2 ? fields[2] : std::string();
          }(),
          [this] { onSave(); }),
      save_(std::move(save)) {
    // Splitting gives at least one part, so fields[0] exists even when nothing is stored. Missing
    // or unreadable numbers leave the defaults, and restoreCredits is used because setCredits
    // would trigger a save halfway through loading.
    const auto fields = record::split(stored.value_or(""), '#');
    if (auto c = record::parseInteger(fields[0]))
        restoreCredits(record::saturate32(static_cast<double>(*c)));
    if (fields.size() > 1)
        if (auto m = record::parseReal(fields[1])) maxWin = *m;
    // Fields 3 and 4 are passed over; record() writes a constant 1 in each. A negative counter is
    // ignored.
    if (fields.size() > 5)
        if (auto a = record::parseInteger(fields[5]); a && *a > -1)
            allinCounter = *a > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                : static_cast<int>(*a);
    // Cleaned and bounded exactly as when the service sends them: a stored
    // text of any size or content cannot stall the lobby or grow each save.
    if (fields.size() > 6) blockingURL = blocktext::cleanUrl(fields[6]);
    if (fields.size() > 7) blockingMessage = blocktext::cleanMessage(fields[7]);
    if (fields.size() > 8) blockingButton = blocktext::cleanButton(fields[8]);
}

std::vector<Terminal::OwnedRecord> Terminal::makeRecords(std::span<const RecordMaker> games) {
    std::vector<OwnedRecord> made;
    for (const RecordMaker& game : games) {
        const bool twice = std::any_of(made.begin(), made.end(), [&](const OwnedRecord& r) {
            return r.gameId == game.gameId;
        });
        // The first maker of an id wins; a repeated id, an empty maker or a null result adds no
        // record.
        if (!game.make || twice) continue;
        if (auto record = game.make([this] { onSave(); }))
            made.push_back({game.gameId, std::move(record)});
    }
    return made;
}

GameRecord* Terminal::gameRecord(int id) const {
    for (const OwnedRecord& game : games_)
        if (game.gameId == id) return game.record.get();
    return nullptr;
}

// Does not save by itself; the new texts go out with the next record built.
void Terminal::setBlocking(const std::string& url, const std::string& message,
                           const std::string& button) {
    blockingURL = blocktext::cleanUrl(url);
    blockingMessage = blocktext::cleanMessage(message);
    blockingButton = blocktext::cleanButton(button);
}

std::string Terminal::record() const {
    // Works on copies, so saving does not pay the win. At denomination 10, credits 1000, budget
    // 20000 and an unpaid win of 5 chips are written as 1050 and 19950, while the live values stay
    // until the take.
    double c = credits();
    double m = maxWin;
    for (const OwnedRecord& game : games_) {
        if (!game.record->isUnpaid()) continue;
        // Counted as the take would credit it: near the bound only what fits.
        const double credited =
            creditable(c, static_cast<double>(game.record->paid()) * denomination);
        // The running balance carries over, so a second unpaid win gets only the room the first
        // one left.
        c += credited;
        m -= credited;
    }
    std::string text;
    text.reserve(64 + blockingURL.size() + blockingMessage.size() + blockingButton.size());
    text += std::to_string(record::saturate32(c));
    text += '#';
    text += record::formatReal(m);
    text += '#';
    text += cardsBonusProperties.toString();
    // These two fixed fields keep the counter at index 5 and the block texts at 6 to 8, where the
    // constructor reads them.
    text += "#1#1#";
    text += std::to_string(allinCounter);
    // The block fields may have been assigned directly; clean them here too.
    text += '#';
    text += blocktext::cleanUrl(blockingURL);
    text += '#';
    text += blocktext::cleanMessage(blockingMessage);
    text += '#';
    text += blocktext::cleanButton(blockingButton);
    return text;
}

void Terminal::onSave() {
    if (save_) save_(record());
}

}  // namespace corvana
