"""Every static caption of the book games' artwork, one table per game.

The generators take each text from here by key, so that Russian and German
forms can later be added beside the English ones without touching the
drawing code. A game's table is the shared captions with its own on top."""

import gamesdata

COMMON = {
    # the bar under the reels
    "credits": "CREDITS",
    "bet_per_line": "BET PER LINE",
    "lines": "LINES",
    "total_bet": "TOTAL BET",
    "denomination": "DENOM",
    "auto": "AUTO",
    # the message bar, by state
    "msg_spin": "PRESS START OR SWIPE DOWN TO SPIN",
    "msg_spin_hint": "hold START for autoplay  ·  BET and MAX BET change the bet",
    "msg_no_credits": "NO CREDITS LEFT",
    "msg_no_credits_hint": "chips come from the free BONUS in the lobby and the weekly bonus chips",
    "msg_take": "TAKE THE WIN OR GAMBLE IT",
    "msg_take_hint": "START takes the win  ·  GAMBLE doubles it",
    "msg_take_steps": "DOUBLES LEFT",
    "msg_after_gamble": "GAMBLE OVER  ·  PRESS START TO PLAY",
    "msg_after_gamble_hint": "good luck on the next spin!",
    "msg_after_free": "FREE GAMES COMPLETED",
    "msg_after_free_hint": "press START to play on",
    "msg_colour": "RED OR BLACK?",
    "msg_colour_hint": "1 LINE: red  ·  9 LINES: black  ·  START: take the win",
    "msg_free_won": "FREE GAMES WON!",
    "msg_free_won_hint": "good luck!",
    "msg_free_press": "PRESS ANY BUTTON TO START THE FREE GAMES",
    # pay table and rules
    "pays_title": "PAYS",
    "pays_hint": "PAYS IN CREDITS AT THE CURRENT BET",
    "pays_next": "PRESS INFO FOR THE RULES",
    "rules_title": "RULES",
    "rules_close": "PRESS INFO TO CLOSE",
    "per_line": "× BET PER LINE",
    "times": "×",
    "rules_lines_title": "THE NINE LINES",
    "rules_play_title": "HOW TO PLAY",
    "rules_play": ("1 LINE to 9 LINES choose how many lines are played: 1, 3, 5, 7 or 9.\n"
                   "BET raises the bet per line; MAX BET takes the highest bet your\n"
                   "credits allow. START spins the reels, and so does a swipe down over\n"
                   "them. Hold START to let the game play by itself (AUTO); press START\n"
                   "again to stop it."),
    "rules_lines": ("Line wins count from the leftmost reel, left to right. Only the\n"
                    "highest win of each line is paid; all line wins and scatters add up."),
    "rules_gamble_title": "GAMBLE",
    "rules_gamble": ("After a win, START takes it and GAMBLE lets you guess the colour of the next\n"
                     "card: RED (1 LINE) or BLACK (9 LINES). A right guess doubles the win, up to\n"
                     "five times in a row; a wrong one loses it. START takes the win at any time."),
    # the gamble
    "gamble_title": "GAMBLE",
    "gamble_sub": "GUESS THE COLOUR OF THE CARD",
    "gamble_red": "RED",
    "gamble_black": "BLACK",
    "gamble_red_key": "1 LINE",
    "gamble_black_key": "9 LINES",
    "gamble_amount": "GAMBLE AMOUNT",
    "gamble_win": "GAMBLE TO WIN",
    "gamble_history": "PREVIOUS CARDS",
    "gamble_latest": "LATEST",
    "gamble_take": "START: TAKE WIN",
    # free games
    "free_games": "FREE GAMES",
    "free_total": "TOTAL WIN",
    "free_over": "FREE GAMES OVER",
}

VESPERIN = dict(COMMON, **{
    "title": gamesdata.TITLES[48],
    "subtitle": "· THE LIBRARY AT NIGHT ·",
    "symbol_names": ["CANDLE", "QUILL", "SCROLL", "HOURGLASS", "KEY", "POTION", "CRYSTAL BALL",
                     "OWL", "NIGHT MAGE", "BOOK"],
    "book_caption": "BOOK",
    "book_card_title": "BOOK  ·  WILD AND SCATTER",
    "book_card_note": "anywhere × TOTAL BET",
    "pays_book_note": ("The BOOK stands in for every symbol. 3 or more BOOKS anywhere pay × TOTAL BET\n"
                       "and start 10 FREE GAMES with an expanding symbol."),
    "rules_book_title": "THE BOOK AND THE FREE GAMES",
    "rules_book": ("The BOOK stands in for every other symbol and pays anywhere on the reels.\n"
                   "3 or more BOOKS start 10 FREE GAMES. Before they begin, the book opens and\n"
                   "chooses one symbol: the EXPANDING SYMBOL. In the free games, whenever it shows\n"
                   "on enough reels to pay, it fills those reels and pays on every played line.\n"
                   "3 more BOOKS in the free games add 10 more; the bet stays as it was."),
    "free_won": "10 FREE GAMES",
    "free_won_sub": "THE BOOK CHOOSES THE EXPANDING SYMBOL",
    "free_more": "+10 FREE GAMES",
    "free_more_sub": "THE EXPANDING SYMBOL STAYS",
    "expanding": "EXPANDING SYMBOL",
    "expanding_hint": "fills its reels and pays on every line",
    "pays_per_line": "PAYS PER LINE",
    "book_chooses": "THE BOOK\nCHOOSES...",
})

TIRVANE = dict(COMMON, **{
    "title": gamesdata.TITLES[32],
    "subtitle": "· CARNIVAL OF MASKS ·",
    "symbol_names": ["RIBBON FAN", "TAMBOURINE", "PLUME", "LANTERN", "GONDOLA", "GOBLET",
                     "JESTER\nCAP", "COLUMBINA", "PLAGUE\nDOCTOR", "GOLDEN\nVOLTO", "HARLEQUIN",
                     "WILD", "BONUS"],
    "wild_caption": "WILD",
    "bonus_caption": "BONUS",
    "pays_with_wild": "WITH WILD",
    "pays_plain": "PAYS",
    "pays_wild_note": "WILD stands in for every symbol but BONUS; its line pays double.",
    "pays_bonus_note": "anywhere × TOTAL BET",
    "pays_note_title": "FREE GAMES",
    "rules_wild_title": "WILD AND BONUS",
    "rules_wild": ("The WILD mask stands in for every symbol but BONUS, and a line it completes pays\n"
                   "double. BONUS pays anywhere on the reels × TOTAL BET and never on a line."),
    "rules_free_short": "3 or more BONUS anywhere start 15 FREE GAMES:\nthe reels hide under masks and every win is TRIPLED.",
    "rules_free_title": "FREE GAMES",
    "rules_free": ("3 or more BONUS symbols start 15 FREE GAMES. In each one the reels are covered\n"
                   "by masks that open one by one, and every win is TRIPLED. 3 more BONUS symbols\n"
                   "in the free games add 15 more; the bet stays as it was."),
    "free_won": "15 FREE GAMES",
    "free_won_sub": "MASKS HIDE THE REELS",
    "free_won_note": "EVERY WIN IS TRIPLED",
    "free_more": "+15 FREE GAMES",
    "free_more_sub": "THE CARNIVAL GOES ON",
    "triple": "ALL WINS × 3",
    "bonus_win": "BONUS WIN",
})
