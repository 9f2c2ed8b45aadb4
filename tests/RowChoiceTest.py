#!/usr/bin/env python3
"""How the generator chooses the texts of a row, on small sources of the tests' own rather than the installed ones:
the order of the reading sources and of the stroke counts, the facts of a range at its edges, the ü facts and the
fixed texts of a given row; and how the Rime dictionaries are read."""

import sys
from collections import Counter
import tempfile
import unittest
from pathlib import Path
from unittest import mock

REPOSITORY = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(REPOSITORY / 'tools'))

import sources  # noqa: E402
from inputs import Fact, GivenRow, UNFIXED  # noqa: E402
from row_choice import STROKES, NoChoice, Sources, choose_row  # noqa: E402

DING = 0x4E01  # 丁
DICT, TOTAL = 'stroke.dict.yaml', 'kTotalStrokes'


def strokes_fact(first, last, low, high, *excluded):
    return Fact(0, first, last, 'strokes', (low, high, set(excluded)))


def u_fact(first, last, fact, *named):
    return Fact(0, first, last, fact, set(named))


def choose(cp, srcs, facts=(), given=None, origin=None):
    """(row, notes) that the generator chooses for cp; origin, when given, counts where the texts came from."""
    notes = []
    return choose_row(cp, given, list(facts), srcs, notes, Counter() if origin is None else origin), notes


def given_row(*texts, kinds=UNFIXED):
    return GivenRow(1, list(texts), kinds)


class ReadingOrderTest(unittest.TestCase):
    # (case, zdic, Unihan, Terra Pinyin, go-pinyin, reading chosen)
    CASES = [
        ('zdic first', ['dīng'], ['zhēng'], ['tīng'], ['dǐng'], 'dīng'),
        ('the Unihan readings when zdic has none', [], ['zhēng'], ['tīng'], ['dǐng'], 'zhēng'),
        ('Terra Pinyin when neither has one', [], [], ['tīng'], ['dǐng'], 'tīng'),
        ('go-pinyin last', [], [], [], ['dǐng'], 'dǐng'),
        ('a reading without a tone mark is passed over', ['ding'], ['zhēng'], [], [], 'zhēng'),
        ("a source's next reading before the next source", ['ding', 'dìng'], ['zhēng'], [], [], 'dìng'),
        ('a reading outside the spelling tables is passed over', [], ['dīm'], ['tīng'], [], 'tīng'),
        ('a tone mark on the wrong letter is passed over', [], [], ['tīao'], ['tiào'], 'tiào'),
    ]

    def test_the_first_reading_with_a_tone_mark_in_source_order(self):
        for case, zdic, unihan, terra, go, expected in self.CASES:
            with self.subTest(case):
                srcs = Sources({DING: zdic}, {DING: unihan}, {DING: terra}, {DING: go}, total_strokes={DING: [2]})
                row, notes = choose(DING, srcs)
                self.assertEqual(row[0], expected)
                self.assertEqual(notes, [])

    def test_no_fitting_reading_is_an_error(self):
        srcs = Sources({DING: ['ding']}, go={DING: ['dīm']}, total_strokes={DING: [2]})
        with self.assertRaisesRegex(NoChoice, 'no reading in the sources agrees'):
            choose(DING, srcs)


class StrokeChainTest(unittest.TestCase):
    # (case, stroke-order dictionary's sequence lengths in file order, kTotalStrokes, stroke fact or None,
    #  count chosen, its source, a range fact forced the choice)
    CASES = [
        ("the dictionary's last entry first", [48, 51], [48], None, 51, DICT, False),
        ('its earlier entry when the range does not allow the last', [48, 51], [50], (3, 49), 48, DICT, True),
        ('kTotalStrokes when the dictionary has no entry', [], [7, 8], None, 7, TOTAL, False),
        ('kTotalStrokes when no entry of the dictionary fits', [9], [7], (3, 8), 7, TOTAL, True),
        ("kTotalStrokes' later value when its first does not fit", [9], [10, 7], (3, 8), 7, TOTAL, True),
        ('the low end of the interval fits', [3], [5], (3, 25, 24), 3, DICT, False),
        ('the high end of the interval fits', [25], [5], (3, 25, 24), 25, DICT, False),
        ('below the interval', [2], [5], (3, 25, 24), 5, TOTAL, True),
        ('above the interval', [26], [5], (3, 25, 24), 5, TOTAL, True),
        ('a value the interval leaves out', [24], [5], (3, 25, 24), 5, TOTAL, True),
        ('the first value stays when none fits', [2], [26], (3, 25), 2, DICT, True),
    ]

    def test_the_first_count_that_the_range_allows(self):
        for case, lengths, totals, fact, expected, source, forced in self.CASES:
            with self.subTest(case):
                srcs = Sources({DING: ['dīng']}, stroke_dict={DING: lengths}, total_strokes={DING: totals})
                facts = [strokes_fact(DING, DING, *fact)] if fact else []
                origin = Counter()
                row, notes = choose(DING, srcs, facts, origin=origin)
                self.assertEqual(row[4], str(expected))
                self.assertEqual(row[5], f'DING1,{expected:02d};')
                self.assertEqual(origin[STROKES, source], 1)
                self.assertEqual(len(notes), int(forced), notes)

    def test_no_count_in_the_sources_is_an_error(self):
        with self.assertRaisesRegex(NoChoice, 'no stroke count in the sources'):
            choose(DING, Sources({DING: ['dīng']}))


