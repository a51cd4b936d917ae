# -*- coding: utf-8 -*-
"""Mechanical checks of the Russian in our text sources, shared by the generators of the
interpretation texts (make_interpretation_texts.py), of the calendar texts
(make_calendar_texts.py) and of the texts of the solar terms (make_chinese_texts.py). Each finds
one kind of slip that a reader can spot by its words alone.
Words are runs of letters, digits and hyphens; matching ignores case; «ё» and «е» are told apart
as written.

1. The case after «проявляться». The verb governs «в чём» («проявляется в упорстве»), never the
   instrumental («проявляется упорством»).
   A form of the verb is any word that starts with «прояв» and ends in «ся» or «сь»
   (проявляется, проявляются, проявлялся, проявлялась, проявлялось, проявлялись, проявляться,
   проявляясь, проявится, проявятся, проявиться, проявился, проявившись, проявляющийся…).
   Let W1 and W2 be the two words that follow it with nothing but blanks between (a comma,
   dash or any other sign ends the look-ahead), each taken without a particle «-то», «-либо»
   or «-нибудь».
   A noun ending of the instrumental is one of -ой -ей -ёй -ою -ею -ёю -ью -ом -ем -ём -ами -ями;
   an adjective ending of it is one of -ым -им -ыми -ими or a noun ending above.
   The check refuses when
   a) W1 ends in a noun ending of the instrumental («проявляется борьбой», «проявляется
      страстной убеждённостью», «проявляется чем-то»), or
   b) W1 ends in an adjective ending of the instrumental and W2 in a noun ending of it
      («проявляется внезапными озарениями»),
   except where W1 (in a, b) or W2 (in b) is one of these:
   - adverbs and adverbial nouns: порой, порою, временами, местами, зимой, весной, весною,
     летом, осенью, ночью, днём, утром, вечером, потом, затем, совсем, насовсем, притом,
     причём, целиком, тайком, бегом, верхом, пешком, мельком, разом, даром, кругом, домой,
     сами, and «образом», «чередом» after any word («проявляется иным образом», «своим
     чередом»);
   - comparatives in -ей: сильней, быстрей, скорей, поскорей, ясней, полней, верней, острей,
     нежней, тесней, смелей, светлей, теплей, больней;
   - nouns whose nominative ends like an instrumental, standing as the subject after the verb
     («в споре проявляется настрой»): настрой, строй, покой, застой, герой, бой, подъём,
     приём, объём, перелом, излом, симптом, синдром, дом;
   - «тем» and «чем» with no particle, which open a comparison («проявляется тем ярче, чем…»);
     «тем, что» is refused all the same: «проявляется в том, что…» is the form;
   and except a) when W1 ends in -ой and W2 ends in a consonant, «й» or «ь», has no noun ending
   of the instrumental (or is one of the words above) and is no preposition (с, со, к, ко, в,
   во, от, из, без, над, под, перед, через, за, до, об, при, для, про, сквозь, меж, как): W1
   is then a masculine adjective with its subject noun («проявляется другой человек»), while
   «проявляется борьбой с властью» is still refused.

2. The dash of the omitted verb. «Опасность», «Риск», «Сила» or «Слабость», in the nominative,
   opening a clause (alone or after one word: an adjective in -ая, -яя, -ый, -ий, -ой, or его,
   её, ее, их, мой, моя, твой, твоя, свой, своя, наш, наша, ваш, ваша, этот, эта, тот, та,
   весь, вся, один, одна) and followed at once by «в» or «во», is refused when the rest of its
   clause holds no word shaped like a finite verb: «Опасность в избытке», «Главная сила в том,
   что…» want «Опасность — в избытке», «Главная сила — в том, что…»; «Риск в такие годы
   возрастает» passes. A clause opens at the start of a section, after . ! ? … ; : ( « and
   after a comma or a dash, optionally with а, но, и, да, зато, однако or ведь. The rest of
   the clause runs to the next , ; : . ! ? … — – ) « or ». A word is shaped like a finite
   verb when it ends in -ет -ёт -ит -ут -ют -ат -ят, in one of those with -ся, or in a past
   ending: a vowel other than «о» followed by -л, -ла, -ло, -ли, -лся, -лась, -лось, -лись
   («служит», «было» count; «пришла», with a consonant before «л», and «роли» do not). A short
   adjective as the predicate («Сила в нём велика») is not told from the fault: put the dash
   there too or reorder the clause.

3. The preposition of «в следующий раз». A clause (as in 2) opening with «Следующий раз» is
   refused («Следующий раз Уран войдёт в Рак…» wants «В следующий раз…»), except when the next
   word is будет, станет, окажется, был or стал, whose subject it is («Следующий раз будет
   легче»).

Each problem is told as «where @key: what», with the words found. Each generator reads its own
sources and refuses what these checks find (make_interpretation_texts.py --check FILE... checks
interpretation sources while they are written)."""

import re

FLAGS = re.IGNORECASE
WORD = r"[\w-]+"

