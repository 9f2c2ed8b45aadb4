"""Hanyu Pinyin and its standard Zhuyin spelling: the row rules that regular reading rows follow."""

import unicodedata

# Marked vowel -> (plain vowel, tone). Tone 5 is the neutral tone (no mark).
TONE_MARKS = {
    'ā': ('a', 1), 'á': ('a', 2), 'ǎ': ('a', 3), 'à': ('a', 4),
    'ē': ('e', 1), 'é': ('e', 2), 'ě': ('e', 3), 'è': ('e', 4),
    'ī': ('i', 1), 'í': ('i', 2), 'ǐ': ('i', 3), 'ì': ('i', 4),
    'ō': ('o', 1), 'ó': ('o', 2), 'ǒ': ('o', 3), 'ò': ('o', 4),
    'ū': ('u', 1), 'ú': ('u', 2), 'ǔ': ('u', 3), 'ù': ('u', 4),
    'ǘ': ('ü', 2), 'ǚ': ('ü', 3), 'ǜ': ('ü', 4),
    'ň': ('n', 3),
}
MARKED = {(plain, tone): marked for marked, (plain, tone) in TONE_MARKS.items()}
PLAIN_LETTERS = set('abcdefghijklmnopqrstuwxyz') | {'ü'}
ZHUYIN_TONE = {1: '', 2: 'ˊ', 3: 'ˇ', 4: 'ˋ', 5: ''}
NEUTRAL_PREFIX = '·'

INITIALS = {
    'b': 'ㄅ', 'p': 'ㄆ', 'm': 'ㄇ', 'f': 'ㄈ', 'd': 'ㄉ', 't': 'ㄊ', 'n': 'ㄋ', 'l': 'ㄌ', 'g': 'ㄍ', 'k': 'ㄎ',
    'h': 'ㄏ', 'j': 'ㄐ', 'q': 'ㄑ', 'x': 'ㄒ', 'zh': 'ㄓ', 'ch': 'ㄔ', 'sh': 'ㄕ', 'r': 'ㄖ', 'z': 'ㄗ', 'c': 'ㄘ',
    's': 'ㄙ',
}
FINALS = {
    'a': 'ㄚ', 'o': 'ㄛ', 'e': 'ㄜ', 'ai': 'ㄞ', 'ei': 'ㄟ', 'ao': 'ㄠ', 'ou': 'ㄡ', 'an': 'ㄢ', 'en': 'ㄣ',
    'ang': 'ㄤ', 'eng': 'ㄥ', 'ong': 'ㄨㄥ',
    'i': 'ㄧ', 'ia': 'ㄧㄚ', 'ie': 'ㄧㄝ', 'iao': 'ㄧㄠ', 'iu': 'ㄧㄡ', 'ian': 'ㄧㄢ', 'in': 'ㄧㄣ', 'iang': 'ㄧㄤ',
    'ing': 'ㄧㄥ', 'iong': 'ㄩㄥ',
    'u': 'ㄨ', 'ua': 'ㄨㄚ', 'uo': 'ㄨㄛ', 'uai': 'ㄨㄞ', 'ui': 'ㄨㄟ', 'uan': 'ㄨㄢ', 'un': 'ㄨㄣ', 'uang': 'ㄨㄤ',
    'ü': 'ㄩ', 'üe': 'ㄩㄝ', 'üan': 'ㄩㄢ', 'ün': 'ㄩㄣ',
}
WITHOUT_INITIAL = {
    'yi': 'ㄧ', 'ya': 'ㄧㄚ', 'yo': 'ㄧㄛ', 'ye': 'ㄧㄝ', 'yao': 'ㄧㄠ', 'you': 'ㄧㄡ', 'yan': 'ㄧㄢ', 'yin': 'ㄧㄣ',
    'yang': 'ㄧㄤ', 'ying': 'ㄧㄥ', 'yong': 'ㄩㄥ',
    'yu': 'ㄩ', 'yue': 'ㄩㄝ', 'yuan': 'ㄩㄢ', 'yun': 'ㄩㄣ',
    'wu': 'ㄨ', 'wa': 'ㄨㄚ', 'wo': 'ㄨㄛ', 'wai': 'ㄨㄞ', 'wei': 'ㄨㄟ', 'wan': 'ㄨㄢ', 'wen': 'ㄨㄣ', 'wang': 'ㄨㄤ',
    'weng': 'ㄨㄥ',
    'a': 'ㄚ', 'o': 'ㄛ', 'e': 'ㄜ', 'ai': 'ㄞ', 'ei': 'ㄟ', 'ao': 'ㄠ', 'ou': 'ㄡ', 'an': 'ㄢ', 'en': 'ㄣ',
    'ang': 'ㄤ', 'eng': 'ㄥ', 'er': 'ㄦ',
    'm': 'ㄇ', 'n': 'ㄋ',
}
RETROFLEX_AND_SIBILANT = {'zh', 'ch', 'sh', 'r', 'z', 'c', 's'}
PALATAL = {'j', 'q', 'x'}


