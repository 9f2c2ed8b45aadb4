#!/usr/bin/env python3
"""The table generator names every bad input line and missing source, exits 1 and writes nothing; --check tells what
differs from the committed files. The generator runs on copies under a temporary root (--root), from that root
unless a test says otherwise."""

import bz2
import contextlib
import errno
import hashlib
import io
import json
import os
import re
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock

REPOSITORY = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(REPOSITORY / 'tools'))

import generate_table  # noqa: E402
import sources  # noqa: E402

GIVEN = 'tools/given_rows.tsv'
FACTS = 'tools/slice_facts.tsv'
INPUTS = (GIVEN, FACTS)
TABLE = ('ruby/table', 'tests/data/block_digests.tsv')
ROW = 'U+4E01\t{}\t-\t-\t-\t-\t-\t-'  # a row fixing pinyinLower alone
ZHONG_ROW = '{L"zhōng", L"Zhōng", L"ZHŌNG", L"ㄓㄨㄥ", "4", "ZHONG1,04;"},  // U+4E2D 中'
ZHONG_GIVEN = 'U+4E2D\tzhōng\tZhōng\tZHŌNG\tㄓㄨㄥ\t4\tZHONG1,04;\t-'
ZHONG_GIVEN_CHANGED = 'U+4E2D\tzhòng\tZhòng\tZHÒNG\tㄓㄨㄥˋ\t4\tZHONG4,04;\t-'
KIND_ROW = 'U+4E01\tdīng\tDīng\tDĪNG\t{}\t2\tDING1,02;\t{}'
# Seconds after which a run of the generator, which takes a few, is taken to hang.
RUN_TIMEOUT = 120
TELLING_ROW = 'U+4E01\t{}\t{}\t{}\t{}\t2\t{}\t{}'  # all but the stroke count

# (bad line appended to given_rows.tsv, message)
BAD_GIVEN_ROWS = [
    ('U+4E2D\tzhōng\tZhōng\tZHŌNG\tㄓㄨㄥ\t4\tZHONG1,04;\t-', 'U+4E2D appears twice, first at line 7'),
    ('4E2D\t-\t-\t-\t-\t-\t-\t-', 'code point "4E2D" is not of the form U+XXXX (four upper-case hex digits)'),
    ('U+4EG0\t-\t-\t-\t-\t-\t-\t-', 'code point "U+4EG0" is not of the form U+XXXX (four upper-case hex digits)'),
    ('U+4e2d\t-\t-\t-\t-\t-\t-\t-', 'code point "U+4e2d" is not of the form U+XXXX (four upper-case hex digits)'),
    ('U+9FA6\t-\t-\t-\t-\t-\t-\t-', 'U+9FA6 lies outside U+4E00-U+9FA5'),
    ('U+4DFF\t-\t-\t-\t-\t-\t-\t-', 'U+4DFF lies outside U+4E00-U+9FA5'),
    (ROW.format('dīng') + '\t-', '8 fields expected, found 9'),
    ('U+4E01\tdīng\t-\t-\t-\t-\t-', '8 fields expected, found 7'),
    (ROW.format('dīng '), 'pinyinLower "dīng " holds white space'),
    (ROW.format('dī\u00a0ng'), 'pinyinLower "dī\u00a0ng" holds white space'),
    (ROW.format(''), 'pinyinLower is empty'),
    (ROW.format('dīnɡ'), 'pinyinLower "dīnɡ" holds "ɡ", not a lower-case pinyin letter'),
    (ROW.format('lǜv'), 'pinyinLower "lǜv" holds "v", not a lower-case pinyin letter'),
    (ROW.format('Dīng'), 'pinyinLower "Dīng" holds "D", not a lower-case pinyin letter'),
    (ROW.format('ding'), 'pinyinLower "ding" of a row without kind: no tone mark'),
    ('U+4E01\t-\tdīng\t-\t-\t-\t-\t-',
     'pinyinCapitalized "dīng" holds "d"; a capital pinyin letter, then lower-case ones, expected'),
    ('U+4E01\t-\tDĪng\t-\t-\t-\t-\t-',
     'pinyinCapitalized "DĪng" holds "Ī"; a capital pinyin letter, then lower-case ones, expected'),
    ('U+4E01\t-\t-\tDĪnG\t-\t-\t-\t-', 'pinyinUpper "DĪnG" holds "n", not a capital pinyin letter'),
    ('U+4E01\t-\t-\t-\tㄉㄧㄥ1\t-\t-\t-', 'zhuyin "ㄉㄧㄥ1" holds "1", which is not a zhuyin letter, tone mark or "·"'),
    ('U+4E01\t-\t-\t-\tdīng\t-\t-\t-', 'zhuyin "dīng" holds "d", which is not a zhuyin letter, tone mark or "·"'),
    ('U+4E01\t-\t-\t-\t.ㄉㄧㄥ\t-\t-\t-', 'zhuyin ".ㄉㄧㄥ" holds ".", which is not a zhuyin letter, tone mark or "·"'),
    (KIND_ROW.format('dīng2', 'zhuyin: other text'),
     'zhuyin "dīng2" holds "2", which is not a zhuyin letter, tone mark, "·", pinyin letter or ideograph of the table'),
    ('U+4E01\t-\t-\t-\t-\t0\t-\t-', 'strokeCount "0" is not a number 1..99 without leading zero'),
    ('U+4E01\t-\t-\t-\t-\t02\t-\t-', 'strokeCount "02" is not a number 1..99 without leading zero'),
    ('U+4E01\t-\t-\t-\t-\t100\t-\t-', 'strokeCount "100" is not a number 1..99 without leading zero'),
    ('U+4E01\t-\t-\t-\t-\t-\tDING1,2;\t-', 'pinyinKey "DING1,2;" is not a key such as ZHONG1,04;'),
    ('U+4E01\t-\t-\t-\t-\t-\tDING6,02;\t-', 'pinyinKey "DING6,02;" is not a key such as ZHONG1,04;'),
    ('U+4E01\t-\t-\t-\t-\t-\tDÏNG1,02;\t-', 'pinyinKey "DÏNG1,02;" is not a key such as ZHONG1,04;'),
    (KIND_ROW.format('ㄉㄧㄥˊ', 'zhuyin: odd tone'), 'kinds "zhuyin: odd tone": unknown kind "zhuyin: odd tone"'),
    (KIND_ROW.format('ㄉㄧㄥˊ', 'zhuyin: other tone;neutral tone'),
     'kinds "zhuyin: other tone;neutral tone": unknown kind "zhuyin: other tone;neutral tone"'),
    (KIND_ROW.format('ㄉㄧㄥˊ', 'zhuyin: other tone '), 'kinds "zhuyin: other tone " holds white space'),
    (KIND_ROW.format('ㄉㄧㄥˊ', 'neutral tone; zhuyin: other tone'),
     'kinds "neutral tone; zhuyin: other tone": each kind once, at most one zhuyin kind, in the order key exception, '
     'mark position, zhuyin, neutral tone'),
    (KIND_ROW.format('ㄉㄧㄥˊ', 'zhuyin: other tone; zhuyin: other syllable'),
     'kinds "zhuyin: other tone; zhuyin: other syllable": each kind once, at most one zhuyin kind, in the order key '
     'exception, mark position, zhuyin, neutral tone'),
    ('U+4E01\tdīng\tDīng\tDĪNG\tㄉㄧㄥˊ\t-\tDING1,02;\tzhuyin: other tone',
     'a row with a kind fixes all six texts; strokeCount is "-"'),
    # A row with kinds follows every row rule that its kinds do not lift.
    (TELLING_ROW.format('dīngg', 'Dīngg', 'DĪNGG', 'ㄉㄧㄥˊ', 'DINGG1,02;', 'zhuyin: other tone'),
     'pinyinLower "dīngg" is not one syllable of the spelling tables'),
    (TELLING_ROW.format('dīāng', 'Dīāng', 'DĪĀNG', 'ㄉㄧㄥˊ', 'DIANG1,02;', 'zhuyin: other tone'),
     'pinyinLower "dīāng" has more than one tone mark'),
    (TELLING_ROW.format('dīng', 'Dōng', 'DĪNG', 'ㄉㄧㄥˊ', 'DING1,02;', 'zhuyin: other tone'),
     'pinyinCapitalized "Dōng" is not "Dīng", pinyinLower capitalised'),
    (TELLING_ROW.format('dīng', 'Dīng', 'DǏNG', 'ㄉㄧㄥˊ', 'DING1,02;', 'zhuyin: other tone'),
     'pinyinUpper "DǏNG" is not "DĪNG", pinyinLower in upper case'),
    (TELLING_ROW.format('dīng', 'Dīng', 'DĪNG', 'ㄉㄧㄥˊ', 'DING2,02;', 'zhuyin: other tone'),
     'pinyinKey "DING2,02;" is not "DING1,02;", which pinyinLower and strokeCount give'),
    (TELLING_ROW.format('dīng', 'Dīng', 'DĪNG', 'ㄉㄧㄥˊ', 'DING2,03;', 'key exception; zhuyin: other tone'),
     'pinyinKey "DING2,03;" does not end in the stroke count 2 as ",02;"'),
    (TELLING_ROW.format('none', 'None', 'NONE', '·ㄋㄨㄥ', 'NONE5,02;', 'no reading'),
     'zhuyin "·ㄋㄨㄥ" of a row without reading is not ".ㄋㄨㄥ"'),
    (KIND_ROW.format('ㄉㄧㄥˊ', 'zhuyin: other syllable'),
     'the texts make the kinds "zhuyin: other tone", not "zhuyin: other syllable"'),
    (KIND_ROW.format('·ㄉㄧㄥ', 'zhuyin: neutral mark; neutral tone'),
     'the texts make the kinds "zhuyin: neutral mark", not "zhuyin: neutral mark; neutral tone"'),
    (TELLING_ROW.format('dǐng', 'Dǐng', 'DǏNG', 'ㄉㄧㄥˇ', 'DING3,02;', 'mark position'),
     'the texts follow every row rule, so the row has no kind, not "mark position"'),
]