class RangeFactTest(unittest.TestCase):
    """Each range fact holds from its first code point to its last, and for no other."""

    def test_a_fact_applies_from_the_first_to_the_last_code_point_of_its_range(self):
        facts = [
            strokes_fact(0x4E10, 0x4E12, 5, 6), u_fact(0x4E10, 0x4E12, 'u-rows-only'),
            strokes_fact(0x4E20, 0x4E20, 5, 6), u_fact(0x4E20, 0x4E20, 'u-rows-only'),
        ]
        # Every code point: the dictionary says 7 strokes, kTotalStrokes 5; zdic reads lǜ, the Unihan readings lù.
        cps = range(0x4E0F, 0x4E22)
        srcs = Sources({cp: ['lǜ'] for cp in cps}, {cp: ['lù'] for cp in cps},
                       stroke_dict={cp: [7] for cp in cps}, total_strokes={cp: [5] for cp in cps})
        inside = {0x4E10, 0x4E11, 0x4E12, 0x4E20}
        for cp in (0x4E0F, 0x4E10, 0x4E11, 0x4E12, 0x4E13, 0x4E1F, 0x4E20, 0x4E21):
            with self.subTest(f'U+{cp:04X}'):
                row, _ = choose(cp, srcs, facts)
                self.assertEqual((row[0], row[4]), ('lù', '5') if cp in inside else ('lǜ', '7'))


class UFactTest(unittest.TestCase):
    # (case, fact, names the row, zdic, Unihan, reading chosen, a range fact forced the choice)
    CASES = [
        ('a named ü row takes a later reading with ü', 'u-rows', True, ['lù'], ['lǜ'], 'lǜ', True),
        ('u-rows leaves the other rows free', 'u-rows', False, ['lǜ'], ['lù'], 'lǜ', False),
        ('u-rows-only: a row it does not name takes no ü', 'u-rows-only', False, ['lǜ'], ['lù'], 'lù', True),
        ('u-rows-only: a named row takes ü', 'u-rows-only', True, ['lù'], ['lǜ'], 'lǜ', True),
        ('the first reading stays when none fits', 'u-rows', True, ['lù'], ['là'], 'lù', True),
    ]

    def test_the_u_facts_of_a_range(self):
        for case, fact, named, zdic, unihan, expected, forced in self.CASES:
            with self.subTest(case):
                srcs = Sources({DING: zdic}, {DING: unihan}, total_strokes={DING: [2]})
                facts = [u_fact(DING, DING + 1, fact, *([DING] if named else [DING + 1]))]
                row, notes = choose(DING, srcs, facts)
                self.assertEqual(row[0], expected)
                self.assertEqual(len(notes), int(forced), notes)


class FixedTextsTest(unittest.TestCase):
    # The range allows 3 and 4 strokes: the dictionary's 2 does not fit, kTotalStrokes' 3 does.
    SOURCES = Sources({DING: ['dīng', 'zhēng']}, stroke_dict={DING: [2]}, total_strokes={DING: [3]})
    # (case, fixed texts, row chosen)
    CASES = [
        ('a fixed key fixes the stroke count', ['-', '-', '-', '-', '-', 'DING1,07;'],
         ('dīng', 'Dīng', 'DĪNG', 'ㄉㄧㄥ', '7', 'DING1,07;')),
        ('a fixed key picks the reading', ['-', '-', '-', '-', '-', 'ZHENG1,02;'],
         ('zhēng', 'Zhēng', 'ZHĒNG', 'ㄓㄥ', '2', 'ZHENG1,02;')),
        ('a fixed stroke count wins', ['-', '-', '-', '-', '9', '-'],
         ('dīng', 'Dīng', 'DĪNG', 'ㄉㄧㄥ', '9', 'DING1,09;')),
        ('a fixed zhuyin picks the reading', ['-', '-', '-', 'ㄓㄥ', '-', '-'],
         ('zhēng', 'Zhēng', 'ZHĒNG', 'ㄓㄥ', '3', 'ZHENG1,03;')),
        ('a fixed pinyin wins over the sources', ['tīng', '-', '-', '-', '-', '-'],
         ('tīng', 'Tīng', 'TĪNG', 'ㄊㄧㄥ', '3', 'TING1,03;')),
    ]

    def test_fixed_texts_win(self):
        for case, texts, expected in self.CASES:
            with self.subTest(case):
                row, _ = choose(DING, self.SOURCES, [strokes_fact(DING, DING, 3, 4)], given_row(*texts))
                self.assertEqual(row, expected)

    def test_a_row_given_whole_stands_as_given(self):
        texts = ('dǐng', 'Dǐng', 'DǏNG', 'ㄉㄧㄥ', '2', 'DING3,02;')
        row, _ = choose(DING, self.SOURCES, [], given_row(*texts, kinds='zhuyin: other tone'))
        self.assertEqual(row, texts)


