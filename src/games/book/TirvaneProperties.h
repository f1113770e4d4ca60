#pragma once

#include "account/GameRecord.h"

namespace corvana {

// The record of one book game; its fields come with the game itself.
class TirvaneProperties : public GameRecord {
public:
    using GameRecord::GameRecord;
};

}  // namespace corvana