# (bad line appended to slice_facts.tsv, message)
BAD_SLICE_FACTS = [
    ('U+9A2C-9FA5\tstrokes\t3-51', 'range "U+9A2C-9FA5" is not of the form U+XXXX-U+YYYY'),
    ('U+9A2C-U+9FA5 \tstrokes\t3-51', 'range "U+9A2C-U+9FA5 " is not of the form U+XXXX-U+YYYY'),
    ('U+9FA5-U+9A2C\tstrokes\t3-51', 'range U+9FA5-U+9A2C runs backwards'),
    ('U+9F00-U+A000\tstrokes\t3-51', 'range U+9F00-U+A000 reaches outside U+4E00-U+9FA5'),
    ('U+4E00-U+4E63\tstroke\t1-20', 'unknown fact "stroke"; known: strokes, u-rows, u-rows-only'),
    ('U+4E00-U+4E63\tstrokes', '3 fields expected, found 2'),
    ('U+4E00-U+4E63\tstrokes\t1-', 'strokes "1-" is not of the form LOW-HIGH or LOW-HIGH without N ...'),
    ('U+4E00-U+4E63\tstrokes\t01-20', 'strokes "01-20" is not of the form LOW-HIGH or LOW-HIGH without N ...'),
    ('U+4E00-U+4E63\tstrokes\t1-20 ', 'strokes "1-20 " is not of the form LOW-HIGH or LOW-HIGH without N ...'),
    ('U+4E00-U+4E63\tstrokes\t20-1', 'strokes 20-1: 20 is above 1'),
    ('U+4E00-U+4E63\tstrokes\t1-20 without 25', 'strokes 1-20 without 25: 25 lies not between 1 and 20'),
    ('U+4E00-U+4E63\tstrokes\t1-20 without 5 5', 'strokes 1-20 without 5 5: a count is left out twice'),
    ('U+4E00-U+4E63\tu-rows\tU+4E01  U+4E02',
     'ü rows "U+4E01  U+4E02": code point "" is not of the form U+XXXX (four upper-case hex digits); code points '
     'separated by single spaces, or "-", expected'),
    ('U+4E00-U+4E63\tu-rows\tU+A001',
     'ü rows "U+A001": U+A001 lies outside U+4E00-U+9FA5; code points separated by single spaces, or "-", expected'),
    ('U+4E00-U+4E63\tu-rows\tU+4E01 U+4E01', 'ü rows "U+4E01 U+4E01": U+4E01 appears twice'),
    ('U+4E00-U+4E63\tu-rows-only\tU+4E64 U+4E01', 'ü rows U+4E64 lie in no range that names them'),
    ('U+5300-U+5320\tstrokes\t3-4', 'range U+5300-U+5320 meets the range of line 8, which gives the same sort of fact'),
    ('U+5300-U+5320\tu-rows\t-', 'range U+5300-U+5320 meets the range of line 7, which gives the same sort of fact'),
]


def appended(root, name, line):
    """Appends line to the copy of name under root; its line number."""
    path = root / name
    text = path.read_text(encoding='utf-8')
    path.write_text(text + line + '\n', encoding='utf-8')
    return text.count('\n') + 1


def files_under(root):
    return sorted(str(p.relative_to(root)) for p in root.rglob('*') if p.is_file())


