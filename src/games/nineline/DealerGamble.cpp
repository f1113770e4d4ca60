#include "games/nineline/DealerGamble.h"

#include <cstdint>
#include <limits>

#include "account/Common.h"
#include "account/Terminal.h"
#include "games/nineline/NineLineGame.h"
#include "platform/AssetRegistry.h"
#include "platform/Platform.h"
#include "shell/ArtLookup.h"
#include "shell/GameClient.h"
#include "shell/InputInterface.h"
#include "shell/IntervalsHolder.h"
#include "shell/SoundManager.h"

namespace corvana {

namespace {

constexpr const char* kShowTimer = "ShowGambleResult";
constexpr const char* kHideTimer = "HideGambleResult";
constexpr const char* kSelectBlock = "GambleSelectCard";
constexpr const char* kOpenCardSound = "SoundKOpenCard";

template <std::size_t N>
std::vector<int> groupPool(const std::array<int, N>& weights) {
    std::vector<int> pool;
    for (std::size_t g = 0; g < N; ++g) pool.insert(pool.end(), weights[g], static_cast<int>(g));
    return pool;
}

// A group drawn from a pool by a pooled index; a suit added directly unless
// it is the joker's group.
int cardOfGroup(const std::vector<int>& pool) {
    const int group = pool[Common::randRange(0, static_cast<int>(pool.size()) - 1, Draw::Pooled)];
    if (group == 13) return DealerGamble::jokerCard;
    return 4 * group + Common::randRange(0, 3, Draw::Direct);
}

}  // namespace

const std::vector<int>& DealerGamble::dealerCardsDistribution() {
    static const std::vector<int> pool = groupPool(dealerCardsWeights);
    return pool;
}

const std::vector<int>& DealerGamble::playerCardsDistribution() {
    static const std::vector<int> pool = groupPool(playerCardsWeights);
    return pool;
}

int DealerGamble::getRandomDealerCard() {
    return cardOfGroup(dealerCardsDistribution());
}

DealerGamble::DealerGamble(NineLineGame& page, std::string className, Draws draws, bool figure)
    : page_(page), className_(std::move(className)), draws_(draws), figure_(figure) {}

DealerGamble::~DealerGamble() {
    for (auto& [el, id] : handlers_) el->off(id);
}

int DealerGamble::drawSpinDealerCard() const {
    return draws_ == Draws::Uniform ? Common::randRange(0, 51, Draw::Pooled)
                                    : getRandomDealerCard();
}

int DealerGamble::drawPlayerCard() const {
    return draws_ == Draws::Uniform ? Common::randRange(0, 52, Draw::Pooled)
                                    : cardOfGroup(playerCardsDistribution());
}

int DealerGamble::drawNextDealerCard() const {
    return draws_ == Draws::Uniform ? Common::randRange(0, 51, Draw::Direct)
                                    : getRandomDealerCard();
}

DisplayObject& DealerGamble::part(std::string_view path) {
    return artElement(*element_, path);
}

void DealerGamble::open() {
    NineLineProperties& record = page_.record();
    element_ = Platform::current().assets->create(className_, "gamble");
    page_.element("gamble_layer_mc").addChild(element_);
    page_.setLook(NineLineGame::Look::Hidden);
    for (int position = 1; position <= 4; ++position) {
        DisplayObject& card = part("card_" + std::to_string(position + 1) + "_mc");
        card.setHandCursor(true);
        const int index = position + 2;
        handlers_.emplace_back(&card,
                               card.on(PointerEventType::Click, [this, index](const PointerEvent&) {
                                   page_.host().inputInterface().ctrlInput(index);
                               }));
    }
    DisplayObject* credits = &part("credits_txt");
    page_.installShowCredits([this, credits] { page_.showCreditsIn(*credits); });
    page_.host().showCredits();
    // The win that entered the gamble: each won round has doubled it.
    const int step = std::min(record.gambleStep, 30);
    part("input_win_txt").setText(std::to_string(record.paid() >> step));
    if (figure_) part("climber_mc/hat_mc").setVisible(page_.hatTest());
    startRound();
}

void DealerGamble::startRound() {
    NineLineProperties& record = page_.record();
    setFigure(1);
    for (int n = 2; n <= 5; ++n) part("card_" + std::to_string(n) + "_mc").gotoAndStop(backState);
    for (int n = 1; n <= 4; ++n) part("pick_" + std::to_string(n) + "_mc").setVisible(false);
    showCard(1, record.gambleCard);
    DisplayObject& message = part("message_mc");
    message.gotoAndStop(2);
    artElement(message, "double_txt")
        .setText(std::to_string(static_cast<std::int64_t>(record.paid()) * 2));
    if (figure_) part("step_number_txt").setText(std::to_string(record.gambleStep + 1));
    part("prize_win_txt").setText(record.gambleStep > 0 ? std::to_string(record.paid()) : "0");
    page_.setGameStatus(3);
}

void DealerGamble::onInput(int index) {
    if (index >= 3 && index <= 6)
        pick(index - 2);
    else if (index == 7)
        leave();
}

void DealerGamble::pick(int position) {
    if (!isOpen() || position < 1 || position > 4) return;
    NineLineProperties& record = page_.record();
    Terminal& terminal = page_.host().terminal();
    page_.setGameStatus(-1);
    SoundManager::removeAllSounds();
    page_.host().inputInterface().setCtrlBlocking(kSelectBlock, true);

    const int dealer = record.gambleCard;
    cards_ = {dealer, -1, -1, -1, -1};
    // A doubling the budget cannot pay is never dealt; nor is one that would
    // overflow the round's win.
    const std::int64_t doubled = static_cast<std::int64_t>(record.paid()) * 2;
    const bool canDouble = terminal.winFits(static_cast<double>(doubled)) &&
                           doubled <= std::numeric_limits<int>::max();
    int player = 0;
    do {
        player = drawPlayerCard();
    } while (player == dealer || (!canDouble && gambleCardValue(player) > gambleCardValue(dealer)));
    cards_[position] = player;
    for (int other = 1; other <= 4; ++other) {
        if (other == position) continue;
        int card = 0;
        bool taken = true;
        while (taken) {
            card = Common::randRange(0, 52, Draw::Direct);
            taken = false;
            for (int placed : cards_) taken = taken || placed == card;
        }
        cards_[other] = card;
    }
    const int pv = gambleCardValue(player), dv = gambleCardValue(dealer);
    result_ = pv > dv ? 1 : (pv == dv ? 0 : -1);
    picked_ = position;
    record.setPaid(static_cast<int>(record.paid() * (result_ + 1)));
    if (result_ >= 0) record.gambleCard = drawNextDealerCard();
    if (result_ == 1) ++record.gambleStep;

    part("message_mc").gotoAndStop(1);
    setFigure(2);
    part("pick_" + std::to_string(position) + "_mc").setVisible(true);
    showCard(position + 1, player);
    SoundManager::initSimpleSound(kOpenCardSound);
    page_.host().intervalsHolder().addTimeout(kShowTimer, showResultMs, [this] { showResult(); });
}

void DealerGamble::showResult() {
    page_.host().intervalsHolder().removeTimeout(kShowTimer);
    for (int n = 0; n < 5; ++n) showCard(n + 1, cards_[n]);
    setFigure(result_ + 4);
    part("prize_win_txt").setText(std::to_string(page_.record().paid()));
    SoundManager::initSimpleSound(kOpenCardSound);
    page_.host().intervalsHolder().addTimeout(kHideTimer, hideResultMs, [this] { afterResult(); });
}

void DealerGamble::afterResult() {
    GameClient& host = page_.host();
    host.intervalsHolder().removeTimeout(kHideTimer);
    if (result_ < 0)
        leave();
    else
        startRound();
    host.inputInterface().setCtrlBlocking(kSelectBlock, false);
}

void DealerGamble::leave() {
    if (!isOpen()) return;
    for (auto& [el, id] : handlers_) el->off(id);
    handlers_.clear();
    element_->removeFromParent();
    element_.reset();
    page_.restoreShowCredits();
    if (page_.record().paid() == 0) {
        page_.initWaitForSpin();
    } else {
        page_.initWaitForGamble();
        page_.initTakeWin();
    }
}

void DealerGamble::showCard(int cardElement, int card) {
    part("card_" + std::to_string(cardElement) + "_mc").gotoAndStop(card + 2);
}

void DealerGamble::setFigure(int state) {
    if (!figure_) return;
    DisplayObject& figure = part("climber_mc");
    figure.gotoAndStop(state);
    artElement(figure, "hat_mc").setVisible(page_.hatTest());
}

}  // namespace corvana
