#!/usr/bin/env python3
"""Writes the artwork's text tables assets/texts/ru.json and assets/texts/de.json:
every static text of the artwork (as the manifests hold it, in English) with
its Russian and German form. The game puts the forms of the device language in
place of the English texts when it loads the artwork, so every manifest stays
one file. Texts the pages write themselves ("WIN 60", "LINE PAYS", "3 OF 10
FREE GAMES", ...) are not artwork and are not here.

Line breaks are part of a text: a form keeps the English number of lines, each
line fitting the English text's box (tests/assets/TextFitTest.cpp measures
them). Counts the artwork writes are fixed numbers; the Russian forms use the
case each number asks for (1 ЛИНИЯ, 3 ЛИНИИ, 5 ЛИНИЙ, 10 БЕСПЛАТНЫХ ИГР).

Run from anywhere: python3 tools/artgen/translations.py"""

import json
import os

import gamesdata

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "texts")

# Texts that read the same in every language: names, numbers, card ranks.
SAME = [game["title"] for game in gamesdata.GAMES] + ["CORVANA", "?", "★", "10", "J", "Q", "K",
        "A", "1", "2", "3", "4", "5", "6", "7", "8", "9", "5 ×", "4 ×", "3 ×", "2 ×",
        "× 2", "× 5", "× 10", "× 20", "× 50", "× 70", "× 100", "×2", "×5", "×10", "×20", "×50", "×70", "×100",
        "-", "x", "x1", "x2", "x4", "x25", "x50", "x150", "50", "100", "125", "200", "300", "500", "1000",
        "1000 · 500 · 300", "200 · 125 · 100 · 50"]

