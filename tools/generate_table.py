#!/usr/bin/env python3
"""Generates the reading blocks under ruby/table/ from the given rows and the reading sources.

Every field fixed in tools/given_rows.tsv wins. The other rows take their pinyinLower from the first reading with a
tone mark in zdic.txt, then from the Unicode Han Database (kMandarin, kHanyuPinlu, kXHC1983, kHanyuPinyin), Terra
Pinyin and go-pinyin, skipping readings that break a fact stated for their range in tools/slice_facts.tsv; their
stroke count is the first kTotalStrokes value that the facts allow. The four other texts follow by the row rules.

Usage: python3 tools/generate_table.py [--zdic PATH] [--check]
  --check  regenerate in memory and fail when a committed file differs.
"""

import argparse
import sys
from pathlib import Path

import pinyin
import sources

ROOT = Path(__file__).resolve().parent.parent
GIVEN_ROWS = ROOT / 'tools' / 'given_rows.tsv'
SLICE_FACTS = ROOT / 'tools' / 'slice_facts.tsv'
TABLE_DIR = ROOT / 'ruby' / 'table'
FIRST, LAST = 0x4E00, 0x9FA5
# One generated source per range, in build order: fifteen of 1,300 code points and the last of 1,402.
SLICES = [(FIRST + 1300 * i, FIRST + 1300 * i + 1299) for i in range(15)] + [(0x9A2C, LAST)]
UNFIXED = '-'


def read_tsv(path):
    for line in path.read_text(encoding='utf-8').splitlines():
        if line and not line.startswith('#'):
            yield line.split('\t')


def read_given_rows():
    given = {}
    for cells in read_tsv(GIVEN_ROWS):
        given[int(cells[0][2:], 16)] = (cells[1:7], cells[7])
    return given


def read_slice_facts():
    """[(first, last, fact, value)]: what is stated of every row of a range of code points."""
    facts = []
    for cells in read_tsv(SLICE_FACTS):
        first, _, last = cells[0].partition('-')
        fact, value = cells[1], cells[2]
        if fact == 'strokes':  # "3-28", or "2-30 without 27 29"
            bounds, _, excluded = value.partition(' without ')
            low, high = map(int, bounds.split('-'))
            value = (low, high, {int(v) for v in excluded.split()})
        elif fact in ('u-rows', 'u-rows-only'):  # rows that hold ü; "-only": no other row of the range does
            value = {int(v[2:], 16) for v in value.split() if v != UNFIXED}
        else:
            sys.exit(f'{SLICE_FACTS}: unknown fact {fact}')
        facts.append((int(first[2:], 16), int(last[2:], 16), fact, value))
    return facts


def facts_for(cp, all_facts):
    """{'strokes': (low, high, excluded), 'u-rows': set, 'u-only': bool} for one code point."""
    facts = {}
    for first, last, fact, value in all_facts:
        if first <= cp <= last:
            if fact == 'strokes':
                facts['strokes'] = value
            else:
                facts['u-rows'] = value
                facts['u-only'] = fact == 'u-rows-only'
    return facts


class Sources:
    def __init__(self, zdic_path):
        self.zdic = sources.read_zdic(zdic_path)
        self.unihan, self.strokes = sources.read_unihan()
        self.terra = sources.read_terra_pinyin()
        self.go = sources.read_go_pinyin()

    def candidates(self, cp):
        """(source name, reading) in order of preference."""
        for name, table in (('zdic', self.zdic), ('unihan', self.unihan), ('terra', self.terra), ('go', self.go)):
            for reading in table.get(cp, []):
                yield name, reading


def fixed_constraints(fields):
    """What the fixed fields of a regular row say about its pinyinLower and strokes: a test on a candidate row."""
    def agrees(row):
        return all(f == UNFIXED or f == r for f, r in zip(fields, row))
    return agrees


def choose_strokes(cp, fields, srcs, facts, notes):
    if fields[4] != UNFIXED:
        return int(fields[4])
    if fields[5] != UNFIXED:
        return int(fields[5].split(',')[1].rstrip(';'))
    values = srcs.strokes.get(cp)
    if not values:
        sys.exit(f'U+{cp:04X}: no stroke count in the sources')
    low, high, excluded = facts.get('strokes', (1, 99, set()))
    for value in values:
        if low <= value <= high and value not in excluded:
            if value != values[0]:
                notes.append(f'U+{cp:04X} {chr(cp)}: strokes {value} (kTotalStrokes first {values[0]} is outside the range)')
            return value
    notes.append(f'U+{cp:04X} {chr(cp)}: strokes {values[0]} outside the stated range; no other value in the sources')
    return values[0]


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
                         f'({"the range names it as a ü row" if needs_u else "no unlisted row of the range has ü"})')
        origin[name] = origin.get(name, 0) + 1
        return row
    if first_valid:
        notes.append(f'U+{cp:04X} {chr(cp)}: {first_valid[1]} kept; no reading in the sources meets the stated ü fact')
        origin[first_valid[0]] = origin.get(first_valid[0], 0) + 1
        return pinyin.regular_row(first_valid[1], strokes)
    sys.exit(f'U+{cp:04X} {chr(cp)}: no reading in the sources agrees with the fixed fields {fields}')