class RimeDictionaryTest(unittest.TestCase):
    """The readers of Terra Pinyin and of the stroke-order dictionary, on files of their shape."""

    HEADER = '# Rime dictionary\n---\nname: fixture\n丁\tzheng1\n丁\thhh\n...\n\n'

    def dictionary(self, entries, header=HEADER):
        """A file of header and entries, as UTF-8 text or as bytes."""
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = Path(folder.name) / 'fixture.dict.yaml'
        data = entries if isinstance(entries, bytes) else entries.encode('utf-8')
        path.write_bytes(header.encode('utf-8') + data)
        return path

    def test_terra_pinyin_reads_tone_digits_after_the_header(self):
        path = self.dictionary('丁\tding1\n吕\tlv3\n女\tnu:3\n略\tlve4\n中文\tzhong1 wen2\n中\tzhong\n中\t1\n丁\tding4\t5%\n')
        errors = []
        with mock.patch.object(sources, 'TERRA_PINYIN', path):
            readings = sources.read_terra_pinyin(errors)
        self.assertEqual(errors, [])
        self.assertEqual(readings, {0x4E01: ['dīng', 'dìng'], ord('吕'): ['lǚ'], ord('女'): ['nǚ'],
                                    ord('略'): ['lüè']})

    def test_the_stroke_dictionary_gives_sequence_lengths_in_file_order(self):
        path = self.dictionary('丁\thz\n# a comment\n龘\t' + 'h' * 48 + '\n㐀\tshhsh\n𠭟\tpznnn6zznzn\n'
                               '龘\t' + 'hspnz' * 10 + 'h\t3\n')
        errors = []
        with mock.patch.object(sources, 'STROKE_DICT', path):
            counts = sources.read_stroke_dict(errors)
        self.assertEqual(errors, [])
        self.assertEqual(counts, {0x4E01: [2], 0x9F98: [48, 51]})

    def test_line_ends_a_byte_order_mark_and_a_comment_after_the_header_end(self):
        entries = '丁\thz\n龘\t' + 'h' * 48 + '\n'
        for case, text in (('CR LF', (self.HEADER + entries).replace('\n', '\r\n')),
                           ('CR', (self.HEADER + entries).replace('\n', '\r')),
                           ('a byte-order mark', '\ufeff' + self.HEADER + entries),
                           ('a comment after "..."', self.HEADER.replace('...', '... # entries follow') + entries)):
            with self.subTest(case):
                path = self.dictionary(text, header='')
                errors = []
                with mock.patch.object(sources, 'STROKE_DICT', path):
                    self.assertEqual(sources.read_stroke_dict(errors), {0x4E01: [2], 0x9F98: [48]})
                self.assertEqual(errors, [])

    def test_a_bad_entry_is_named_with_its_file_and_line(self):
        letters = '; one of the letters h, s, p, n and z per stroke expected'
        # (entries after the header, error); the entries start at line 8
        cases = [
            ('丁\thz\n一\th1\n', '9: the stroke sequence of U+4E00 一 holds "1"' + letters),
            ('丁\tHz\n', '8: the stroke sequence of U+4E01 丁 holds "H"' + letters),
            ('丁\n', '8: the stroke sequence of U+4E01 丁 is empty' + letters),
            ('丁\t\t3\n', '8: the stroke sequence of U+4E01 丁 is empty' + letters),
            (b'\xe4\xb8\tsz\n' + '丁\thz\n'.encode('utf-8'),
             '8: not valid UTF-8: invalid continuation byte at byte 1 of the line'),
        ]
        for entries, error in cases:
            with self.subTest(entries):
                path = self.dictionary(entries)
                errors = []
                with mock.patch.object(sources, 'STROKE_DICT', path):
                    sources.read_stroke_dict(errors)
                self.assertEqual(errors, [f'{path}:{error}'])

    def test_a_file_without_the_end_of_its_header_is_refused(self):
        path = self.dictionary('丁\thz\n', header='# Rime dictionary\n---\nname: fixture\n')
        errors = []
        with mock.patch.object(sources, 'STROKE_DICT', path):
            self.assertEqual(sources.read_stroke_dict(errors), {})
        self.assertEqual(errors, [f'{path}: no "..." line ends the header; is this a Rime dictionary?'])


if __name__ == '__main__':
    unittest.main()