def run(root, *args, cwd=None):
    """The generator on root, run from cwd: by default root itself, from where it names files as it does from the
    repository without --root. A run that hangs fails the test."""
    return subprocess.run([sys.executable, str(REPOSITORY / 'tools' / 'generate_table.py'), '--root', str(root), *args],
                          cwd=cwd or root, capture_output=True, text=True, encoding='utf-8', timeout=RUN_TIMEOUT)


def run_in_process(root, *args):
    """(exit code, stdout, stderr) of the generator on root run inside this process, where its modules can be
    patched; from root, as run() does."""
    out, err, before = io.StringIO(), io.StringIO(), os.getcwd()
    os.chdir(root)
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
        try:
            generate_table.main(['--root', str(root), *args])
            code = 0
        except SystemExit as end:
            code = end.code
        finally:
            os.chdir(before)
    return code, out.getvalue(), err.getvalue()


class GeneratorTestCase(unittest.TestCase):
    def setUp(self):
        self.root = self.fresh_root()

    def fresh_root(self):
        """A temporary root holding copies of the inputs alone."""
        # A real path, as the current directory is, so that a name under the current directory comes out relative.
        root = Path(tempfile.mkdtemp()).resolve()
        self.addCleanup(shutil.rmtree, root)
        for name in INPUTS:
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(REPOSITORY / name, root / name)
        return root

    def copy_table(self, root=None):
        root = root or self.root
        shutil.copytree(REPOSITORY / TABLE[0], root / TABLE[0])
        (root / TABLE[1]).parent.mkdir(parents=True)
        shutil.copy(REPOSITORY / TABLE[1], root / TABLE[1])

    def edit(self, name, old, new, root=None):
        path = (root or self.root) / name
        text = path.read_text(encoding='utf-8')
        self.assertEqual(text.count(old), 1, old)
        path.write_text(text.replace(old, new), encoding='utf-8')

    def assertRefused(self, result, errors, files_before):
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(result.stderr.splitlines(), errors)
        self.assertNotIn('Traceback', result.stderr)
        self.assertEqual(files_under(self.root), files_before)


class BadInputTest(GeneratorTestCase):
    def test_each_bad_line_is_named_and_nothing_is_written(self):
        for name, cases in ((GIVEN, BAD_GIVEN_ROWS), (FACTS, BAD_SLICE_FACTS)):
            for line, message in cases:
                with self.subTest(file=name, line=line):
                    self.root = self.fresh_root()
                    number = appended(self.root, name, line)
                    self.assertRefused(run(self.root), [f'{name}:{number}: {message}'], sorted(INPUTS))

    def test_a_line_that_is_not_utf8_is_named(self):
        # (file, lines appended, the message of each in turn)
        cases = [
            (GIVEN, [b'U+4E01\td\xffng\t-\t-\t-\t-\t-\t-'],
             ['not valid UTF-8: invalid start byte at byte 9 of the line']),
            (GIVEN, [b'U+4E01\t\xed\xa0\x80\t-\t-\t-\t-\t-\t-'],  # a surrogate
             ['not valid UTF-8: invalid continuation byte at byte 8 of the line']),
            (FACTS, [b'U+4E00-U+4E10\tstrokes\t1-\xe4\xb8'],
             ['not valid UTF-8: unexpected end of data at byte 25 of the line']),
            # The lines after one that is not UTF-8 are still checked.
            (GIVEN, [b'U+4E01\td\xffng\t-\t-\t-\t-\t-\t-', b'U+9FA6\t-\t-\t-\t-\t-\t-\t-'],
             ['not valid UTF-8: invalid start byte at byte 9 of the line', 'U+9FA6 lies outside U+4E00-U+9FA5']),
        ]
        for name, lines, problems in cases:
            with self.subTest(file=name, lines=lines):
                self.root = self.fresh_root()
                path = self.root / name
                first = path.read_bytes().count(b'\n') + 1
                path.write_bytes(path.read_bytes() + b''.join(line + b'\n' for line in lines))
                errors = [f'{name}:{first + i}: {problem}' for i, problem in enumerate(problems)]
                self.assertRefused(run(self.root), errors, sorted(INPUTS))

    def test_every_bad_line_of_both_files_is_named(self):
        first = appended(self.root, GIVEN, 'U+9FA6\t-\t-\t-\t-\t-\t-\t-')
        second = appended(self.root, GIVEN, ROW.format('ding'))
        facts = appended(self.root, FACTS, 'U+9A2C-9FA5\tstrokes\t3-51')
        self.assertRefused(run(self.root), [
            f'{GIVEN}:{first}: U+9FA6 lies outside U+4E00-U+9FA5',
            f'{GIVEN}:{second}: pinyinLower "ding" of a row without kind: no tone mark',
            f'{FACTS}:{facts}: range "U+9A2C-9FA5" is not of the form U+XXXX-U+YYYY',
        ], sorted(INPUTS))

    def test_a_fixed_text_that_no_source_reading_fits_is_named(self):
        # The fixed zhuyin asks for a reading of U+4E01 that none of the sources gives.
        number = appended(self.root, GIVEN, 'U+4E01\t-\t-\t-\tㄅㄚ\t-\t-\t-')
        self.assertRefused(run(self.root), [
            f"{GIVEN}:{number}: U+4E01: no reading in the sources agrees with the fixed fields "
            "['-', '-', '-', 'ㄅㄚ', '-', '-']"], sorted(INPUTS))

    def test_a_zdic_line_of_another_form_is_named(self):
        form = 'not an entry of the form U+XXXX: READING[,READING]  # CHARACTER'
        # (line, its readings or None where it is of another form); comment and blank lines are skipped.
        cases = [
            ('U+4E3A: wéi,wèi  # 为', ['wéi', 'wèi']),
            ('U+4E3A:wèi   # 为   and a note', ['wèi']),
            ('U+4E3A: wéi', ['wéi']),
            ('U+4E3A wéi,wèi  # 为', None),
            ('U+4e3a: wéi  # 为', None),
            ('U+4E3A:  # 为', None),
            ('U+4E3A: wéi,,wèi  # 为', None),
            ('U+4E3A: wéi wèi  # 为', None),
            (' U+4E3A: wéi  # 为', None),
            ('4E3A: wéi  # 为', None),
        ]
        zdic = self.root / 'zdic.txt'
        for line, readings in cases:
            with self.subTest(line):
                zdic.write_text(f'# readings\n\n \t\n{line}\n', encoding='utf-8')
                errors = []
                found, _ = sources.read_zdic(zdic, errors)
                self.assertEqual(errors, [] if readings else [f'{zdic}:4: {form}'])
                self.assertEqual(found, {0x4E3A: readings} if readings else {})
        # The whole run: named, and nothing written.
        data = generate_table.DEFAULT_ZDIC.read_bytes()
        zdic.write_bytes(data.replace('U+4E3A: wéi,wèi'.encode(), 'U+4E3A wéi,wèi'.encode()))
        line = data[:data.index('U+4E3A: '.encode())].count(b'\n') + 1
        self.assertRefused(run(self.root, '--zdic', str(zdic)), [f'{zdic}:{line}: {form}'],
                           sorted(INPUTS + ('zdic.txt',)))

    def test_a_missing_zdic_names_its_folder_and_option(self):
        missing = self.root / 'zdic.txt'
        self.assertRefused(run(self.root, '--zdic', str(missing)), [
            f'{missing}: not found; zdic.txt belongs in ../shared/data/ beside the repository, or give its path with '
            '--zdic; README.md, "Where zdic.txt comes from", tells where to get it'], sorted(INPUTS))

    def test_a_missing_debian_source_names_its_package(self):
        for name, package in (('TERRA_PINYIN', 'rime-data-terra-pinyin'), ('STROKE_DICT', 'rime-data-stroke')):
            with self.subTest(package):
                missing = self.root / 'missing.dict.yaml'
                with mock.patch.object(sources, name, missing):
                    code, _, err = run_in_process(self.root)
                self.assertEqual(code, 1)
                self.assertEqual(err.splitlines(), [f'{missing}: not found; install the Debian package {package}'])
                self.assertEqual(files_under(self.root), sorted(INPUTS))

    def test_a_bad_stroke_sequence_is_named_and_nothing_is_written(self):
        stroke_dict = self.root / 'stroke.dict.yaml'
        stroke_dict.write_text('---\nname: stroke\n...\n\n丁\thz\n中\tszhs1\n', encoding='utf-8')
        with mock.patch.object(sources, 'STROKE_DICT', stroke_dict):
            code, _, err = run_in_process(self.root)
        self.assertEqual(code, 1)
        self.assertEqual(err.splitlines(), [f'{stroke_dict}:6: the stroke sequence of U+4E2D 中 holds "1"; one of the '
                                            'letters h, s, p, n and z per stroke expected'])
        self.assertEqual(files_under(self.root), sorted(INPUTS + ('stroke.dict.yaml',)))


