"""Readers of the reading sources: candidate pinyin readings and stroke counts per code point, in source order."""

import bz2
import hashlib
import os
import re
import unicodedata
from pathlib import Path

import pinyin
from inputs import FIRST, LAST
from text_files import file_lines, read_bytes, reason, text_lines

UNIHAN_DIR = Path('/usr/share/unicode')
TERRA_PINYIN = Path('/usr/share/rime-data/terra_pinyin.dict.yaml')
GO_PINYIN = Path('/usr/share/gocode/src/github.com/mozillazg/go-pinyin/pinyin_dict.go')
STROKE_DICT = Path('/usr/share/rime-data/stroke.dict.yaml')
# Horizontal, vertical, left-falling, right-falling and turning: one letter per stroke.
STROKE_LETTERS = frozenset('hspnz')
UNIHAN_READING_FIELDS = ('kMandarin', 'kHanyuPinlu', 'kXHC1983', 'kHanyuPinyin')
UNIHAN_ENTRY = re.compile(r'U\+([0-9A-F]{4,6})\t(\w+)\t(.*)')
STROKE_COUNTS = re.compile(r'[1-9][0-9]*(?: [1-9][0-9]*)*')
UNIHAN_FILES = ('Unihan_Readings.txt.bz2', 'Unihan_IRGSources.txt.bz2', 'Unihan_DictionaryLikeData.txt.bz2')
DPKG_STATUS = Path('/var/lib/dpkg/status')
# The Debian packages of the sources, at the versions the committed table was made from. The generated headers
# record these; an installed version that differs is reported, and --check then shows whether any row moved.
PACKAGE_VERSIONS = {
    'unicode-data': '15.0.0-1',
    'rime-data-terra-pinyin': '0.0~git20230206.9427853-1',
    'golang-github-mozillazg-go-pinyin-dev': '0.19.0+ds.1-1+b6',
    'rime-data-stroke': '0.0~git20230204.c8bc405-1',
}


# zdic.txt as the committed table was made from it: the file of pinyin-data at this commit, and its SHA-256. The
# generated headers record the commit; a zdic.txt with another digest is reported, and --check then shows whether any
# row moved.
ZDIC_COMMIT = '82759f9'
ZDIC_SHA256 = 'be9e08630b70a80d7af9a70a0754d92824de183692310e2db1cbe7cd2486654f'
# U+4E2D: zhōng,zhòng  # 中   (the comment is optional; the readings hold no white space, commas or "#")
ZDIC_ENTRY = re.compile(r'U\+([0-9A-F]{4,6}):[ \t]*([^\s#,]+(?:,[^\s#,]+)*)[ \t]*(?:#.*)?')


def missing_sources(zdic_path):
    """One line for each source file that is not there, saying where it comes from."""
    zdic = _missing(zdic_path, 'zdic.txt belongs in ../shared/data/ beside the repository, or give its path with '
                    '--zdic; README.md, "Where zdic.txt comes from", tells where to get it')
    return ([zdic] if zdic else []) + missing_packaged_sources()


def missing_packaged_sources():
    """One line for each source file of a Debian package that is not there, naming the package."""
    packaged = [(UNIHAN_DIR / name, 'unicode-data') for name in UNIHAN_FILES] + [
        (TERRA_PINYIN, 'rime-data-terra-pinyin'), (GO_PINYIN, 'golang-github-mozillazg-go-pinyin-dev'),
        (STROKE_DICT, 'rime-data-stroke')]
    missing = [_missing(path, f'install the Debian package {package}') for path, package in packaged]
    return [line for line in missing if line]


def _missing(path, where_from):
    """None when path leads to something; else "not found" and where_from when nothing is there, a link that leads
    nowhere included, or the system's reason, such as a loop of links, which is no "not found"."""
    try:
        os.stat(path)
    except FileNotFoundError:
        return f'{path}: not found; {where_from}'
    except OSError as problem:
        return f'{path}: cannot be read: {reason(problem)}'
    return None


def _nfc(text):
    return unicodedata.normalize('NFC', text.strip())


def read_zdic(path, errors):
    """(readings, SHA-256 of the file or None): U+4E2D: zhōng,zhòng  # 中  ->  {0x4E2D: ['zhōng', 'zhòng']}. Besides
    such entries the file has only comment and blank lines; any other line adds an error."""
    readings, data = {}, read_bytes(Path(path), str(path), errors)
    if data is None:
        return readings, None
    for number, line in text_lines(data, str(path), errors):
        if not line.strip() or line.startswith('#'):
            continue
        m = ZDIC_ENTRY.fullmatch(line)
        if m:
            readings[int(m.group(1), 16)] = [_nfc(r) for r in m.group(2).split(',')]
        else:
            errors.append(f'{path}:{number}: not an entry of the form U+XXXX: READING[,READING]  # CHARACTER')
    return readings, hashlib.sha256(data).hexdigest()


def _unihan_lines(name, errors):
    """(line number, code point, field, value) of each entry of a Unihan file; a malformed entry adds an error."""
    path = UNIHAN_DIR / name
    for number, line in file_lines(path, str(path), errors, decompress=bz2.decompress):
        if line.startswith('U+'):
            m = UNIHAN_ENTRY.fullmatch(line)
            if m:
                yield number, int(m.group(1), 16), m.group(2), m.group(3)
            else:
                errors.append(f'{path}:{number}: not an entry of the form U+XXXX<TAB>field<TAB>value')


