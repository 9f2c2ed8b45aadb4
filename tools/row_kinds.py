"""The kinds of a row: how its six texts depart from the row rules. A given row with kinds must bear exactly the kinds
its texts make, and follow every rule that no kind lifts, so that a mistyped text is refused where it is written."""

import pinyin

NO_READING = 'none'
NO_READING_ZHUYIN = '.ㄋㄨㄥ'
ZHUYIN_TONES = {'ˊ': 2, 'ˇ': 3, 'ˋ': 4}


def _is_zhuyin_letter(ch):
    return '\u3105' <= ch <= '\u312f'


def _one_syllable_spellings():
    """The letters of every one-syllable zhuyin: an initial alone or with one final, a syllable without an initial,
    and ng, hm and hng."""
    spellings = {'ㄫ', 'ㄏㄇ', 'ㄏㄫ'} | set(pinyin.WITHOUT_INITIAL.values()) | set(pinyin.INITIALS.values())
    return spellings | {i + f for i in pinyin.INITIALS.values() for f in pinyin.FINALS.values()}


ONE_SYLLABLE = _one_syllable_spellings()


def _letters(zhuyin):
    """The zhuyin without a leading "·" and a final tone mark."""
    zhuyin = zhuyin.removeprefix(pinyin.NEUTRAL_PREFIX)
    return zhuyin[:-1] if zhuyin[-1:] in ZHUYIN_TONES else zhuyin


def _tone(zhuyin):
    if zhuyin.startswith(pinyin.NEUTRAL_PREFIX):
        return 5
    return ZHUYIN_TONES.get(zhuyin[-1:], 1)


def _two_syllables(zhuyin):
    dots, marks = zhuyin.count(pinyin.NEUTRAL_PREFIX), sum(zhuyin.count(m) for m in ZHUYIN_TONES)
    if dots > 1 or (dots == 1 and not zhuyin.startswith(pinyin.NEUTRAL_PREFIX)):
        return True
    if marks > 1 or (marks == 1 and zhuyin[-1] not in ZHUYIN_TONES):
        return True
    return _letters(zhuyin) not in ONE_SYLLABLE


def zhuyin_kind(zhuyin, lower, tone):
    """The zhuyin kind of a row with a reading, or None where its zhuyin is the standard spelling of lower."""
    standard = pinyin.standard_zhuyin(lower)
    if zhuyin == standard:
        return None
    if any(not _is_zhuyin_letter(ch) and ch not in ZHUYIN_TONES and ch != pinyin.NEUTRAL_PREFIX for ch in zhuyin):
        return 'zhuyin: other text'
    if _two_syllables(zhuyin):
        return 'zhuyin: two syllables'
    if _letters(zhuyin) == _letters(standard):
        if zhuyin.startswith(pinyin.NEUTRAL_PREFIX) and tone != 5:
            return 'zhuyin: neutral mark'
        if _tone(zhuyin) != tone:
            return 'zhuyin: other tone'
    return 'zhuyin: other syllable'


def _mark_index(lower):
    return next(i for i, ch in enumerate(lower) if ch in pinyin.TONE_MARKS)


def kinds_of(lower, zhuyin, strokes, key):
    """The kinds that the texts make, joined by "; " in the order key exception, mark position, the zhuyin kind,
    neutral tone; lower must be "none" or one syllable of the spelling tables with at most one tone mark."""
    if lower == NO_READING:
        return 'no reading'
    syllable, tone = pinyin.split_tone(lower)
    kinds = []
    if key != pinyin.pinyin_key(lower, strokes):
        kinds.append('key exception')
    if tone != 5 and _mark_index(lower) != pinyin.mark_position(syllable):
        kinds.append('mark position')
    kinds.append(zhuyin_kind(zhuyin, lower, tone))
    if tone == 5:
        kinds.append('neutral tone')
    return '; '.join(kind for kind in kinds if kind)


def _syllable_problem(lower):
    if lower == NO_READING:
        return None
    split = pinyin.split_tone(lower)
    if split is None:
        return f'pinyinLower "{lower}" has more than one tone mark'
    if pinyin.zhuyin_letters(split[0]) is None:
        return f'pinyinLower "{lower}" is not one syllable of the spelling tables'
    return None


def telling_row_problem(texts, kinds):
    """Why the six texts of a given row cannot bear kinds, or None. The capitalised and upper-case pinyin always
    follow the lower case, and the key always ends in the stroke count; every other rule holds unless kinds lift it."""
    lower, capitalized, upper, zhuyin, strokes, key = texts
    problem = _syllable_problem(lower)
    if problem:
        return problem
    if capitalized != pinyin.capitalized(lower):
        return f'pinyinCapitalized "{capitalized}" is not "{pinyin.capitalized(lower)}", pinyinLower capitalised'
    if upper != pinyin.upper(lower):
        return f'pinyinUpper "{upper}" is not "{pinyin.upper(lower)}", pinyinLower in upper case'
    standard_key = pinyin.pinyin_key(lower, int(strokes))
    if key != standard_key and 'key exception' not in kinds.split('; '):
        return f'pinyinKey "{key}" is not "{standard_key}", which pinyinLower and strokeCount give'
    if not key.endswith(f',{int(strokes):02d};'):
        return f'pinyinKey "{key}" does not end in the stroke count {strokes} as ",{int(strokes):02d};"'
    if lower == NO_READING and zhuyin != NO_READING_ZHUYIN:
        return f'zhuyin "{zhuyin}" of a row without reading is not "{NO_READING_ZHUYIN}"'
    made = kinds_of(lower, zhuyin, int(strokes), key)
    if made != kinds:
        return f'the texts make the kinds "{made}", not "{kinds}"' if made else \
            f'the texts follow every row rule, so the row has no kind, not "{kinds}"'
    return None