class TableFilesTest(GeneratorTestCase):
    def test_clean_inputs_make_the_committed_files(self):
        # As committed, and as an editor elsewhere may save them: CR LF line ends and a byte-order mark.
        for case, saved in (('as committed', lambda text: text),
                            ('CR LF and a byte-order mark', lambda text: '\ufeff' + text.replace('\n', '\r\n'))):
            with self.subTest(case):
                self.root = self.fresh_root()
                for name in INPUTS:
                    (self.root / name).write_bytes(saved((REPOSITORY / name).read_text('utf-8')).encode('utf-8'))
                result = run(self.root)
                self.assertEqual(result.returncode, 0, result.stderr)
                made = [name for name in files_under(self.root) if name not in INPUTS]
                self.assertEqual(len(made), 1 + 16 + 1)  # the block list, 16 sources, the digests
                for name in made:
                    self.assertEqual((self.root / name).read_bytes(), (REPOSITORY / name).read_bytes(), name)

    def test_a_rewritten_file_keeps_its_mode_and_a_link_stays_a_link(self):
        self.copy_table()
        self.edit(GIVEN, ZHONG_GIVEN, ZHONG_GIVEN_CHANGED)
        rewritten, new = self.root / 'ruby/table/Readings4E00_5313.cpp', self.root / 'ruby/table/Readings9A2C_9FA5.cpp'
        rewritten.chmod(0o640)
        new.unlink()
        digests, elsewhere = self.root / TABLE[1], self.root / 'digests elsewhere.tsv'
        digests.rename(elsewhere)
        digests.symlink_to(elsewhere)
        old_digests = elsewhere.read_bytes()
        result = run(self.root)
        self.assertEqual(result.returncode, 0, result.stderr)
        umask = os.umask(0)
        os.umask(umask)
        self.assertEqual(stat.S_IMODE(rewritten.stat().st_mode), 0o640)
        self.assertEqual(stat.S_IMODE(new.stat().st_mode), 0o666 & ~umask)
        self.assertTrue(digests.is_symlink())
        self.assertNotEqual(elsewhere.read_bytes(), old_digests)

    def test_check_tells_the_rows_the_block_list_and_the_digests_that_differ(self):
        self.copy_table()
        self.edit('ruby/table/Readings4E00_5313.cpp', ZHONG_ROW, ZHONG_ROW.replace('{L"zhōng"', '{L"zhòng"'))
        # Two rows of a block trade places: told by place, not by the code points in their comments.
        path = self.root / 'ruby/table/Readings5828_5D3B.cpp'
        lines = path.read_text(encoding='utf-8').split('\n')
        at = next(i for i, line in enumerate(lines) if line.endswith('// U+5AE8 嫨'))
        lines[at], lines[at + 1] = lines[at + 1], lines[at]
        path.write_text('\n'.join(lines), encoding='utf-8')
        self.edit('ruby/table/ReadingBlocks.h', '    AddReadings8B54,\n', '    AddReadings8D48,\n')
        # One bit of the committed digest of the block U+4E64 flips.
        digest = re.search(r'^U\+4E64\t100\t([0-9a-f]{16})$', (self.root / TABLE[1]).read_text('utf-8'), re.M).group(1)
        altered = digest[:-1] + f'{int(digest[-1], 16) ^ 1:x}'
        self.edit(TABLE[1], f'U+4E64\t100\t{digest}', f'U+4E64\t100\t{altered}')
        result = run(self.root, '--check')
        self.assertEqual(result.returncode, 1, result.stderr)
        lines = result.stdout.splitlines()
        for expected in [
            'differs from what the generator makes: ruby/table/ReadingBlocks.h',
            'differs from what the generator makes: ruby/table/Readings4E00_5313.cpp',
            'differs from what the generator makes: ruby/table/Readings5828_5D3B.cpp',
            'differs from what the generator makes: tests/data/block_digests.tsv',
            '  ruby/table/Readings4E00_5313.cpp: U+4E2D 中 pinyinLower: committed "zhòng", generated "zhōng"',
            '  ruby/table/Readings5828_5D3B.cpp: U+5AE8 嫨 pinyinLower: committed "nèn", generated "hān"',
            '  ruby/table/Readings5828_5D3B.cpp: U+5AE9 嫩 pinyinKey: committed "HAN1,14;", generated "NEN4,14;"',
            '  ruby/table/ReadingBlocks.h: line 385: -     AddReadings8D48,',
            '  ruby/table/ReadingBlocks.h: line 385: +     AddReadings8B54,',
            f'  tests/data/block_digests.tsv: line 7: - U+4E64\t100\t{altered}',
        ]:
            self.assertIn(expected, lines)
        self.assertEqual(len([line for line in lines if ': committed "' in line]), 1 + 5 + 5)
        self.assertRegex(result.stdout, r'^rows by origin: pinyin given \d+, telling rows given whole \d+')

    def test_check_shows_twenty_differing_texts_then_a_count(self):
        self.copy_table()
        path = self.root / 'ruby/table/Readings4E00_5313.cpp'
        text = path.read_text(encoding='utf-8')
        # The keys of U+4E00..U+4E18, 25 rows, lose their semicolon.
        text, count = re.subn(r';"\}(,  // U\+4E(?:0.|1[0-8]) )', r'"}\1', text)
        self.assertEqual(count, 25)
        path.write_text(text, encoding='utf-8')
        lines = run(self.root, '--check').stdout.splitlines()
        shown = [line for line in lines if ' pinyinKey: committed ' in line]
        self.assertEqual(len(shown), 20)
        self.assertIn('  ruby/table/Readings4E00_5313.cpp: U+4E00 一 pinyinKey: committed "YI1,01", generated "YI1,01;"',
                      shown)
        self.assertIn('  ... and 5 more differing texts', lines)

    def test_check_names_a_missing_or_extra_row_line_before_the_shifted_rows(self):
        line = f'        {ZHONG_ROW}\n'
        block = 'ruby/table/Readings4E00_5313.cpp: AddReadings4E00 has'
        # (copies of the U+4E2D row line, the line telling it)
        for copies, told in ((2, f'{block} 101 rows, the generator makes 100; the first extra is U+4E2D 中'),
                             (0, f'{block} 99 rows, the generator makes 100; the first missing is U+4E2D 中')):
            with self.subTest(told=told):
                self.root = self.fresh_root()
                self.copy_table()
                self.edit('ruby/table/Readings4E00_5313.cpp', line, line * copies)
                lines = run(self.root, '--check').stdout.splitlines()
                self.assertIn(told, lines)
                first_row = next(i for i, shown in enumerate(lines) if ': committed "' in shown)
                self.assertLess(lines.index(told), first_row)

    def test_a_stray_file_in_the_table_folder_is_refused(self):
        self.copy_table()
        (self.root / 'ruby/table/Extra.cpp').write_text('int extra;\n', encoding='utf-8')
        self.edit('ruby/table/Readings4E00_5313.cpp', ZHONG_ROW, ZHONG_ROW.replace('{L"zhōng"', '{L"zhòng"'))
        stray = 'ruby/table/Extra.cpp: not made by the generator (CMake compiles every .cpp in ruby/table/); remove it'
        before = files_under(self.root)
        self.assertRefused(run(self.root, '--check'), [stray], before)
        self.assertRefused(run(self.root), [stray], before)
        self.assertIn('{L"zhòng", L"Zhōng",', (self.root / 'ruby/table/Readings4E00_5313.cpp').read_text('utf-8'))

    def test_files_are_named_as_they_open_from_the_current_directory(self):
        refused = self.root
        given = appended(refused, GIVEN, 'U+9FA6\t-\t-\t-\t-\t-\t-\t-')
        facts = appended(refused, FACTS, 'U+9A2C-9FA5\tstrokes\t3-51')
        (refused / 'ruby/table').mkdir(parents=True)
        (refused / 'ruby/table/Extra.cpp').write_text('int extra;\n', encoding='utf-8')
        checked = self.fresh_root()
        self.copy_table(checked)
        self.edit('ruby/table/Readings4E00_5313.cpp', ZHONG_ROW, ZHONG_ROW.replace('{L"zhōng"', '{L"zhòng"'), checked)
        (checked / 'ruby/table/Readings9A2C_9FA5.cpp').unlink()
        # Both roots lie in the same folder; from the repository a root-relative name would open its own files.
        for cwd, folder in ((refused.parent, lambda root: root.name), (REPOSITORY, str)):
            with self.subTest(cwd=str(cwd)):
                bad = run(refused, cwd=cwd)
                self.assertEqual(bad.stderr.splitlines(), [
                    f'{folder(refused)}/{GIVEN}:{given}: U+9FA6 lies outside U+4E00-U+9FA5',
                    f'{folder(refused)}/{FACTS}:{facts}: range "U+9A2C-9FA5" is not of the form U+XXXX-U+YYYY',
                    f'{folder(refused)}/ruby/table/Extra.cpp: not made by the generator (CMake compiles every .cpp in '
                    'ruby/table/); remove it'])
                lines = run(checked, '--check', cwd=cwd).stdout.splitlines()
                for expected in [
                    f'missing: {folder(checked)}/ruby/table/Readings9A2C_9FA5.cpp',
                    f'differs from what the generator makes: {folder(checked)}/ruby/table/Readings4E00_5313.cpp',
                    f'  {folder(checked)}/ruby/table/Readings4E00_5313.cpp: U+4E2D 中 pinyinLower: committed "zhòng", '
                    'generated "zhōng"',
                ]:
                    self.assertIn(expected, lines)

    def test_other_source_versions_are_notes_and_rows_decide(self):
        self.copy_table()
        # The committed headers name a rebuild of unicode-data.
        for path in (self.root / 'ruby/table').iterdir():
            text = path.read_text(encoding='utf-8')
            path.write_text(text.replace('unicode-data 15.0.0-1;', 'unicode-data 15.0.0-1+b7;'), encoding='utf-8')
        # A zdic.txt that differs from the recorded one outside the table's range only.
        other_zdic = self.root / 'zdic.txt'
        other_zdic.write_bytes(generate_table.DEFAULT_ZDIC.read_bytes().replace('U+277AA: là,liè'.encode(),
                                                                               'U+277AA: là,lliè'.encode()))
        other_digest = hashlib.sha256(other_zdic.read_bytes()).hexdigest()
        rebuilt = dict(sources.PACKAGE_VERSIONS, **{'unicode-data': '15.0.0-1+b7'})
        # (case, installed versions, zdic.txt, the notes on sources told)
        for case, versions, zdic, notes in (
                ('the sources the table was made from', sources.PACKAGE_VERSIONS, generate_table.DEFAULT_ZDIC, []),
                ('a rebuild of unicode-data', rebuilt, generate_table.DEFAULT_ZDIC,
                 ['unicode-data 15.0.0-1+b7 is installed; the table was made from 15.0.0-1 '
                  '(tools/sources.py PACKAGE_VERSIONS)']),
                ('another zdic.txt', sources.PACKAGE_VERSIONS, other_zdic,
                 [f'{other_zdic} has the SHA-256 {other_digest}; the table was made from zdic.txt of pinyin-data '
                  'commit 82759f9, whose SHA-256 is be9e08630b70a80d7af9a70a0754d92824de183692310e2db1cbe7cd2486654f '
                  '(tools/sources.py ZDIC_SHA256)'])):
            with self.subTest(case):
                with mock.patch.object(sources, 'installed_version', versions.get):
                    code, out, _ = run_in_process(self.root, '--check', '--zdic', str(zdic))
                # No row moved: only notes.
                self.assertEqual(code, 0, out)
                lines = out.splitlines()
                self.assertEqual([line for line in lines if 'the table was made from' in line], notes)
                self.assertIn('ruby/table/ReadingBlocks.h: only its leading comment differs from what the generator '
                              'writes; a normal run rewrites it', lines)