def _unihan_readings(field, value):
    """The readings of a field's value, or None when it is not of the field's form."""
    if field == 'kMandarin':
        return value.split()
    if field == 'kHanyuPinlu':  # zhōng(4875) zhòng(66)
        return [re.sub(r'\(.*\)$', '', r) for r in value.split()]
    # kXHC1983 and kHanyuPinyin: location(s):reading[,reading] ...
    entries = [entry.split(':', 1) for entry in value.split()]
    if any(len(entry) != 2 for entry in entries):
        return None
    return [r for _, readings in entries for r in readings.split(',')]


def read_unihan(errors):
    """({code point: readings in field order}, {code point: stroke counts})."""
    by_field = {}
    for number, cp, field, value in _unihan_lines(UNIHAN_FILES[0], errors):
        if field in UNIHAN_READING_FIELDS:
            readings = _unihan_readings(field, value)
            if readings is None:
                errors.append(f'{UNIHAN_DIR / UNIHAN_FILES[0]}:{number}: {field} "{value}" is not of the form '
                              'LOCATION:READING[,READING] ...')
                continue
            by_field.setdefault(cp, {})[field] = [_nfc(r) for r in readings]
    readings = {cp: [r for f in UNIHAN_READING_FIELDS for r in fields.get(f, [])] for cp, fields in by_field.items()}
    strokes = {}
    for name in UNIHAN_FILES[1:]:
        for number, cp, field, value in _unihan_lines(name, errors):
            if field == 'kTotalStrokes':
                if not STROKE_COUNTS.fullmatch(value):
                    errors.append(f'{UNIHAN_DIR / name}:{number}: kTotalStrokes "{value}" is not a list of numbers')
                    continue
                strokes[cp] = [int(v) for v in value.split()]
    return readings, strokes


def _rime_entries(path, errors):
    """(line number, tab-separated cells) of the entries of a Rime dictionary: the lines after the "..." that ends
    its header, but blank and comment lines. A file without that line adds an error and yields nothing."""
    data = read_bytes(path, str(path), errors)
    if data is None:
        return
    lines = list(text_lines(data, str(path), errors))
    end = next((i for i, (_, line) in enumerate(lines) if line.split('#')[0].strip() == '...'), None)
    if end is None:
        errors.append(f'{path}: no "..." line ends the header; is this a Rime dictionary?')
        return
    for number, line in lines[end + 1:]:
        if line and not line.startswith('#'):
            yield number, line.split('\t')


def _of_the_table(text):
    return len(text) == 1 and FIRST <= ord(text) <= LAST


def read_terra_pinyin(errors):
    """Single-character entries of Terra Pinyin, tone digits turned into marks."""
    readings = {}
    for _, parts in _rime_entries(TERRA_PINYIN, errors):
        if len(parts) >= 2 and len(parts[0]) == 1 and parts[1] and ' ' not in parts[1]:
            marked = pinyin.from_tone_digit(parts[1])
            if marked is not None:
                readings.setdefault(ord(parts[0]), []).append(marked)
    return readings


def read_stroke_dict(errors):
    """{code point: stroke counts} of the table's characters in the stroke-order dictionary, in the order of its
    entries: the length of each stroke sequence. Its main table of Taiwan forms comes first and a table of mainland
    forms follows, so a character's last entry is its mainland form where the file has one. A sequence with a letter
    other than h, s, p, n and z adds an error."""
    counts = {}
    for number, parts in _rime_entries(STROKE_DICT, errors):
        if not _of_the_table(parts[0]):
            continue
        sequence = parts[1] if len(parts) > 1 else ''
        foreign = next((ch for ch in sequence if ch not in STROKE_LETTERS), None)
        if not sequence or foreign is not None:
            problem = f'holds "{foreign}"' if foreign else 'is empty'
            errors.append(f'{STROKE_DICT}:{number}: the stroke sequence of U+{ord(parts[0]):04X} {parts[0]} '
                          f'{problem}; one of the letters h, s, p, n and z per stroke expected')
            continue
        counts.setdefault(ord(parts[0]), []).append(len(sequence))
    return counts


def read_go_pinyin(errors):
    """0x4E2D: "zhōng,zhòng", // 中  ->  {0x4E2D: ['zhōng', 'zhòng']}, one entry per line."""
    readings = {}
    for _, line in file_lines(GO_PINYIN, str(GO_PINYIN), errors):
        m = re.search(r'0x([0-9A-F]+):\s*"([^"]*)"', line)
        if m:
            readings[int(m.group(1), 16)] = [_nfc(r) for r in m.group(2).split(',') if r]
    return readings


def installed_version(name):
    """The installed Debian version of a package, or None."""
    try:
        # Only the ASCII fields count, so a stray byte elsewhere does not matter.
        status = DPKG_STATUS.read_text(encoding='utf-8', errors='replace')
    except OSError:
        return None
    m = re.search(rf'^Package: {re.escape(name)}\n(?:[^\n]+\n)*?Version: (\S+)', status, re.M)
    return m.group(1) if m else None


def version_notes(zdic_path, zdic_digest):
    """One line for each source package whose installed version is not the one the table was made from, and one for
    a zdic.txt whose digest is not that of the file it was made from."""
    notes = []
    if zdic_digest is not None and zdic_digest != ZDIC_SHA256:
        notes.append(f'{zdic_path} has the SHA-256 {zdic_digest}; the table was made from zdic.txt of pinyin-data '
                     f'commit {ZDIC_COMMIT}, whose SHA-256 is {ZDIC_SHA256} (tools/sources.py ZDIC_SHA256)')
    for name, expected in PACKAGE_VERSIONS.items():
        installed = installed_version(name)
        if installed != expected:
            notes.append(f'{name} {installed or "(version unknown)"} is installed; the table was made from {expected} '
                         '(tools/sources.py PACKAGE_VERSIONS)')
    return notes
