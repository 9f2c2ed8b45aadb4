"""Chooses the six texts of every row: the given rows' fixed texts win, the sources fill in the rest within the facts
of each range."""

from collections import Counter

import pinyin
import sources
from inputs import FIRST, LAST, UNFIXED


# What the origins count: (ROWS, source of the reading) and (STROKES, source of the stroke count) per row.
ROWS, STROKES = 'rows', 'stroke counts'


class Sources:
    """The sources' readings and stroke counts by code point, each list in the order of its source."""

    def __init__(self, zdic=None, unihan=None, terra=None, go=None, stroke_dict=None, total_strokes=None,
                 zdic_digest=None):
        self.zdic_digest = zdic_digest  # the SHA-256 of the zdic.txt read
        self.readings = (('zdic', zdic or {}), ('unihan', unihan or {}), ('terra', terra or {}), ('go', go or {}))
        # The stroke-order dictionary's entries in file order, of which the last is the mainland form: tried first.
        last_first = {cp: values[::-1] for cp, values in (stroke_dict or {}).items()}
        self.strokes = (('stroke.dict.yaml', last_first), ('kTotalStrokes', total_strokes or {}))

    @classmethod
    def read(cls, zdic_path, errors):
        """The installed sources; a bad entry, or a file that cannot be read, adds an error to errors."""
        zdic, zdic_digest = sources.read_zdic(zdic_path, errors)
        unihan, total_strokes = sources.read_unihan(errors)
        return cls(zdic, unihan, sources.read_terra_pinyin(errors), sources.read_go_pinyin(errors),
                   sources.read_stroke_dict(errors), total_strokes, zdic_digest)

    def candidates(self, cp):
        """(source name, reading) in order of preference."""
        for name, table in self.readings:
            for reading in table.get(cp, []):
                yield name, reading

    def stroke_candidates(self, cp):
        """(source name, stroke count) in order of preference."""
        for name, table in self.strokes:
            for value in table.get(cp, []):
                yield name, value


def facts_for(cp, all_facts):
    """{'strokes': (low, high, excluded), 'u-rows': set, 'u-only': bool} for one code point."""
    facts = {}
    for fact in all_facts:
        if fact.first <= cp <= fact.last:
            if fact.fact == 'strokes':
                facts['strokes'] = fact.value
            else:
                facts['u-rows'] = fact.value
                facts['u-only'] = fact.fact == 'u-rows-only'
    return facts


def fixed_constraints(fields):
    """What the fixed fields of a regular row say about its pinyinLower and strokes: a test on a candidate row."""
    def agrees(row):
        return all(f == UNFIXED or f == r for f, r in zip(fields, row))
    return agrees


class NoChoice(Exception):
    """No text in the sources fits a row."""


def choose_strokes(cp, fields, srcs, facts, notes, origin):
    if fields[4] != UNFIXED or fields[5] != UNFIXED:
        origin[STROKES, 'given'] += 1
        return int(fields[4]) if fields[4] != UNFIXED else int(fields[5].split(',')[1].rstrip(';'))
    candidates = list(srcs.stroke_candidates(cp))
    if not candidates:
        raise NoChoice('no stroke count in the sources')
    low, high, excluded = facts.get('strokes', (1, 99, set()))
    first_name, first = candidates[0]
    for name, value in candidates:
        if low <= value <= high and value not in excluded:
            if (name, value) != candidates[0]:
                notes.append(f'U+{cp:04X} {chr(cp)}: strokes {value} from {name} instead of {first} from '
                             f'{first_name}, which its range does not allow')
            origin[STROKES, name] += 1
            return value
    notes.append(f'U+{cp:04X} {chr(cp)}: strokes {first} break the stroke fact of its range; '
                 'no other value in the sources')
    origin[STROKES, first_name] += 1
    return first


def choose_reading(cp, fields, strokes, srcs, facts, notes, origin):
    agrees = fixed_constraints(fields)
    needs_u = cp in facts.get('u-rows', set())
    forbids_u = facts.get('u-only', False) and not needs_u
    first_valid = None
    for name, reading in srcs.candidates(cp):
        if pinyin.check_reading(reading) is not None:
            continue
        row = pinyin.regular_row(reading, strokes)
        if not agrees(row):
            continue
        first_valid = first_valid or (name, reading)
        has_u = 'ü' in pinyin.split_tone(reading)[0]
        if (needs_u and not has_u) or (forbids_u and has_u):
            continue
        if (name, reading) != first_valid:
            notes.append(f'U+{cp:04X} {chr(cp)}: {reading} from {name} instead of {first_valid[1]} '
                         f'({"the range names it as a ü row" if needs_u else "no other row of the range has ü"})')
        origin[ROWS, name] += 1
        return row
    if first_valid:
        notes.append(f'U+{cp:04X} {chr(cp)}: {first_valid[1]} kept; no reading in the sources meets the ü fact of '
                     'its range')
        origin[ROWS, first_valid[0]] += 1
        return pinyin.regular_row(first_valid[1], strokes)
    raise NoChoice(f'no reading in the sources agrees with the fixed fields {fields}')


def choose_row(cp, given, all_facts, srcs, notes, origin):
    fields = given.texts if given else [UNFIXED] * 6
    if given and given.kinds != UNFIXED:
        origin[ROWS, 'telling rows given whole'] += 1
        origin[STROKES, 'given'] += 1
        return tuple(fields)
    facts = facts_for(cp, all_facts)
    strokes = choose_strokes(cp, fields, srcs, facts, notes, origin)
    if fields[0] == UNFIXED:
        return choose_reading(cp, fields, strokes, srcs, facts, notes, origin)
    row = pinyin.regular_row(fields[0], strokes)
    if not fixed_constraints(fields)(row):
        raise NoChoice(f'fixed fields {fields} break the row rules')
    origin[ROWS, 'pinyin given'] += 1
    return row


def build_rows(srcs, given, all_facts, given_name, errors):
    """({code point: six texts}, notes, origins); a row that cannot be chosen adds one error to errors."""
    rows, notes, origin = {}, [], Counter()
    for cp in range(FIRST, LAST + 1):
        row_given = given.get(cp)
        try:
            rows[cp] = choose_row(cp, row_given, all_facts, srcs, notes, origin)
        except NoChoice as problem:
            if row_given:
                errors.add(given_name, row_given.line, f'U+{cp:04X}: {problem}')
            else:
                errors.append(f'U+{cp:04X} {chr(cp)}: {problem}')
    return rows, notes, origin
