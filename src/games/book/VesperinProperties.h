#pragma once

#include "account/GameRecord.h"

namespace corvana {

// The record of one book game; its fields come with the game itself.
class VesperinProperties : public GameRecord {
public:
    using GameRecord::GameRecord;
};

}  // namespace corvana