def build_rows(srcs, given, all_facts):
    rows, notes, origin = {}, [], {}
    for cp in range(FIRST, LAST + 1):
        fields, kind = given.get(cp, ([UNFIXED] * 6, UNFIXED))
        if kind != UNFIXED:
            if UNFIXED in fields:
                sys.exit(f'U+{cp:04X}: a row with a kind must fix all six texts')
            rows[cp] = tuple(fields)
            origin['listed'] = origin.get('listed', 0) + 1
            continue
        facts = facts_for(cp, all_facts)
        strokes = choose_strokes(cp, fields, srcs, facts, notes)
        if fields[0] != UNFIXED:
            reason = pinyin.check_reading(fields[0])
            if reason:
                sys.exit(f'U+{cp:04X}: fixed pinyinLower {fields[0]}: {reason}')
            row = pinyin.regular_row(fields[0], strokes)
            if not fixed_constraints(fields)(row):
                sys.exit(f'U+{cp:04X}: fixed fields {fields} break the row rules')
            origin['fixed'] = origin.get('fixed', 0) + 1
            rows[cp] = row
        else:
            rows[cp] = choose_reading(cp, fields, strokes, srcs, facts, notes, origin)
    return rows, notes, origin


def c_wide(text):
    return 'L"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def c_narrow(text):
    assert text.isascii()
    return '"' + text + '"'


def header(provenance):
    return [
        '// Generated by tools/generate_table.py; do not edit. Regenerate with: python3 tools/generate_table.py',
        '// Inputs: tools/given_rows.tsv and tools/slice_facts.tsv (texts fixed for a code point, facts of a range);',
    ] + [f'// {source}' for source in provenance]


def block_name(first):
    return f'AddReadings{first:04X}'


def blocks_of(first, last):
    return [(b, min(b + 99, last)) for b in range(first, last + 1, 100)]


def slice_source(first, last, rows, provenance):
    lines = header(provenance) + [
        f'// Reading rows of U+{first:04X}..U+{last:04X}: one line per code point, texts in table order.',
        '',
        '#include <iterator>',
        '',
        '#include "ruby/ReadingRow.h"',
        '#include "ruby/table/ReadingBlocks.h"',
    ]
    for b_first, b_last in blocks_of(first, last):
        lines += ['', f'void {block_name(b_first)}(Rubydata& data) {{', '    static constexpr ReadingRow rows[] = {']
        for cp in range(b_first, b_last + 1):
            r = rows[cp]
            texts = ', '.join([c_wide(t) for t in r[:4]] + [c_narrow(t) for t in r[4:]])
            lines.append(f'        {{{texts}}},  // U+{cp:04X} {chr(cp)}')
        lines += ['    };', f'    static_assert(std::size(rows) == {b_last - b_first + 1});',
                  '    AppendReadingRows(data, rows);', '}']
    return '\n'.join(lines) + '\n'


def blocks_header(provenance):
    names = [block_name(b) for first, last in SLICES for b, _ in blocks_of(first, last)]
    lines = header(provenance) + [
        '// The reading blocks in build order: each appends the rows of 100 consecutive code points (the last one 2),',
        '// six entries per code point, to the table of the Rubydata object under construction.',
        '#pragma once',
        '',
        '#include <array>',
        '',
        '#include "ruby/Rubydata.h"',
        '',
    ]
    lines += [f'void {n}(Rubydata& data);' for n in names]
    lines += ['', f'inline constexpr std::array<ReadingBlock, {len(names)}> kReadingBlocks = {{']
    lines += [f'    {n},' for n in names]
    lines += ['};']
    return '\n'.join(lines) + '\n'


def slice_file(first, last):
    return TABLE_DIR / f'Readings{first:04X}_{last:04X}.cpp'


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--zdic', default=str(ROOT.parent / 'shared' / 'data' / 'zdic.txt'))
    parser.add_argument('--check', action='store_true')
    args = parser.parse_args()

    srcs = Sources(args.zdic)
    rows, notes, origin = build_rows(srcs, read_given_rows(), read_slice_facts())
    provenance = [
        'zdic.txt: readings of zdic.net as collected by pinyin-data (commit 10a1e94), MIT License;',
        f'Unicode Han Database, Debian unicode-data {sources.package_version("unicode-data")};',
        f'Terra Pinyin, Debian rime-data-terra-pinyin {sources.package_version("rime-data-terra-pinyin")};',
        'go-pinyin, Debian golang-github-mozillazg-go-pinyin-dev '
        f'{sources.package_version("golang-github-mozillazg-go-pinyin-dev")}.',
    ]
    outputs = {TABLE_DIR / 'ReadingBlocks.h': blocks_header(provenance)}
    for first, last in SLICES:
        outputs[slice_file(first, last)] = slice_source(first, last, rows, provenance)

    stale = [path for path, text in outputs.items()
             if not path.exists() or path.read_text(encoding='utf-8') != text]
    if args.check:
        for path in stale:
            print(f'differs from what the generator makes: {path.relative_to(ROOT)}')
        sys.exit(1 if stale else 0)
    for path in stale:
        path.write_text(outputs[path], encoding='utf-8')
    print('rows by origin:', ', '.join(f'{k} {v}' for k, v in sorted(origin.items())))
    for note in notes:
        print(note)


if __name__ == '__main__':
    main()
