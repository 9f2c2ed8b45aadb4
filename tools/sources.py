"""Readers of the reading sources: candidate pinyin readings and stroke counts per code point, in source order."""

import bz2
import re
import unicodedata
from pathlib import Path

import pinyin

UNIHAN_DIR = Path('/usr/share/unicode')
TERRA_PINYIN = Path('/usr/share/rime-data/terra_pinyin.dict.yaml')
GO_PINYIN = Path('/usr/share/gocode/src/github.com/mozillazg/go-pinyin/pinyin_dict.go')
UNIHAN_READING_FIELDS = ('kMandarin', 'kHanyuPinlu', 'kXHC1983', 'kHanyuPinyin')


def _nfc(text):
    return unicodedata.normalize('NFC', text.strip())


def read_zdic(path):
    """U+4E2D: zhōng,zhòng  # 中  ->  {0x4E2D: ['zhōng', 'zhòng']}"""
    readings = {}
    for line in Path(path).read_text(encoding='utf-8').splitlines():
        m = re.match(r'U\+([0-9A-F]+):\s*([^#]*)', line)
        if m:
            readings[int(m.group(1), 16)] = [_nfc(r) for r in m.group(2).split(',') if r.strip()]
    return readings


def _unihan_lines(name):
    with bz2.open(UNIHAN_DIR / name, 'rt', encoding='utf-8') as f:
        for line in f:
            if line.startswith('U+'):
                cp, field, value = line.rstrip('\n').split('\t', 2)
                yield int(cp[2:], 16), field, value


def _unihan_readings(field, value):
    if field == 'kMandarin':
        return value.split()
    if field == 'kHanyuPinlu':  # zhōng(4875) zhòng(66)
        return [re.sub(r'\(.*\)$', '', r) for r in value.split()]
    # kXHC1983 and kHanyuPinyin: location(s):reading[,reading] ...
    return [r for entry in value.split() for r in entry.split(':', 1)[1].split(',')]


def read_unihan():
    """({code point: readings in field order}, {code point: stroke counts})."""
    by_field = {}
    for cp, field, value in _unihan_lines('Unihan_Readings.txt.bz2'):
        if field in UNIHAN_READING_FIELDS:
            by_field.setdefault(cp, {})[field] = [_nfc(r) for r in _unihan_readings(field, value)]
    readings = {cp: [r for f in UNIHAN_READING_FIELDS for r in fields.get(f, [])] for cp, fields in by_field.items()}
    strokes = {}
    for name in ('Unihan_IRGSources.txt.bz2', 'Unihan_DictionaryLikeData.txt.bz2'):
        for cp, field, value in _unihan_lines(name):
            if field == 'kTotalStrokes':
                strokes[cp] = [int(v) for v in value.split()]
    return readings, strokes


def read_terra_pinyin():
    """Single-character entries of Terra Pinyin, tone digits turned into marks."""
    readings = {}
    for line in TERRA_PINYIN.read_text(encoding='utf-8').splitlines():
        parts = line.split('\t')
        if len(parts) >= 2 and len(parts[0]) == 1 and parts[1] and ' ' not in parts[1]:
            marked = pinyin.from_tone_digit(parts[1])
            if marked is not None:
                readings.setdefault(ord(parts[0]), []).append(marked)
    return readings


def read_go_pinyin():
    readings = {}
    for m in re.finditer(r'0x([0-9A-F]+):\s*"([^"]*)"', GO_PINYIN.read_text(encoding='utf-8')):
        readings[int(m.group(1), 16)] = [_nfc(r) for r in m.group(2).split(',') if r]
    return readings


def package_version(name):
    """The installed Debian version of a package, for the generated files' headers."""
    status = Path('/var/lib/dpkg/status').read_text(encoding='utf-8')
    m = re.search(rf'^Package: {re.escape(name)}\n(?:[^\n]+\n)*?Version: (\S+)', status, re.M)
    return m.group(1) if m else 'unknown'