def spoiled(data):
    """data with the byte 0xFF put at the start of a line some thousands of bytes in, and that line's number."""
    at = data.index(b'\n', 5000) + 1
    return data[:at] + b'\xff' + data[at:], data[:at].count(b'\n') + 1


def bound_socket(path):
    """Leaves a Unix socket file at path."""
    with socket.socket(socket.AF_UNIX) as bound:
        bound.bind(str(path))


def snapshot(root):
    return {name: (root / name).read_bytes() for name in files_under(root)}


class FileErrorTest(GeneratorTestCase):
    """A file that cannot be read or written, a source or committed file that is not UTF-8: one line, exit 1, and
    every file as it was."""

    def assertFailed(self, code, err, errors, before):
        self.assertEqual(code, 1, err)
        self.assertEqual(err.splitlines(), errors)
        self.assertEqual(snapshot(self.root), before)

    def test_a_source_that_is_not_utf8_is_named(self):
        unihan = self.root / 'unihan'
        shutil.copytree(sources.UNIHAN_DIR, unihan, ignore=lambda _, names: [n for n in names
                                                                            if n not in sources.UNIHAN_FILES])
        zdic = self.root / 'zdic.txt'
        shutil.copy(generate_table.DEFAULT_ZDIC, zdic)
        # (the copy to spoil, how it is stored, the attribute of sources that names it or None for --zdic)
        cases = [
            (zdic, None, None),
            (unihan / 'Unihan_Readings.txt.bz2', bz2, None),
            (unihan / 'Unihan_IRGSources.txt.bz2', bz2, None),
            (unihan / 'Unihan_DictionaryLikeData.txt.bz2', bz2, None),
            (self.root / 'terra_pinyin.dict.yaml', None, 'TERRA_PINYIN'),
            (self.root / 'stroke.dict.yaml', None, 'STROKE_DICT'),
            (self.root / 'pinyin_dict.go', None, 'GO_PINYIN'),
        ]
        for path, stored, attribute in cases:
            with self.subTest(path.name):
                if attribute:
                    shutil.copy(getattr(sources, attribute), path)
                original = path.read_bytes()
                data, line = spoiled(bz2.decompress(original) if stored else original)
                path.write_bytes(bz2.compress(data) if stored else data)
                before = snapshot(self.root)
                patches = [mock.patch.object(sources, 'UNIHAN_DIR', unihan)]
                if attribute:
                    patches.append(mock.patch.object(sources, attribute, path))
                with contextlib.ExitStack() as stack:
                    for patch in patches:
                        stack.enter_context(patch)
                    code, _, err = run_in_process(self.root, '--zdic', str(zdic))
                self.assertFailed(code, err, [f'{path}:{line}: not valid UTF-8: invalid start byte at byte 1 of the '
                                              'line'], before)
                path.write_bytes(original)

    def test_check_names_a_committed_file_that_is_not_utf8(self):
        self.copy_table()
        name = 'ruby/table/Readings4E00_5313.cpp'
        path = self.root / name
        line = path.read_bytes().count(b'\n') + 1
        path.write_bytes(path.read_bytes() + b'\xff\xfe')
        before = snapshot(self.root)
        result = run(self.root, '--check')
        self.assertFailed(result.returncode, result.stderr,
                          [f'{name}:{line}: not valid UTF-8: invalid start byte at byte 1 of the line'], before)

    def test_a_file_in_the_way_leaves_every_file_as_it_was(self):
        # Files are to be written, and something else than a regular file stands in for one that is read. A FIFO
        # would block a run that opened it to wait for a writer, and a socket cannot be opened: each is told by its
        # kind. zdic.txt is given by a name under the root.
        in_the_way = 'ruby/table/Readings9004_9517.cpp'

        def put(make, name):
            (self.root / name).unlink(missing_ok=True)
            make(self.root / name)

        # (case, what stands in the way, the arguments, the error told)
        for case, setup, args, error in (
                ('a folder where an output belongs', lambda: put(os.mkdir, in_the_way), [],
                 f'{in_the_way}: cannot be read: Is a directory'),
                ('a FIFO where an output belongs', lambda: put(os.mkfifo, in_the_way), [],
                 f'{in_the_way}: cannot be read: a FIFO, not a regular file'),
                ('a FIFO as an input', lambda: put(os.mkfifo, GIVEN), [],
                 f'{GIVEN}: cannot be read: a FIFO, not a regular file'),
                ('a folder given as zdic.txt', lambda: put(os.mkdir, 'zdic'), ['--zdic', 'zdic'],
                 'zdic: cannot be read: Is a directory'),
                ('a FIFO given as zdic.txt', lambda: put(os.mkfifo, 'zdic'), ['--zdic', 'zdic'],
                 'zdic: cannot be read: a FIFO, not a regular file'),
                ('a socket given as zdic.txt', lambda: put(bound_socket, 'zdic'), ['--zdic', 'zdic'],
                 'zdic: cannot be read: a socket, not a regular file'),
                ('a character device given as zdic.txt', lambda: None, ['--zdic', os.devnull],
                 f'{os.devnull}: cannot be read: a character device, not a regular file'),
                ('a loop of links given as zdic.txt', lambda: put(lambda path: path.symlink_to('zdic'), 'zdic'),
                 ['--zdic', 'zdic'], 'zdic: cannot be read: Too many levels of symbolic links')):
            with self.subTest(case):
                self.root = self.fresh_root()
                self.changed_root()
                setup()
                before = snapshot(self.root)
                result = run(self.root, *args)
                self.assertFailed(result.returncode, result.stderr, [error], before)
                self.assertEqual(result.stdout, '')  # no report of rows, as if they had been written

    def test_a_link_that_would_write_elsewhere_is_refused(self):
        digests, first = TABLE[1], 'ruby/table/Readings4E00_5313.cpp'
        outside = Path(tempfile.mkdtemp()).resolve()
        self.addCleanup(shutil.rmtree, outside)
        (outside / 'digests.tsv').write_bytes((REPOSITORY / digests).read_bytes())
        # (case, the output made a link, where it leads, the error told, with ROOT for the root)
        for case, name, target, error in (
                ('a link to a file outside the root', digests, outside / 'digests.tsv',
                 f'{digests}: leads to {outside}/digests.tsv, outside ROOT; the generator writes only under its root'),
                ('a link that leads nowhere, outside the root', digests, outside / 'nowhere' / 'digests.tsv',
                 f'{digests}: a link to {outside}/nowhere/digests.tsv, which is not there; the generator writes '
                 'through a link only to what is there'),
                ('a link that leads nowhere, under the root', digests, Path('nowhere/digests.tsv'),
                 f'{digests}: a link to nowhere/digests.tsv, which is not there; the generator writes through a link '
                 'only to what is there'),
                ('a folder link that leads nowhere, under the root', 'tests/data', Path('../nowhere'),
                 'tests/data: a link to ../nowhere, which is not there; the generator writes through a link only to '
                 'what is there'),
                ('two outputs that are one file', 'ruby/table/Readings5314_5827.cpp', Path('Readings4E00_5313.cpp'),
                 f'ruby/table/Readings5314_5827.cpp: the same file as {first}; each generated file must be a file of '
                 'its own')):
            with self.subTest(case):
                self.root = self.fresh_root()
                self.changed_root()
                shutil.rmtree(self.root / name) if (self.root / name).is_dir() else (self.root / name).unlink()
                (self.root / name).symlink_to(target)
                before, outside_before = snapshot(self.root), snapshot(outside)
                result = run(self.root)
                self.assertFailed(result.returncode, result.stderr, [error.replace('ROOT', str(self.root))], before)
                self.assertEqual(result.stdout, '')
                self.assertEqual(snapshot(outside), outside_before)
                self.assertFalse((outside / 'nowhere').exists())
                self.assertFalse((self.root / 'nowhere').exists())

    def changed_root(self):
        """The committed table under the root but for its last source, and U+4E2D changed: a run is to write the
        first source, the last one and the digests, in that order."""
        self.copy_table()
        (self.root / 'ruby/table/Readings9A2C_9FA5.cpp').unlink()
        self.edit(GIVEN, ZHONG_GIVEN, ZHONG_GIVEN_CHANGED)

    def test_a_failed_write_or_rename_leaves_every_file_as_it_was(self):
        self.changed_root()
        before = snapshot(self.root)
        digests = TABLE[1]
        # (step, its module, what it raises on the third file, after the other two were written or renamed into place;
        #  the error told, or None where the exception goes on)
        for step, module, raised, error in (
                ('mkstemp', tempfile, OSError(errno.ENOSPC, os.strerror(errno.ENOSPC)),
                 f'{digests}: cannot be written: No space left on device'),
                ('replace', os, OSError(errno.EPERM, os.strerror(errno.EPERM)),
                 f'{digests}: cannot be replaced: Operation not permitted'),
                ('replace', os, KeyboardInterrupt(), None)):
            with self.subTest(step=step, raised=repr(raised)):
                real, calls = getattr(module, step), []

                def failing_third(*args, **kwargs):
                    calls.append(args)
                    if len(calls) == 3:
                        raise raised
                    return real(*args, **kwargs)

                with mock.patch.object(module, step, failing_third):
                    if error:
                        code, _, err = run_in_process(self.root)
                        self.assertFailed(code, err, [error], before)
                    else:
                        self.assertRaises(KeyboardInterrupt, run_in_process, self.root)
                        self.assertEqual(snapshot(self.root), before)

    def test_an_output_that_cannot_be_written_is_named_before_any_file_is(self):
        self.changed_root()
        before = snapshot(self.root)
        full = open('/dev/full', 'w')
        self.addCleanup(full.close)
        for case, stdout, preexec, reason in (('a full device', full, None, 'No space left on device'),
                                              ('closed', None, lambda: os.close(1), 'Bad file descriptor')):
            with self.subTest(case):
                result = subprocess.run([sys.executable, str(REPOSITORY / 'tools' / 'generate_table.py'), '--root',
                                         str(self.root)], stdout=stdout, stderr=subprocess.PIPE, preexec_fn=preexec,
                                        text=True)
                self.assertFailed(result.returncode, result.stderr,
                                  [f'generate_table.py: cannot write the output: {reason}'], before)

    def test_an_output_that_cannot_encode_the_characters_gets_escapes(self):
        self.copy_table()
        self.edit('ruby/table/Readings4E00_5313.cpp', ZHONG_ROW, ZHONG_ROW.replace('{L"zhōng"', '{L"zhòng"'))
        result = subprocess.run([sys.executable, str(REPOSITORY / 'tools' / 'generate_table.py'), '--root',
                                 str(self.root), '--check'], capture_output=True, cwd=self.root,
                                env=dict(os.environ, PYTHONIOENCODING='ascii'))
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(result.stderr, b'')
        told = '  ruby/table/Readings4E00_5313.cpp: U+4E2D 中 pinyinLower: committed "zhòng", generated "zhōng"'
        self.assertIn(told.encode('ascii', 'backslashreplace'), result.stdout.splitlines())



