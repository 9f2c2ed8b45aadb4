"""Reads tools/given_rows.tsv and tools/slice_facts.tsv, checking every line: a bad line is named with its file and
line number instead of being read as something else or dropped."""

import re
from collections import namedtuple

import pinyin
import row_kinds
from text_files import file_lines

FIRST, LAST = 0x4E00, 0x9FA5
UNFIXED = '-'
FIELDS = ('pinyinLower', 'pinyinCapitalized', 'pinyinUpper', 'zhuyin', 'strokeCount', 'pinyinKey')

GivenRow = namedtuple('GivenRow', 'line texts kinds')
Fact = namedtuple('Fact', 'line first last fact value')

LOWER = pinyin.PLAIN_LETTERS | set(pinyin.TONE_MARKS)
UPPER = {ch.upper() for ch in LOWER}
ZHUYIN = set('ㄅㄆㄇㄈㄉㄊㄋㄌㄍㄎㄏㄐㄑㄒㄓㄔㄕㄖㄗㄘㄙㄚㄛㄜㄝㄞㄟㄠㄡㄢㄣㄤㄥㄦㄧㄨㄩㄫ') | {'ˊ', 'ˇ', 'ˋ', pinyin.NEUTRAL_PREFIX}
OTHER_TEXT = 'zhuyin: other text'
# Place of each kind in a kinds cell; the zhuyin kinds share one place, so a row has at most one of them.
KIND_PLACE = {
    'key exception': 0, 'mark position': 1,
    'zhuyin: other syllable': 2, 'zhuyin: other tone': 2, 'zhuyin: neutral mark': 2, 'zhuyin: two syllables': 2,
    OTHER_TEXT: 2,
    'neutral tone': 3, 'no reading': 4,
}
CODE_POINT = re.compile(r'U\+([0-9A-F]{4})')
RANGE = re.compile(r'U\+([0-9A-F]{4})-U\+([0-9A-F]{4})')
STROKES = re.compile(r'[1-9][0-9]?')
STROKE_RANGE = re.compile(r'([1-9][0-9]?)-([1-9][0-9]?)((?: without(?: [1-9][0-9]?)+)?)')
KEY = re.compile(r'[A-Z]+[1-5],(?:0[1-9]|[1-9][0-9]);')
FACTS = ('strokes', 'u-rows', 'u-rows-only')


class InputErrors(list):
    """Lines of the form "tools/given_rows.tsv:812: message", gathered before anything is written."""

    def add(self, name, line, message):
        self.append(f'{name}:{line}: {message}')


def _lines(path, name, errors):
    """(line number, tab-separated cells) of every line that is neither blank nor a comment."""
    for number, line in file_lines(path, name, errors):
        if line and not line.startswith('#'):
            yield number, line.split('\t')


def _code_point(cell):
    """The code point of a "U+4E2D" cell inside the table's range, or the reason it is not one."""
    m = CODE_POINT.fullmatch(cell)
    if not m:
        return None, f'code point "{cell}" is not of the form U+XXXX (four upper-case hex digits)'
    cp = int(m.group(1), 16)
    if not FIRST <= cp <= LAST:
        return None, f'{cell} lies outside U+{FIRST:04X}-U+{LAST:04X}'
    return cp, None


def _foreign(text, allowed):
    return next((ch for ch in text if ch not in allowed), None)


def _zhuyin_problem(text, kinds):
    if text == row_kinds.NO_READING_ZHUYIN:
        return None
    allowed, what = ZHUYIN, 'a zhuyin letter, tone mark or "·"'
    if OTHER_TEXT in kinds.split('; '):
        allowed = ZHUYIN | LOWER | UPPER | {chr(cp) for cp in range(FIRST, LAST + 1)}
        what = 'a zhuyin letter, tone mark, "·", pinyin letter or ideograph of the table'
    ch = _foreign(text, allowed)
    return None if ch is None else f'zhuyin "{text}" holds "{ch}", which is not {what}'


def _text_problem(field, text, kinds):
    """Why a fixed text cannot stand in its field, or None."""
    if text == '':
        return f'{field} is empty'
    if any(ch.isspace() for ch in text):
        return f'{field} "{text}" holds white space'
    if field == 'pinyinLower':
        ch = _foreign(text, LOWER)
        return None if ch is None else f'pinyinLower "{text}" holds "{ch}", not a lower-case pinyin letter'
    if field == 'pinyinCapitalized':
        ch = _foreign(text[0], UPPER) or _foreign(text[1:], LOWER)
        return None if ch is None else (f'pinyinCapitalized "{text}" holds "{ch}"; a capital pinyin letter, then '
                                        'lower-case ones, expected')
    if field == 'pinyinUpper':
        ch = _foreign(text, UPPER)
        return None if ch is None else f'pinyinUpper "{text}" holds "{ch}", not a capital pinyin letter'
    if field == 'zhuyin':
        return _zhuyin_problem(text, kinds)
    if field == 'strokeCount':
        return None if STROKES.fullmatch(text) else f'strokeCount "{text}" is not a number 1..99 without leading zero'
    return None if KEY.fullmatch(text) else f'pinyinKey "{text}" is not a key such as ZHONG1,04;'


def _kinds_problem(kinds):
    if kinds == UNFIXED:
        return None
    if any(ch.isspace() and ch != ' ' for ch in kinds) or kinds != kinds.strip():
        return f'kinds "{kinds}" holds white space'
    parts = kinds.split('; ')
    unknown = [p for p in parts if p not in KIND_PLACE]
    if unknown:
        return f'kinds "{kinds}": unknown kind "{unknown[0]}"'
    places = [KIND_PLACE[p] for p in parts]
    if places != sorted(set(places)):
        return (f'kinds "{kinds}": each kind once, at most one zhuyin kind, in the order key exception, mark position, '
                'zhuyin, neutral tone')
    return None


