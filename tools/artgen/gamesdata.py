"""The games of the terminal and the tables the artwork shows, from src/registry/games.json:
the file the C++ build reads too, so a title, a lobby place or a card value is written once."""

import json
import os

_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "registry",
                     "games.json")

with open(_PATH, encoding="utf-8") as _file:
    DATA = json.load(_file)

# The games in lobby order: id, title, family, symbolClass.
GAMES = DATA["games"]
TITLES = {game["id"]: game["title"] for game in GAMES}
# The lobby picture has one state per id, from 1 to the largest id.
LARGEST_ID = max(game["id"] for game in GAMES)
# The sixteen card values of the card pick and the multiplier of each ticket kind.
CARD_VALUES = DATA["cardsBonus"]["wins"]
TICKET_MULTIPLIERS = {t["kind"]: t["multiplier"] for t in DATA["cardsBonus"]["tickets"]}