# Runs generate_table.py as a script, with one step of the run hooked: right after the calls of the step that the
# third argument numbers, the process sends itself the signals named there, {"1": ["SIGINT"], "2": ["SIGTERM"]}. The
# step is a function of a module, "os.replace", or "import.sources": as that module starts to load. The fourth
# argument names the signals ignored from the start, as nohup ignores SIGHUP; the others start with their default
# action. The rest are the generator's arguments.
SIGNALLING_RUN = """
import importlib, json, os, runpy, signal, sys
tools, hook, signals, ignored, *arguments = sys.argv[1:]
sys.path.insert(0, tools)
import stop_signals
owner, step = hook.split('.')
signals, calls = json.loads(signals), []
# Whatever this test was started with: a shell starts a job in the background with SIGINT ignored.
for signum in stop_signals.STOPPING:
    signal.signal(signum, signal.SIG_IGN if signum.name in json.loads(ignored) else signal.SIG_DFL)

def send():
    calls.append(None)
    sent = signals.get(str(len(calls)), [])
    # Several signals come at once: all are sent before any is let through.
    mask = signal.pthread_sigmask(signal.SIG_BLOCK, [signal.Signals[name] for name in sent])
    for name in sent:
        os.kill(os.getpid(), signal.Signals[name])
    signal.pthread_sigmask(signal.SIG_SETMASK, mask)

if owner == 'import':
    class Signalling:
        def find_spec(self, name, path=None, target=None):
            if name == step:
                send()
            return None
    sys.meta_path.insert(0, Signalling())
else:
    module = importlib.import_module(owner)
    real = getattr(module, step)

    def signalling(*args, **kwargs):
        result = real(*args, **kwargs)
        send()
        return result

    setattr(module, step, signalling)
script = os.path.join(tools, 'generate_table.py')
sys.argv = [script] + arguments
runpy.run_path(script, run_name='__main__')
"""