def zhuyin_letters(syllable):
    """The Zhuyin letters of a toneless syllable, or None when it is not a syllable of the spelling tables."""
    if syllable in WITHOUT_INITIAL:
        return WITHOUT_INITIAL[syllable]
    for length in (2, 1):
        initial, final = syllable[:length], syllable[length:]
        if initial not in INITIALS or not final:
            continue
        if initial in RETROFLEX_AND_SIBILANT and final == 'i':
            return INITIALS[initial]
        if initial in PALATAL:
            # After j, q and x a written u stands for ü; only i- and ü-finals follow them.
            if final.startswith('u'):
                final = 'ü' + final[1:]
            if not final.startswith(('i', 'ü')):
                return None
        elif final.startswith('ü') and initial not in ('l', 'n'):
            return None
        if final in FINALS:
            return INITIALS[initial] + FINALS[final]
    return None


def split_tone(pinyin):
    """(toneless syllable, tone) of a reading with at most one tone mark; None when it has more."""
    plain, tone = [], 5
    for ch in pinyin:
        if ch in TONE_MARKS:
            if tone != 5:
                return None
            base, tone = TONE_MARKS[ch]
            plain.append(base)
        else:
            plain.append(ch)
    return ''.join(plain), tone


def mark_position(syllable):
    """Index of the letter that carries the tone mark: a, else e, else the o of ou, else the last vowel."""
    for vowel in ('a', 'e'):
        if vowel in syllable:
            return syllable.index(vowel)
    if 'ou' in syllable:
        return syllable.index('ou')
    vowels = [i for i, ch in enumerate(syllable) if ch in 'aeiouü']
    if vowels:
        return vowels[-1]
    return len(syllable) - 1  # syllabic m, n


def with_tone(syllable, tone):
    """The syllable with its tone mark where the mark belongs; None when that letter cannot take the mark."""
    if tone == 5:
        return syllable
    i = mark_position(syllable)
    marked = MARKED.get((syllable[i], tone))
    return None if marked is None else syllable[:i] + marked + syllable[i + 1:]


def check_reading(pinyin):
    """Why a reading cannot be the pinyinLower of a regular row, or None when it can."""
    if unicodedata.normalize('NFC', pinyin) != pinyin:
        return 'not NFC'
    if any(ch not in PLAIN_LETTERS and ch not in TONE_MARKS for ch in pinyin) or 'v' in pinyin:
        return 'letter outside the table'
    split = split_tone(pinyin)
    if split is None:
        return 'more than one tone mark'
    syllable, tone = split
    if tone == 5:
        return 'no tone mark'
    if zhuyin_letters(syllable) is None:
        return 'not a syllable of the spelling tables'
    if with_tone(syllable, tone) != pinyin:
        return 'tone mark on the wrong letter'
    return None


def capitalized(pinyin):
    return pinyin[0].upper() + pinyin[1:]


def upper(pinyin):
    return ''.join(ch.upper() for ch in pinyin)


def standard_zhuyin(pinyin):
    syllable, tone = split_tone(pinyin)
    letters = zhuyin_letters(syllable)
    return NEUTRAL_PREFIX + letters if tone == 5 else letters + ZHUYIN_TONE[tone]


def pinyin_key(pinyin, strokes):
    syllable, tone = split_tone(pinyin)
    return f"{upper(syllable).replace('Ü', 'V')}{tone},{strokes:02d};"


def regular_row(pinyin, strokes):
    """The six texts of a row that follows every row rule."""
    return (pinyin, capitalized(pinyin), upper(pinyin), standard_zhuyin(pinyin), str(strokes),
            pinyin_key(pinyin, strokes))


def from_tone_digit(reading):
    """A reading written with a tone digit ("zhong1", "lv4") in tone-mark form, or None."""
    reading = reading.replace('u:', 'ü').replace('v', 'ü')
    if len(reading) < 2 or reading[-1] not in ('1', '2', '3', '4', '5'):
        return None
    return with_tone(reading[:-1], int(reading[-1]))