REFLEXIVE_VERB = re.compile(r"(?<![\w-])прояв\w*(?:ся|сь)(?![\w-])", FLAGS)
FOLLOWING = re.compile(r"[ \t\n]+(" + WORD + r")(?:[ \t\n]+(" + WORD + r"))?")
PARTICLE = re.compile(r"-(?:то|либо|нибудь)$", FLAGS)
NOUN_INSTRUMENTAL = re.compile(r"(?:ой|ей|ёй|ою|ею|ёю|ью|ом|ем|ём|ами|ями)$", FLAGS)
ADJECTIVE_INSTRUMENTAL = re.compile(r"(?:ым|им|ыми|ими|ой|ей|ёй|ою|ею|ёю|ью|ом|ем|ём|ами|ями)$", FLAGS)
NOT_INSTRUMENTAL = set("""
порой порою временами местами зимой весной весною летом осенью ночью днём утром вечером потом
затем совсем насовсем притом причём целиком тайком бегом верхом пешком мельком разом даром кругом
домой сами образом чередом
сильней быстрей скорей поскорей ясней полней верней острей нежней тесней смелей светлей теплей больней
настрой строй покой застой герой бой подъём приём объём перелом излом симптом синдром дом
""".split())
COMPARISON = {"тем", "чем"}
THAT = re.compile(r"\s*,\s*что(?![\w-])", FLAGS)
PREPOSITIONS = set("с со к ко в во от из без над под перед через за до об при для про сквозь меж как".split())
MASCULINE_NOUN_END = re.compile(r"[бвгджзйклмнпрстфхцчшщь]$", FLAGS)

MODIFIER = (r"(?:\w+(?:ая|яя|ый|ий|ой)|его|её|ее|их|мой|моя|твой|твоя|свой|своя|наш|наша|ваш|ваша"
            r"|этот|эта|тот|та|весь|вся|один|одна)")
DASHLESS = re.compile(
    r"(?:^|(?<=[.!?…;:(«,—–])|(?<=[.!?…;:(«,—–]\s))"
    r"\s*(?:(?:а|но|и|да|зато|однако|ведь)\s+)?"
    r"((?:" + MODIFIER + r"\s+)?(?:опасность|риск|сила|слабость)\s+во?)(?![\w-])([^,;:.!?…—–)«»]*)", FLAGS)
FINITE_VERB = re.compile(
    r"(?<![\w-])\w+(?:(?:ет|ёт|ит|ут|ют|ат|ят)(?:ся)?|[аяеёиыуюэ]л(?:а|о|и|ся|ась|ось|ись)?)(?![\w-])", FLAGS)
NEXT_TIME = re.compile(
    r"(?:^|(?<=[.!?…;:(«,—–])|(?<=[.!?…;:(«,—–]\s))"
    r"\s*(?:(?:а|но|и|да|зато|однако|ведь)\s+)?(следующий\s+раз)(?![\w-])(?:\s+(" + WORD + "))?", FLAGS)
NEXT_TIME_SUBJECT = {"будет", "станет", "окажется", "был", "стал"}


def _bare(word):
    return PARTICLE.sub("", word).lower()


def instrumental_after_verb(text):
    """The words «проявляться» + instrumental that the text holds, each as found."""
    found = []
    for verb in REFLEXIVE_VERB.finditer(text):
        after = FOLLOWING.match(text, verb.end())
        if not after:
            continue
        w1_raw, w2_raw = after.group(1), after.group(2)
        w1, w2 = _bare(w1_raw), _bare(w2_raw) if w2_raw else None
        plain1 = w1_raw.lower()
        if plain1 in COMPARISON:
            if plain1 == "тем" and THAT.match(text, after.end(1)):
                found.append(f"{verb.group(0)} {w1_raw}, что")
            continue
        if w1 in NOT_INSTRUMENTAL:
            continue
        if NOUN_INSTRUMENTAL.search(w1):
            if (w1.endswith("ой") and w2 is not None and MASCULINE_NOUN_END.search(w2)
                    and w2 not in PREPOSITIONS and (w2 in NOT_INSTRUMENTAL or not NOUN_INSTRUMENTAL.search(w2))):
                continue
            found.append(f"{verb.group(0)} {w1_raw}" + (f" {w2_raw}" if w2_raw else ""))
        elif (ADJECTIVE_INSTRUMENTAL.search(w1) and w2 is not None and w2 not in NOT_INSTRUMENTAL
              and NOUN_INSTRUMENTAL.search(w2)):
            found.append(f"{verb.group(0)} {w1_raw} {w2_raw}")
    return found


def dashless_predicates(text):
    """«Опасность в …» and its kin with no dash and no verb of their own, each as found."""
    found = []
    for m in DASHLESS.finditer(text):
        if not FINITE_VERB.search(m.group(2)):
            found.append((m.group(1) + m.group(2)).strip())
    return found


def next_time_without_preposition(text):
    return [m.group(1) + (" " + m.group(2) if m.group(2) else "")
            for m in NEXT_TIME.finditer(text)
            if not (m.group(2) and m.group(2).lower() in NEXT_TIME_SUBJECT)]


CHECKS = [
    (instrumental_after_verb, "«проявляться» with the instrumental, not «в чём»"),
    (dashless_predicates, "no dash in place of the omitted verb"),
    (next_time_without_preposition, "«Следующий раз» without «в»"),
]


def problems(where, key, text):
    """Every slip of the three kinds in one section, as «where @key: what: «words»»."""
    out = []
    for find, what in CHECKS:
        for words in find(text):
            out.append(f"{where} @{key}: {what}: «{words}»")
    return out