class SignalTest(GeneratorTestCase):
    """SIGINT, SIGTERM and SIGHUP at any moment leave the generated files all old or all new and no temporary file,
    and are told in one line; after SIGKILL, a later run names and removes what it left."""

    def setUp(self):
        super().setUp()
        self.copy_table()
        # Every generated file is stale, so that a write run replaces all of them.
        self.outputs = [name for name in files_under(self.root) if name not in INPUTS]
        for name in self.outputs:
            with open(self.root / name, 'a', encoding='utf-8') as f:
                f.write('# stale\n' if name.endswith('.tsv') else '// stale\n')
        self.old = self.outputs_now()
        self.new = {name: (REPOSITORY / name).read_bytes() for name in self.outputs}

    def outputs_now(self):
        return {name: (self.root / name).read_bytes() for name in self.outputs}

    def signalled(self, hook, signals, *args, ignored=()):
        """The generator on the root with hook's calls numbered in signals, {1: 'SIGTERM SIGINT'}, followed by those
        signals."""
        sent = json.dumps({str(call): names.split() for call, names in signals.items()})
        return subprocess.run([sys.executable, '-c', SIGNALLING_RUN, str(REPOSITORY / 'tools'), hook, sent,
                               json.dumps(ignored), '--root', str(self.root), *args],
                              cwd=self.root, capture_output=True, text=True, timeout=RUN_TIMEOUT)

    def temporaries(self):
        return [str(path.relative_to(self.root)) for path in self.root.rglob('*.tmp')]

    def test_a_stopping_signal_leaves_the_files_all_old_or_all_new(self):
        self.assertEqual(len(self.outputs), 18)
        stopped = 'generate_table.py: stopped by {}; the generated files are as they were'
        # (case, the step hooked, {its call: the signals sent right after it}, the signals ignored from the start,
        #  the generator's arguments, the files after, the exit status, standard error)
        for case, hook, signals, ignored, args, after, status, told in (
                ('while the sources are read', 'sources.read_zdic', {1: 'SIGTERM'}, [], [], 'old',
                 -signal.SIGTERM, [stopped.format('SIGTERM')]),
                ('while the modules load', 'import.sources', {1: 'SIGTERM'}, [], [], 'old', -signal.SIGTERM,
                 [stopped.format('SIGTERM')]),
                ('two at once, while the sources are read', 'sources.read_zdic', {1: 'SIGTERM SIGINT'}, [], [],
                 'old', -signal.SIGINT, [stopped.format('SIGINT')]),
                ('once the first temporary file is there', 'tempfile.mkstemp', {1: 'SIGINT'}, [], [], 'old',
                 -signal.SIGINT, [stopped.format('SIGINT')]),
                ('once the first file is replaced', 'os.replace', {1: 'SIGHUP'}, [], [], 'old', -signal.SIGHUP,
                 [stopped.format('SIGHUP')]),
                ('once the last file is replaced', 'os.replace', {18: 'SIGTERM'}, [], [], 'old', -signal.SIGTERM,
                 [stopped.format('SIGTERM')]),
                ('again while the replaced file is put back', 'os.replace', {1: 'SIGINT', 2: 'SIGTERM'}, [], [],
                 'old', -signal.SIGINT, [stopped.format('SIGINT')]),
                ('after the run has finished replacing', 'stop_signals.finished', {1: 'SIGTERM'}, [], [], 'new', 0,
                 []),
                ('SIGHUP ignored from the start, as under nohup', 'os.replace', {1: 'SIGHUP'}, ['SIGHUP'], [], 'new',
                 0, []),
                ('a check run, after its report', 'builtins.print', {1: 'SIGHUP'}, [], ['--check'], 'old',
                 -signal.SIGHUP, [stopped.format('SIGHUP')]),
                ('a check run, once it has ended with its status', 'stop_signals.hold_until_exit', {1: 'SIGTERM'}, [],
                 ['--check'], 'old', 1, [])):
            with self.subTest(case):
                for name, data in self.old.items():
                    (self.root / name).write_bytes(data)
                result = self.signalled(hook, signals, *args, ignored=ignored)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertEqual(result.stderr.splitlines(), told)
                self.assertEqual(self.outputs_now(), self.old if after == 'old' else self.new)
                self.assertEqual(self.temporaries(), [])

    def test_a_later_run_names_and_removes_the_temporary_files_of_a_killed_one(self):
        # The digests are a link to a file elsewhere under the root, beside which their temporary file is made.
        digests, elsewhere = self.root / TABLE[1], self.root / 'elsewhere' / 'digests.tsv'
        elsewhere.parent.mkdir()
        digests.rename(elsewhere)
        digests.symlink_to(elsewhere)
        # Killed once every temporary file is written, before any rename.
        killed = self.signalled('tempfile.mkstemp', {18: 'SIGKILL'})
        self.assertEqual(killed.returncode, -signal.SIGKILL, killed.stderr)
        left = sorted(self.temporaries())
        self.assertEqual(len(left), 18)
        self.assertEqual({str(Path(name).parent) for name in left}, {'ruby/table', 'elsewhere'})
        self.assertEqual(self.outputs_now(), self.old)
        check = run(self.root, '--check')
        self.assertEqual(check.returncode, 1)
        self.assertEqual(check.stderr.splitlines(), [
            f'{name}: left by an interrupted run of the generator; remove it, or let a write run remove it'
            for name in left])
        # A write run removes them first thing, even one that is refused.
        number = appended(self.root, GIVEN, 'U+9FA6\t-\t-\t-\t-\t-\t-\t-')
        refused = run(self.root)
        self.assertEqual(refused.returncode, 1)
        self.assertEqual(refused.stderr.splitlines(), [f'{GIVEN}:{number}: U+9FA6 lies outside U+4E00-U+9FA5'])
        self.assertEqual(refused.stdout.splitlines(),
                         [f'{name}: left by an interrupted run of the generator; removed' for name in left])
        self.assertEqual(self.temporaries(), [])
        self.assertEqual(self.outputs_now(), self.old)
        # With the input mended, the run goes through, and the digests are still a link.
        shutil.copy(REPOSITORY / GIVEN, self.root / GIVEN)
        written = run(self.root)
        self.assertEqual(written.returncode, 0, written.stderr)
        self.assertEqual(self.outputs_now(), self.new)
        self.assertTrue(digests.is_symlink())

def missing_sources():
    """One line for each reading source that these tests, which run the generator on the real sources, miss."""
    missing = []
    if not generate_table.DEFAULT_ZDIC.is_file():
        missing.append(f'{generate_table.DEFAULT_ZDIC}: not found; the generator\'s tests read zdic.txt from '
                       '../shared/data/ beside the repository; README.md, "Where zdic.txt comes from", tells where to '
                       'get it')
    return missing + sources.missing_packaged_sources()


if __name__ == '__main__':
    # Said once, rather than as one failed comparison per test.
    missing = missing_sources()
    if missing:
        sys.exit('\n'.join(missing))
    unittest.main()