def _given_row_problem(cells):
    """Why the cells after the code point cannot be a given row, or None."""
    texts, kinds = cells[1:7], cells[7]
    problem = _kinds_problem(kinds)
    for field, text in zip(FIELDS, texts):
        if problem is None and text != UNFIXED:
            problem = _text_problem(field, text, kinds)
    if problem is None and kinds != UNFIXED and UNFIXED in texts:
        problem = f'a row with a kind fixes all six texts; {FIELDS[texts.index(UNFIXED)]} is "-"'
    if problem is None and kinds != UNFIXED:
        problem = row_kinds.telling_row_problem(texts, kinds)
    if problem is None and kinds == UNFIXED and texts[0] != UNFIXED:
        reason = pinyin.check_reading(texts[0])
        if reason:
            problem = f'pinyinLower "{texts[0]}" of a row without kind: {reason}'
    return problem


def read_given_rows(path, name, errors):
    """{code point: GivenRow}; every bad line adds one error to errors."""
    given = {}
    for number, cells in _lines(path, name, errors):
        if len(cells) != 8:
            errors.add(name, number, f'8 fields expected, found {len(cells)}')
            continue
        cp, problem = _code_point(cells[0])
        if problem is None and cp in given:
            problem = f'{cells[0]} appears twice, first at line {given[cp].line}'
        problem = problem or _given_row_problem(cells)
        if problem:
            errors.add(name, number, problem)
        else:
            given[cp] = GivenRow(number, cells[1:7], cells[7])
    return given


def _range(cell):
    m = RANGE.fullmatch(cell)
    if not m:
        return None, f'range "{cell}" is not of the form U+XXXX-U+YYYY'
    first, last = int(m.group(1), 16), int(m.group(2), 16)
    if first > last:
        return None, f'range {cell} runs backwards'
    if first < FIRST or last > LAST:
        return None, f'range {cell} reaches outside U+{FIRST:04X}-U+{LAST:04X}'
    return (first, last), None


def _strokes_value(cell):
    """(low, high, excluded counts) of "3-28" or "2-30 without 27 29", or the reason it is not one."""
    m = STROKE_RANGE.fullmatch(cell)
    if not m:
        return None, f'strokes "{cell}" is not of the form LOW-HIGH or LOW-HIGH without N ...'
    low, high = int(m.group(1)), int(m.group(2))
    excluded = [int(v) for v in m.group(3).split()[1:]]
    if low > high:
        return None, f'strokes {cell}: {low} is above {high}'
    outside = [v for v in excluded if not low < v < high]
    if outside:
        return None, f'strokes {cell}: {outside[0]} lies not between {low} and {high}'
    if len(set(excluded)) != len(excluded):
        return None, f'strokes {cell}: a count is left out twice'
    return (low, high, set(excluded)), None


def _u_rows_value(cell):
    """The set of code points of "U+5415 U+5442", or of "-" (none), or the reason it is not one."""
    if cell == UNFIXED:
        return set(), None
    cps = []
    for item in cell.split(' '):
        cp, problem = _code_point(item)
        if problem:
            return None, f'ü rows "{cell}": {problem}; code points separated by single spaces, or "-", expected'
        if cp in cps:
            return None, f'ü rows "{cell}": {item} appears twice'
        cps.append(cp)
    return set(cps), None


def _overlap(fact, taken):
    """The line of an earlier fact of the same sort whose range meets this one, or None."""
    group = fact.fact == 'strokes'
    for other in taken:
        if (other.fact == 'strokes') == group and other.first <= fact.last and fact.first <= other.last:
            return other.line
    return None


def read_slice_facts(path, name, errors):
    """[Fact]; every bad line adds one error to errors."""
    facts, problems = [], {}
    for number, cells in _lines(path, name, errors):
        if len(cells) != 3:
            problems[number] = f'3 fields expected, found {len(cells)}'
            continue
        bounds, problem = _range(cells[0])
        fact, value = cells[1], None
        if problem is None and fact not in FACTS:
            problem = f'unknown fact "{fact}"; known: {", ".join(FACTS)}'
        if problem is None:
            value, problem = (_strokes_value if fact == 'strokes' else _u_rows_value)(cells[2])
        if problem is None:
            entry = Fact(number, bounds[0], bounds[1], fact, value)
            earlier = _overlap(entry, facts)
            if earlier:
                problem = f'range {cells[0]} meets the range of line {earlier}, which gives the same sort of fact'
        if problem:
            problems[number] = problem
        else:
            facts.append(entry)
    problems.update(_u_rows_not_held(facts))
    for number in sorted(problems):
        errors.add(name, number, problems[number])
    return facts


def _u_rows_not_held(facts):
    """{line: problem} for the lines that name a ü row which no range naming it holds. A ü row may be named on the
    lines of neighbouring ranges too, but a code point that no such range holds is a typo."""
    naming = {}
    for fact in facts:
        if fact.fact != 'strokes':
            for cp in fact.value:
                naming.setdefault(cp, []).append(fact)
    stray = {}
    for cp, lines in sorted(naming.items()):
        if not any(f.first <= cp <= f.last for f in lines):
            for f in lines:
                stray.setdefault(f.line, []).append(f'U+{cp:04X}')
    return {line: f'ü rows {" ".join(cps)} lie in no range that names them' for line, cps in stray.items()}
