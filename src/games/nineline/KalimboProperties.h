#pragma once

#include "account/GameRecord.h"

namespace corvana {

// The record of one nine-line game; its fields are filled in with the game mathematics.
class KalimboProperties : public GameRecord {
public:
    using GameRecord::GameRecord;
};

}  // namespace corvana