# (English, Russian, German)
ROWS = [
    # --- shell: host screen, preloader, coming-soon page, lobby
    ("SLOT TERMINAL", "ИГРОВОЙ ТЕРМИНАЛ", "SPIELTERMINAL"),
    ("V I D E O   S L O T S", "В И Д Е О С Л О Т Ы", "V I D E O S L O T S"),
    ("Loading", "Загрузка", "Wird geladen"),
    ("COMING SOON", "СКОРО", "DEMNÄCHST"),
    ("back to the lobby in a moment - or tap", "скоро вернёмся в лобби - или нажмите",
     "gleich zurück in die Lobby - oder tippen"),
    ("* SLOT PALACE *", "* ДВОРЕЦ СЛОТОВ *", "* SLOT-PALAST *"),

    # --- the parts every game page shares
    ("AUTO", "АВТО", "AUTO"),
    ("CREDITS", "КРЕДИТЫ", "KREDITE"),
    ("DENOM", "НОМИНАЛ", "NENNWERT"),
    ("BET PER LINE", "СТАВКА ЛИНИИ", "LINIENEINSATZ"),
    ("LINES", "ЛИНИИ", "LINIEN"),
    ("TOTAL BET", "ОБЩАЯ СТАВКА", "GESAMTEINSATZ"),
    ("BONUS", "БОНУС", "BONUS"),
    ("WILD", "ДЖОКЕР", "JOKER"),
    ("PRESS INFO TO CLOSE", "НАЖМИТЕ ИНФО, ЧТОБЫ ЗАКРЫТЬ", "INFO DRÜCKEN ZUM SCHLIESSEN"),
    ("PRESS INFO FOR THE RULES", "НАЖМИТЕ ИНФО ДЛЯ ПРАВИЛ", "INFO DRÜCKEN FÜR DIE REGELN"),
    ("PAYS IN CREDITS AT THE CURRENT BET", "ВЫИГРЫШИ В КРЕДИТАХ ПРИ ТЕКУЩЕЙ СТАВКЕ",
     "GEWINNE IN KREDITEN BEIM AKTUELLEN EINSATZ"),
    ("JOKER", "ДЖОКЕР", "JOKER"),
    ("CHIPS", "ФИШЕК", "CHIPS"),

    # --- book games: message bar
    ("FREE GAMES WON!", "БЕСПЛАТНЫЕ ИГРЫ!", "FREISPIELE GEWONNEN!"),
    ("good luck!", "удачи!", "viel Glück!"),
    ("PRESS ANY BUTTON TO START THE FREE GAMES", "НАЖМИТЕ ЛЮБУЮ КНОПКУ ДЛЯ БЕСПЛАТНЫХ ИГР",
     "TASTE DRÜCKEN, UM DIE FREISPIELE ZU STARTEN"),
    ("PRESS START OR SWIPE DOWN TO SPIN", "НАЖМИТЕ СТАРТ ИЛИ ПРОВЕДИТЕ ВНИЗ",
     "START DRÜCKEN ODER NACH UNTEN WISCHEN"),
    ("hold START for autoplay  ·  BET and MAX BET change the bet",
     "держите СТАРТ: автоигра  ·  ставку меняют СТАВКА и МАКС.",
     "START halten: Autospiel  ·  EINSATZ, MAX EINSATZ ändern ihn"),
    ("NO CREDITS LEFT", "КРЕДИТЫ ЗАКОНЧИЛИСЬ", "KEINE KREDITE MEHR"),
    ("chips come from the free BONUS in the lobby and the weekly bonus chips",
     "фишки: бесплатный BONUS в лобби и еженедельные бонусы",
     "Chips: Gratis-BONUS in der Lobby und wöchentliche Bonus-Chips"),
    ("TAKE THE WIN OR GAMBLE IT", "ЗАБЕРИТЕ ВЫИГРЫШ ИЛИ РИСКНИТЕ", "GEWINN NEHMEN ODER RISKIEREN"),
    ("START takes the win  ·  GAMBLE doubles it", "СТАРТ забирает  ·  РИСК удваивает",
     "START nimmt den Gewinn  ·  RISIKO verdoppelt ihn"),
    ("DOUBLES LEFT", "ОСТАЛОСЬ", "NOCH"),
    ("GAMBLE OVER  ·  PRESS START TO PLAY", "РИСК ОКОНЧЕН  ·  НАЖМИТЕ СТАРТ",
     "RISIKO VORBEI  ·  START ZUM SPIELEN"),
    ("good luck on the next spin!", "удачи в следующей игре!", "viel Glück beim nächsten Dreh!"),
    ("FREE GAMES COMPLETED", "БЕСПЛАТНЫЕ ИГРЫ ОКОНЧЕНЫ", "FREISPIELE BEENDET"),
    ("press START to play on", "нажмите СТАРТ, чтобы играть дальше", "START drücken, um weiterzuspielen"),
    ("RED OR BLACK?", "КРАСНОЕ ИЛИ ЧЁРНОЕ?", "ROT ODER SCHWARZ?"),
    ("1 LINE: red  ·  9 LINES: black  ·  START: take the win",
     "1 ЛИНИЯ: красное  ·  9 ЛИНИЙ: чёрное  ·  СТАРТ: забрать",
     "1 LINIE: rot  ·  9 LINIEN: schwarz  ·  START: Gewinn nehmen"),

    # --- book games: colour gamble
    ("GAMBLE", "РИСК", "RISIKO"),
    ("GUESS THE COLOUR OF THE CARD", "УГАДАЙТЕ ЦВЕТ КАРТЫ", "RATE: ROT ODER SCHWARZ"),
    ("GAMBLE AMOUNT", "СТАВКА РИСКА", "RISIKOBETRAG"),
    ("GAMBLE TO WIN", "ВОЗМОЖНЫЙ ВЫИГРЫШ", "MÖGLICHER GEWINN"),
    ("PREVIOUS CARDS", "ПРЕДЫДУЩИЕ КАРТЫ", "LETZTE KARTEN"),
    ("LATEST", "НОВАЯ", "LETZTE"),
    ("START: TAKE WIN", "СТАРТ: ЗАБРАТЬ ВЫИГРЫШ", "START: GEWINN NEHMEN"),
    ("BLACK", "ЧЁРНОЕ", "SCHWARZ"),
    ("RED", "КРАСНОЕ", "ROT"),
    ("9 LINES", "9 ЛИНИЙ", "9 LINIEN"),
    ("1 LINE", "1 ЛИНИЯ", "1 LINIE"),

    # --- book games: rules pages
    ("· CARNIVAL OF MASKS ·", "· КАРНАВАЛ МАСОК ·", "· MASKENKARNEVAL ·"),
    ("· THE LIBRARY AT NIGHT ·", "· НОЧНАЯ БИБЛИОТЕКА ·", "· DIE BIBLIOTHEK BEI NACHT ·"),
    ("TIRVANE  ·  RULES", "TIRVANE  ·  ПРАВИЛА", "TIRVANE  ·  REGELN"),
    ("VESPERIN  ·  RULES", "VESPERIN  ·  ПРАВИЛА", "VESPERIN  ·  REGELN"),
    ("TIRVANE  ·  PAYS", "TIRVANE  ·  ВЫПЛАТЫ", "TIRVANE  ·  GEWINNE"),
    ("VESPERIN  ·  PAYS", "VESPERIN  ·  ВЫПЛАТЫ", "VESPERIN  ·  GEWINNE"),
    ("THE NINE LINES", "ДЕВЯТЬ ЛИНИЙ", "DIE NEUN LINIEN"),
    ("HOW TO PLAY", "КАК ИГРАТЬ", "SO WIRD GESPIELT"),
    ("1 LINE to 9 LINES choose how many lines are played: 1, 3, 5, 7 or 9.\n"
     "BET raises the bet per line; MAX BET takes the highest bet your\n"
     "credits allow. START spins the reels, and so does a swipe down over\n"
     "them. Hold START to let the game play by itself (AUTO); press START\n"
     "again to stop it.",
     "Кнопки от 1 ЛИНИЯ до 9 ЛИНИЙ задают число линий: 1, 3, 5, 7 или 9.\n"
     "СТАВКА повышает ставку на линию; МАКС. СТАВКА берёт наибольшую\n"
     "ставку, что позволяют кредиты. СТАРТ или движение вниз по барабанам\n"
     "запускает их. Удерживайте СТАРТ для автоигры (АВТО); ещё одно\n"
     "нажатие СТАРТ её остановит.",
     "1 LINIE bis 9 LINIEN wählen, wie viele Linien laufen: 1, 3, 5, 7 oder 9.\n"
     "EINSATZ erhöht den Einsatz pro Linie; MAX EINSATZ nimmt den höchsten\n"
     "Einsatz, den die Kredite erlauben. START dreht die Walzen, ebenso ein\n"
     "Wischen nach unten. START halten lässt das Spiel allein laufen (AUTO);\n"
     "erneut START drücken hält es an."),
    ("Line wins count from the leftmost reel, left to right. Only the\n"
     "highest win of each line is paid; all line wins and scatters add up.",
     "Линии считаются с крайнего левого барабана слева направо. На каждой\n"
     "линии платится только высший выигрыш; все выигрыши складываются.",
     "Liniengewinne zählen ab der linken Walze von links nach rechts. Nur der\n"
     "höchste Gewinn je Linie zählt; alle Gewinne werden addiert."),
    ("WILD AND BONUS", "ДЖОКЕР И БОНУС", "JOKER UND BONUS"),
    ("The WILD mask stands in for every symbol but BONUS, and a line it completes pays\n"
     "double. BONUS pays anywhere on the reels × TOTAL BET and never on a line.",
     "Маска-джокер заменяет любой символ, кроме БОНУСА, и линия с ней платится\n"
     "вдвойне. БОНУС платит × ОБЩАЯ СТАВКА в любом месте барабанов, не на линии.",
     "Die JOKER-Maske ersetzt jedes Symbol außer BONUS; eine Linie mit ihr zahlt\n"
     "doppelt. BONUS zahlt überall auf den Walzen × GESAMTEINSATZ, nie auf Linien."),
    ("FREE GAMES", "БЕСПЛАТНЫЕ ИГРЫ", "FREISPIELE"),
    ("3 or more BONUS symbols start 15 FREE GAMES. In each one the reels are covered\n"
     "by masks that open one by one, and every win is TRIPLED. 3 more BONUS symbols\n"
     "in the free games add 15 more; the bet stays as it was.",
     "3 и более символа БОНУС дают 15 БЕСПЛАТНЫХ ИГР. В каждой барабаны скрыты\n"
     "масками, которые открываются по одной, и каждый выигрыш УТРАИВАЕТСЯ.\n"
     "Ещё 3 символа БОНУС добавляют 15 игр; ставка остаётся прежней.",
     "3 oder mehr BONUS-Symbole starten 15 FREISPIELE. In jedem verdecken Masken\n"
     "die Walzen und öffnen sich eine nach der anderen; jeder Gewinn wird\n"
     "VERDREIFACHT. 3 weitere BONUS bringen 15 mehr; der Einsatz bleibt gleich."),
    ("After a win, START takes it and GAMBLE lets you guess the colour of the next\n"
     "card: RED (1 LINE) or BLACK (9 LINES). A right guess doubles the win, up to\n"
     "five times in a row; a wrong one loses it. START takes the win at any time.",
     "После выигрыша СТАРТ забирает его, а РИСК предлагает угадать цвет карты:\n"
     "КРАСНОЕ (1 ЛИНИЯ) или ЧЁРНОЕ (9 ЛИНИЙ). Верный ответ удваивает выигрыш,\n"
     "до пяти раз подряд; при ошибке он сгорает. СТАРТ забирает его всегда.",
     "Nach einem Gewinn nimmt START ihn, RISIKO lässt die Farbe der nächsten\n"
     "Karte raten: ROT (1 LINIE) oder SCHWARZ (9 LINIEN). Richtig verdoppelt,\n"
     "bis zu fünfmal; falsch verliert den Gewinn. START nimmt ihn jederzeit."),
    ("THE BOOK AND THE FREE GAMES", "КНИГА И БЕСПЛАТНЫЕ ИГРЫ", "DAS BUCH UND DIE FREISPIELE"),
    ("The BOOK stands in for every other symbol and pays anywhere on the reels.\n"
     "3 or more BOOKS start 10 FREE GAMES. Before they begin, the book opens and\n"
     "chooses one symbol: the EXPANDING SYMBOL. In the free games, whenever it shows\n"
     "on enough reels to pay, it fills those reels and pays on every played line.\n"
     "3 more BOOKS in the free games add 10 more; the bet stays as it was.",
     "КНИГА заменяет любой другой символ и платит в любом месте барабанов.\n"
     "3 и более КНИГИ дают 10 БЕСПЛАТНЫХ ИГР. Перед ними книга открывается и\n"
     "выбирает РАСШИРЯЮЩИЙСЯ СИМВОЛ. Когда он выпадает на достаточном числе\n"
     "барабанов, он заполняет их целиком и платит на каждой играющей линии.\n"
     "Ещё 3 КНИГИ в бесплатных играх добавляют 10 игр; ставка та же.",
     "Das BUCH ersetzt jedes andere Symbol und zahlt überall auf den Walzen.\n"
     "3 oder mehr BÜCHER starten 10 FREISPIELE. Vorher öffnet sich das Buch und\n"
     "wählt ein SPEZIALSYMBOL. Erscheint es in den Freispielen auf\n"
     "genug Walzen, füllt es diese ganz und zahlt auf jeder gespielten Linie.\n"
     "3 weitere BÜCHER bringen 10 mehr; der Einsatz bleibt, wie er war."),

    # --- book games: pay tables
    ("anywhere × TOTAL BET", "везде × ОБЩАЯ СТАВКА", "überall × Gesamteinsatz"),
    ("PAYS", "ПЛАТИТ", "GEWINN"),
    ("WITH WILD", "ДЖОКЕР", "MIT JOKER"),
    ("HARLEQUIN", "АРЛЕКИН", "HARLEKIN"),
    ("GOLDEN\nVOLTO", "ЗОЛОТАЯ\nВОЛЬТО", "GOLDENE\nVOLTO"),
    ("PLAGUE\nDOCTOR", "ЧУМНОЙ\nДОКТОР", "PEST-\nDOKTOR"),
    ("COLUMBINA", "КОЛОМБИНА", "COLOMBINA"),
    ("JESTER\nCAP", "КОЛПАК", "NARREN-\nKAPPE"),
    ("GOBLET", "КУБОК", "POKAL"),
    ("GONDOLA", "ГОНДОЛА", "GONDEL"),
    ("LANTERN", "ФОНАРЬ", "LATERNE"),
    ("PLUME", "ПЕРО", "FEDER"),
    ("TAMBOURINE", "БУБЕН", "TAMBURIN"),
    ("RIBBON FAN", "ВЕЕР", "FÄCHER"),
    ("3 or more BONUS anywhere start 15 FREE GAMES:\nthe reels hide under masks and every win is TRIPLED.",
     "3 и более БОНУСОВ дают 15 БЕСПЛАТНЫХ ИГР:\nбарабаны под масками, каждый выигрыш УТРАИВАЕТСЯ.",
     "3 oder mehr BONUS starten 15 FREISPIELE:\nMasken verdecken die Walzen, jeder Gewinn × 3."),
    ("WILD stands in for every symbol but BONUS; its line pays double.",
     "ДЖОКЕР заменяет всё, кроме БОНУСА; его линия платит ×2.",
     "JOKER ersetzt alles außer BONUS; seine Linie zahlt doppelt."),
    ("BOOK", "КНИГА", "BUCH"),
    ("NIGHT MAGE", "НОЧНОЙ МАГ", "NACHTMAGIER"),
    ("OWL", "СОВА", "EULE"),
    ("CRYSTAL BALL", "ХРУСТАЛЬНЫЙ ШАР", "KRISTALLKUGEL"),
    ("POTION", "ЗЕЛЬЕ", "TRANK"),
    ("KEY", "КЛЮЧ", "SCHLÜSSEL"),
    ("HOURGLASS", "ПЕСОЧНЫЕ ЧАСЫ", "SANDUHR"),
    ("SCROLL", "СВИТОК", "SCHRIFTROLLE"),
    ("QUILL", "ПЕРО", "FEDERKIEL"),
    ("CANDLE", "СВЕЧА", "KERZE"),
    ("The BOOK stands in for every symbol. 3 or more BOOKS anywhere pay × TOTAL BET\n"
     "and start 10 FREE GAMES with an expanding symbol.",
     "КНИГА заменяет любой символ. 3 и более КНИГИ где угодно платят × ОБЩАЯ СТАВКА\n"
     "и дают 10 БЕСПЛАТНЫХ ИГР с расширяющимся символом.",
     "Das BUCH ersetzt jedes Symbol. 3 oder mehr BÜCHER zahlen überall × GESAMTEINSATZ\n"
     "und starten 10 FREISPIELE mit einem Spezialsymbol, das sich ausbreitet."),

    # --- book games: free games
    ("15 FREE GAMES", "15 БЕСПЛАТНЫХ ИГР", "15 FREISPIELE"),
    ("MASKS HIDE THE REELS", "МАСКИ СКРЫВАЮТ БАРАБАНЫ", "MASKEN VERDECKEN DIE WALZEN"),
    ("EVERY WIN IS TRIPLED", "КАЖДЫЙ ВЫИГРЫШ × 3", "JEDER GEWINN × 3"),
    ("FREE GAMES OVER", "БЕСПЛАТНЫЕ ИГРЫ ОКОНЧЕНЫ", "FREISPIELE VORBEI"),
    ("TOTAL WIN", "ОБЩИЙ ВЫИГРЫШ", "GESAMTGEWINN"),
    ("+15 FREE GAMES", "+15 БЕСПЛАТНЫХ ИГР", "+15 FREISPIELE"),
    ("THE CARNIVAL GOES ON", "КАРНАВАЛ ПРОДОЛЖАЕТСЯ", "DER KARNEVAL GEHT WEITER"),
    ("ALL WINS × 3", "ВСЕ ВЫИГРЫШИ × 3", "ALLE GEWINNE × 3"),
    ("BONUS WIN", "БОНУСНЫЙ ВЫИГРЫШ", "BONUSGEWINN"),
    ("THE BOOK\nCHOOSES...", "КНИГА\nВЫБИРАЕТ...", "DAS BUCH\nWÄHLT..."),
    ("EXPANDING SYMBOL", "РАСШИРЯЮЩИЙСЯ СИМВОЛ", "SPEZIALSYMBOL"),
    ("fills its reels and pays on every line", "заполняет барабаны, все линии платят",
     "füllt seine Walzen, zahlt auf jeder Linie"),
    ("10 FREE GAMES", "10 БЕСПЛАТНЫХ ИГР", "10 FREISPIELE"),
    ("THE BOOK CHOOSES THE EXPANDING SYMBOL", "КНИГА ВЫБИРАЕТ РАСШИРЯЮЩИЙСЯ СИМВОЛ",
     "DAS BUCH WÄHLT DAS SPEZIALSYMBOL"),
    ("+10 FREE GAMES", "+10 БЕСПЛАТНЫХ ИГР", "+10 FREISPIELE"),
    ("THE EXPANDING SYMBOL STAYS", "РАСШИРЯЮЩИЙСЯ СИМВОЛ ОСТАЁТСЯ", "DAS SPEZIALSYMBOL BLEIBT"),
    ("PAYS PER LINE", "ЗА ЛИНИЮ", "PRO LINIE"),
    # --- nine-line games: shared captions
    ("LINE", "ЛИНИЯ", "LINIE"),
    ("WINS", "ВЫИГРЫШ", "GEWINNT"),
    ("TAKE WIN", "ЗАБРАТЬ", "NEHMEN"),
    ("or", "или", "oder"),
    ("GAMBLE TO DOUBLE", "РИСК НА УДВОЕНИЕ", "RISIKO: DOPPELT"),
    ("START: take the win  ·  BET: gamble it", "СТАРТ: забрать выигрыш  ·  СТАВКА: рискнуть",
     "START: Gewinn nehmen  ·  EINSATZ: riskieren"),
    ("PRESS START OR SWIPE DOWN OVER THE REELS", "НАЖМИТЕ СТАРТ ИЛИ ПРОВЕДИТЕ ВНИЗ ПО БАРАБАНАМ",
     "START DRÜCKEN ODER ÜBER DIE WALZEN NACH UNTEN WISCHEN"),
    ("DEALER CARD", "КАРТА ДИЛЕРА", "BANKKARTE"),
    ("PICK ONE OF FOUR CARDS", "ВЫБЕРИТЕ ОДНУ ИЗ ЧЕТЫРЁХ КАРТ", "WÄHLE EINE VON VIER KARTEN"),
    ("STARTING WIN", "НА ВХОДЕ", "STARTGEWINN"),
    ("WON SO FAR", "ВЫИГРАНО", "BISHER GEWONNEN"),
    ("STEP", "ШАГ", "STUFE"),
    ("higher card doubles  ·  equal card keeps  ·  lower card loses",
     "старше - удвоение  ·  равная - остаётся  ·  младше - проигрыш",
     "höher verdoppelt  ·  gleich behält  ·  niedriger verliert"),
    ("PICK A HIGHER CARD TO WIN", "ВЫБЕРИТЕ КАРТУ СТАРШЕ", "WÄHLE EINE HÖHERE KARTE"),
    ("the joker beats every card", "джокер бьёт любую карту", "der Joker schlägt jede Karte"),
    ("YOUR CARD", "ВАША КАРТА", "DEINE KARTE"),
    ("WIN", "ПРИЗ", "GEWINN"),
    ("RULES AND PAYS", "ПРАВИЛА И ВЫПЛАТЫ", "REGELN UND GEWINNE"),
    ("WIN UP TO", "ВЫИГРЫШ ДО", "GEWINN BIS ZU"),
    ("CLOSE", "ЗАКРЫТЬ", "SCHLIESSEN"),
    ("◀  BACK", "◀  НАЗАД", "◀  ZURÜCK"),
    ("NEXT  ▶", "ДАЛЕЕ  ▶", "WEITER  ▶"),
    ("from left", "слева", "von links"),
    ("from right", "справа", "von rechts"),
    ("PAGE 1 / 5", "СТРАНИЦА 1 / 5", "SEITE 1 / 5"),
    ("PAGE 4 / 5", "СТРАНИЦА 4 / 5", "SEITE 4 / 5"),
    ("PAGE 5 / 5", "СТРАНИЦА 5 / 5", "SEITE 5 / 5"),
    ("PAYS IN CREDITS AT THE CURRENT BET  ·  PAGE 2 / 5", "ВЫПЛАТЫ В КРЕДИТАХ ПРИ ТЕКУЩЕЙ СТАВКЕ  ·  СТР. 2 / 5",
     "GEWINNE IN KREDITEN BEIM AKTUELLEN EINSATZ  ·  SEITE 2 / 5"),
    ("PAYS IN CREDITS AT THE CURRENT BET  ·  PAGE 3 / 5", "ВЫПЛАТЫ В КРЕДИТАХ ПРИ ТЕКУЩЕЙ СТАВКЕ  ·  СТР. 3 / 5",
     "GEWINNE IN KREDITEN BEIM AKTUELLEN EINSATZ  ·  SEITE 3 / 5"),
    ("MAXIMUM BONUS WIN", "МАКСИМАЛЬНЫЙ БОНУСНЫЙ ВЫИГРЫШ", "HÖCHSTER BONUSGEWINN"),

    # --- game 52 Kalimbo
    ("· JUNGLE CLIMB ·", "· ВОСХОЖДЕНИЕ В ДЖУНГЛЯХ ·", "· DSCHUNGEL-KLETTERN ·"),
    ("SWING INTO THE JUNGLE!", "ВПЕРЁД, В ДЖУНГЛИ!", "AB IN DEN DSCHUNGEL!"),
    ("HAT ON!", "В ШЛЯПЕ!", "HUT AUF!"),
    ("one safe fall in the bonus", "одно падение не страшно", "ein Sturz im Bonus ist frei"),
    ("Line wins pay from the left and from the right: 3, 4 or 5 symbols in a row.\n"
     "Only the highest win of each line is paid; the wins of all lines add up.\n"
     "Every win is multiplied by the bet per line.",
     "Линии платят слева и справа: 3, 4 или 5 символов подряд.\n"
     "На каждой линии платится высший выигрыш; выигрыши линий складываются.\n"
     "Каждый выигрыш умножается на ставку на линию.",
     "Linien zahlen von links und von rechts: 3, 4 oder 5 Symbole in Folge.\n"
     "Je Linie zählt nur der höchste Gewinn; die Gewinne aller Linien addieren sich.\n"
     "Jeder Gewinn wird mit dem Einsatz pro Linie multipliziert."),
    ("stands for every symbol\nbut JACKPOT and BONUS", "заменяет любой символ,\nкроме ДЖЕКПОТ и BONUS",
     "ersetzt jedes Symbol\naußer JACKPOT und BONUS"),
    ("stands for every symbol\nbut JACKPOT and ROPE BONUS", "заменяет любой символ,\nкроме ДЖЕКПОТ и ВЕРЁВКИ",
     "ersetzt jedes Symbol außer\nJACKPOT und SEIL-BONUS"),
    ("stands for every symbol\nbut JACKPOT and LILY BONUS",
     "заменяет любой символ, кроме\nДЖЕКПОТ и БОНУС КУВШИНОК",
     "ersetzt jedes Symbol außer\nJACKPOT und SEEROSEN-BONUS"),
    ("JACKPOT", "ДЖЕКПОТ", "JACKPOT"),
    ("pays only with itself", "платит только сам с собой", "zahlt nur mit sich selbst"),
    ("ROPE BONUS", "ВЕРЁВКИ", "SEIL-BONUS"),
    ("3 or more anywhere", "3 и более где угодно", "3 oder mehr überall"),
    ("TIKI MASK", "МАСКА ТИКИ", "TIKI-MASKE"),
    ("TREASURE", "СОКРОВИЩЕ", "SCHATZ"),
    ("WILD HAT", "ШЛЯПА-ДЖОКЕР", "WILD-HUT"),
    ("GOLDEN IDOL", "ЗОЛОТОЙ ИДОЛ", "GOLDENES IDOL"),
    ("BANANAS", "БАНАНЫ", "BANANEN"),
    ("COCONUT", "КОКОС", "KOKOSNUSS"),
    ("PINEAPPLE", "АНАНАС", "ANANAS"),
    ("COMPASS", "КОМПАС", "KOMPASS"),
    ("Lines 1, 3, 5, 7 or 9 are played. The WILD HAT takes the place of every symbol\n"
     "from BANANAS to TREASURE, but never of the GOLDEN IDOL or the ROPE BONUS.\n"
     "Wilds alone pay as a wild run.",
     "Играют 1, 3, 5, 7 или 9 линий. ШЛЯПА-ДЖОКЕР заменяет любой символ\n"
     "от БАНАНОВ до СОКРОВИЩА, но не ЗОЛОТОГО ИДОЛА и не ВЕРЁВКИ.\n"
     "Одни джокеры платят как ряд джокеров.",
     "Gespielt werden 1, 3, 5, 7 oder 9 Linien. Der WILD-HUT ersetzt jedes Symbol\n"
     "von BANANEN bis SCHATZ, aber nie das GOLDENE IDOL oder den SEIL-BONUS.\n"
     "Wilds allein zahlen als Wild-Reihe."),
    ("Lines 1, 3, 5, 7 or 9 are played. The WILD SUNDAE takes the place of every symbol\n"
     "from CANDY to PARTY CAKE, but never of the GOLDEN CROWN or the BONUS TENT.\n"
     "Wilds alone pay as a wild run.",
     "Играют 1, 3, 5, 7 или 9 линий. ПЛОМБИР-ДЖОКЕР заменяет любой символ\n"
     "от КОНФЕТЫ до ТОРТА, но не ЗОЛОТУЮ КОРОНУ и не БОНУСНЫЙ ШАТЁР.\n"
     "Одни джокеры платят как ряд джокеров.",
     "Gespielt werden 1, 3, 5, 7 oder 9 Linien. Der WILD-EISBECHER ersetzt jedes Symbol\n"
     "von BONBON bis PARTYTORTE, aber nie die GOLDENE KRONE oder das BONUSZELT.\n"
     "Wilds allein zahlen als Wild-Reihe."),
    ("Lines 1, 3, 5, 7 or 9 are played. The FROG KING takes the place of every symbol\n"
     "from CATTAILS to TURTLE, but never of the PEARL or the LILY BONUS.\n"
     "Wilds alone pay as a wild run.",
     "Играют 1, 3, 5, 7 или 9 линий. ЦАРЬ ЛЯГУШЕК заменяет любой символ\n"
     "от РОГОЗА до ЧЕРЕПАХИ, но не ЖЕМЧУЖИНУ и не БОНУС КУВШИНОК.\n"
     "Одни джокеры платят как ряд джокеров.",
     "Gespielt werden 1, 3, 5, 7 oder 9 Linien. Der FROSCHKÖNIG ersetzt jedes Symbol\n"
     "von ROHRKOLBEN bis SCHILDKRÖTE, aber nie die PERLE oder den SEEROSEN-BONUS.\n"
     "Wilds allein zahlen als Wild-Reihe."),
    ("THE ROPE BONUS", "БОНУС ВЕРЁВОК", "DER SEIL-BONUS"),
    ("3 or more ROPE symbols anywhere start the bonus. Choose the ropes one by one:\n"
     "each rope pays 1 to 50 times the total bet, or the climber falls and the bonus ends.\n"
     "With a total bet of 30 or more the climber wears the hat: it saves him once.\n"
     "After all five ropes choose one of two frames for 50 to 250 times the total bet.",
     "3 и более символа ВЕРЁВКИ где угодно запускают бонус. Выбирайте верёвки:\n"
     "каждая платит от 1 до 50 общих ставок, или скалолаз падает, и бонус окончен.\n"
     "При общей ставке от 30 скалолаз в шляпе: она спасает его один раз.\n"
     "После пяти верёвок выберите одну из двух рамок: 50-250 общих ставок.",
     "3 oder mehr SEIL-Symbole irgendwo starten den Bonus. Wähle Seil um Seil:\n"
     "jedes zahlt das 1- bis 50-fache des Einsatzes, oder der Kletterer fällt.\n"
     "Ab einem Gesamteinsatz von 30 trägt er den Hut: der rettet ihn einmal.\n"
     "Nach fünf Seilen wähle einen von zwei Rahmen: 50- bis 250-facher Einsatz."),
    ("ROPE 1", "ВЕРЁВКА 1", "SEIL 1"),
    ("ROPE 2", "ВЕРЁВКА 2", "SEIL 2"),
    ("ROPE 3", "ВЕРЁВКА 3", "SEIL 3"),
    ("ROPE 4", "ВЕРЁВКА 4", "SEIL 4"),
    ("ROPE 5", "ВЕРЁВКА 5", "SEIL 5"),
    ("PICK A ROPE", "ВЫБОР ВЕРЁВКИ", "WÄHLE EIN SEIL"),
    ("touch it or press\n1 LINE to 9 LINES:\n1 to 50 × total bet",
     "коснитесь или нажмите\n1 ЛИНИЯ - 9 ЛИНИЙ:\n1-50 × общая ставка",
     "antippen oder\n1 LINIE bis 9 LINIEN:\n1-50 × Gesamteinsatz"),
    ("EXTRA BONUS", "ДОП. БОНУС", "EXTRA-BONUS"),
    ("after five ropes\npick a frame:\n50 to 250 × total bet", "после пяти верёвок\nвыберите рамку:\n50-250 × общая ставка",
     "nach fünf Seilen\nRahmen wählen:\n50-250 × Gesamteinsatz"),
    ("PICK A FRAME", "ВЫБОР РАМКИ", "RAHMEN WÄHLEN"),
    ("touch it or press\n1 LINE or 9 LINES:\n50 to 250 × total bet",
     "коснитесь или нажмите\n1 ЛИНИЯ или 9 ЛИНИЙ:\n50-250 × общая ставка",
     "antippen oder\n1 LINIE oder 9 LINIEN:\n50-250 × Gesamteinsatz"),
    ("EMPTY FRAME", "ПУСТАЯ РАМКА", "LEERER RAHMEN"),
    ("adds nothing, but\nthe rope wins\nare kept", "ничего не даёт,\nно выигрыш верёвок\nостаётся",
     "bringt nichts, doch\ndie Seilgewinne\nbleiben"),
    ("EMPTY", "ПУСТО", "LEER"),
    ("× TOTAL BET", "× ОБЩАЯ СТАВКА", "× GESAMTEINSATZ"),
    ("OUCH!", "ОЙ!", "AUTSCH!"),
    ("BONK!", "БАЦ!", "BONK!"),
    ("HAT LOST!", "ШЛЯПА ПОТЕРЯНА!", "HUT WEG!"),

    # --- game 55 Sorvetta
    ("· SWEET CARNIVAL ·", "· СЛАДКИЙ КАРНАВАЛ ·", "· SÜSSER KARNEVAL ·"),
    ("A CARNIVAL OF SWEET WINS!", "КАРНАВАЛ СЛАДКИХ ВЫИГРЫШЕЙ!", "EIN KARNEVAL SÜSSER GEWINNE!"),
    ("ICE CREAM", "МОРОЖЕНОЕ", "EISCREME"),
    ("PARTY CAKE", "ТОРТ", "PARTYTORTE"),
    ("WILD SUNDAE", "ПЛОМБИР", "WILD-EISBECHER"),
    ("GOLDEN CROWN", "КОРОНА", "GOLDENE KRONE"),
    ("CANDY", "КОНФЕТА", "BONBON"),
    ("CUPCAKE", "КАПКЕЙК", "CUPCAKE"),
    ("DONUT", "ПОНЧИК", "DONUT"),
    ("LOLLIPOP", "ЛЕДЕНЕЦ", "LUTSCHER"),
    ("THE BONUS SPINS", "БОНУСНЫЕ ВРАЩЕНИЯ", "DIE BONUS-DREHS"),
    ("3, 4 or 5 BONUS symbols anywhere give 1, 2 or 3 bonus games. A light runs round a ring of\n"
     "sweets while three small reels spin. Every reel that stops on the sweet under the light pays\n"
     "that sweet's multiplier times the total bet. A light stopping on EXIT uses up one game.",
     "3, 4 или 5 символов BONUS где угодно дают 1, 2 или 3 бонусные игры. Огонёк бежит по кольцу\n"
     "сладостей, пока крутятся три барабанчика. Барабан, вставший на сладость под огоньком,\n"
     "платит её множитель × общая ставка. Огонёк на ВЫХОДЕ отнимает одну игру.",
     "3, 4 oder 5 BONUS-Symbole irgendwo geben 1, 2 oder 3 Bonusspiele. Ein Licht läuft um einen\n"
     "Ring aus Süßem, während drei kleine Walzen drehen. Jede Walze, die auf dem Süßen unter dem\n"
     "Licht hält, zahlt dessen Faktor × Gesamteinsatz. Hält das Licht auf AUS, kostet das ein Spiel."),
    ("TOTAL BET MULTIPLIERS IN THE BONUS", "МНОЖИТЕЛИ ОБЩЕЙ СТАВКИ В БОНУСЕ", "EINSATZ-FAKTOREN IM BONUS"),
    ("The wild and the bonus symbol on a bonus reel never match.",
     "Wild и бонусный символ на бонусном барабане не совпадают никогда.",
     "Wild und Bonussymbol auf einer Bonuswalze passen nie."),
    ("EXIT", "ВЫХОД", "AUS"),
    ("GAMES LEFT", "ОСТАЛОСЬ ИГР", "SPIELE ÜBRIG"),
    ("BONUS SPINS", "БОНУС-ИГРЫ", "BONUS-DREHS"),
    ("REEL 1 WINS", "БАРАБАН 1", "WALZE 1"),
    ("REEL 2 WINS", "БАРАБАН 2", "WALZE 2"),
    ("REEL 3 WINS", "БАРАБАН 3", "WALZE 3"),
    ("A REEL THAT STOPS ON THE SWEET UNDER THE LIGHT PAYS × TOTAL BET",
     "БАРАБАН НА СЛАДОСТИ ПОД ОГОНЬКОМ ПЛАТИТ × ОБЩАЯ СТАВКА",
     "EINE WALZE AUF DER SÜSSIGKEIT IM LICHT ZAHLT × GESAMTEINSATZ"),

    # --- game 58 Quillon
    ("· MOONLIT POND ·", "· ЛУННЫЙ ПРУД ·", "· MONDSCHEINTEICH ·"),
    ("LEAP FOR THE LILY PADS!", "ПРЫГАЙ ПО КУВШИНКАМ!", "SPRING AUF DIE SEEROSEN!"),
    ("LILY BONUS", "БОНУС КУВШИНОК", "SEEROSEN-BONUS"),
    ("WATER LILY", "КУВШИНКА", "SEEROSE"),
    ("TURTLE", "ЧЕРЕПАХА", "SCHILDKRÖTE"),
    ("FROG KING", "ЦАРЬ ЛЯГУШЕК", "FROSCHKÖNIG"),
    ("PEARL", "ЖЕМЧУЖИНА", "PERLE"),
    ("CATTAILS", "РОГОЗ", "ROHRKOLBEN"),
    ("SNAIL", "УЛИТКА", "SCHNECKE"),
    ("DRAGONFLY", "СТРЕКОЗА", "LIBELLE"),
    ("GOLDFISH", "РЫБКА", "GOLDFISCH"),
    ("THE JUMP BONUS", "БОНУС ПРЫЖКОВ", "DER SPRUNG-BONUS"),
    ("3 or more LILY symbols anywhere start the bonus. The frog's pad glides\n"
     "along the bottom of the pond: press START to jump into the row above.\n"
     "Each landing pays a multiplier of the total bet; a failed jump ends\n"
     "the bonus. After four landings choose the left or the right side.",
     "3 и более КУВШИНКИ где угодно запускают бонус. Лист лягушки скользит\n"
     "по низу пруда: нажмите СТАРТ, чтобы прыгнуть в ряд выше. Каждое\n"
     "приземление платит множитель общей ставки; неудачный прыжок завершает\n"
     "бонус. После четырёх приземлений выберите левую или правую сторону.",
     "3 oder mehr SEEROSEN irgendwo starten den Bonus. Das Blatt des Froschs\n"
     "gleitet am Grund des Teichs: START springt in die Reihe darüber. Jede\n"
     "Landung zahlt einen Faktor des Gesamteinsatzes; ein Fehlsprung beendet\n"
     "den Bonus. Nach vier Landungen wähle die linke oder die rechte Seite."),
    ("JUMP MULTIPLIERS", "МНОЖИТЕЛИ ПРЫЖКОВ", "SPRUNG-FAKTOREN"),
    ("SIDE BONUS UP TO", "БОНУС СТОРОНЫ ДО", "SEITEN-BONUS BIS"),
    ("JUMP BONUS", "ПРЫЖКИ", "SPRUNG-BONUS"),
    ("GOAL", "ЦЕЛЬ", "ZIEL"),
    ("JUMP!", "ПРЫЖОК!", "SPRUNG!"),
    ("press START when\nthe pad is under a row:\n1 to 50 × total bet", "жмите СТАРТ, когда\nлист под рядом:\n1-50 × общая ставка",
     "START, wenn das\nBlatt unter der Reihe ist:\n1-50 × Gesamteinsatz"),
    ("FOUR LANDINGS", "ЧЕТЫРЕ ПРЫЖКА", "VIER LANDUNGEN"),
    ("reach the bank and\npick a side:\n50 to 250 × total bet", "доберитесь до берега\nи выберите сторону:\n50-250 × общая ставка",
     "erreiche das Ufer und\nwähle eine Seite:\n50-250 × Gesamteinsatz"),
    ("CHOMP!", "ЧАВК!", "HAPS!"),
    ("SIDE BONUS", "РАКУШКИ", "SEITEN-BONUS"),
    ("PICK THE LEFT OR THE RIGHT CLAM", "ВЫБЕРИТЕ ЛЕВУЮ ИЛИ ПРАВУЮ РАКУШКУ", "WÄHLE DIE LINKE ODER DIE RECHTE MUSCHEL"),
    ("LEFT", "ЛЕВАЯ", "LINKS"),
    ("RIGHT", "ПРАВАЯ", "RECHTS"),
    ("LEFT CLAM", "ЛЕВАЯ", "LINKE MUSCHEL"),
    ("touch it or\npress 1 LINE", "коснитесь или\nнажмите 1 ЛИНИЯ", "antippen oder\n1 LINIE drücken"),
    ("RIGHT CLAM", "ПРАВАЯ", "RECHTE MUSCHEL"),
    ("touch it or\npress 9 LINES", "коснитесь или\nнажмите 9 ЛИНИЙ", "antippen oder\n9 LINIEN drücken"),
]


def tables():
    ru, de = {}, {}
    for t in SAME:
        ru[t] = de[t] = t
    for en, r, d in ROWS:
        assert en not in ru or ru[en] == r, en
        ru[en], de[en] = r, d
    return ru, de


def main():
    ru, de = tables()
    os.makedirs(OUT, exist_ok=True)
    for lang, texts in (("ru", ru), ("de", de)):
        path = os.path.join(OUT, f"{lang}.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"language": lang, "texts": dict(sorted(texts.items()))}, f, ensure_ascii=False, indent=1)
            f.write("\n")
        print("wrote", path)


if __name__ == "__main__":
    main()
