"""Compares the committed generated files with what the generator makes now and tells what differs: rows field by
field, other lines as a diff. The leading comment lines (source versions among them) are not compared."""

import difflib
import re

from inputs import FIELDS
from table_files import block_name

ROW_LINE = re.compile(r'( {8}\{)(.*)(\},  // U\+([0-9A-F]{4}) .*)')
TEXT = re.compile(r'L?"((?:[^"\\]|\\.)*)"')
BLOCK_START = re.compile(r'void AddReadings([0-9A-F]{4})\(Rubydata& data\) \{')
SHOWN = 20


def split_header(path, text):
    """(leading comment lines, the rest) of a generated file."""
    comment = '#' if path.endswith('.tsv') else '//'
    lines = text.split('\n')
    n = next((i for i, line in enumerate(lines) if not line.startswith(comment)), len(lines))
    return lines[:n], lines[n:]


def _unescape(text):
    return re.sub(r'\\(.)', r'\1', text)


def rows_and_skeleton(body):
    """({code point: texts}, {block's first code point: the code points in its row lines' comments}, the lines with
    each row's texts left out). A row's code point is its place in its block, not its comment, so that rows moved
    inside a block show as changed rows."""
    rows, blocks, skeleton, cp = {}, {}, [], None
    for line in body:
        start = BLOCK_START.fullmatch(line)
        if start:
            cp = int(start.group(1), 16)
            commented = blocks.setdefault(cp, [])
        row = ROW_LINE.fullmatch(line)
        if row and cp is not None:
            rows[cp] = tuple(_unescape(t) for t in TEXT.findall(row.group(2)))
            commented.append(int(row.group(4), 16))
            cp += 1
            line = row.group(1) + '…' + row.group(3)
        skeleton.append(line)
    return rows, blocks, skeleton


def row_count_differences(committed, generated):
    """Lines "AddReadings4E00 has 99 rows, the generator makes 100; the first missing is U+4E2D 中", one for each
    block whose number of row lines differs: rows are compared by place, so a missing or extra line shifts every later
    row of its block. The row lines' comments name the first line missing or extra."""
    lines = []
    for first in sorted(committed.keys() | generated.keys()):
        old, new = committed.get(first, []), generated.get(first, [])
        if len(old) != len(new):
            at = next((i for i, (a, b) in enumerate(zip(old, new)) if a != b), min(len(old), len(new)))
            which, cp = ('missing', new[at]) if len(old) < len(new) else ('extra', old[at])
            lines.append(f'{block_name(first)} has {len(old)} rows, the generator makes {len(new)}; the first {which} '
                         f'is U+{cp:04X} {chr(cp)}')
    return lines


def row_differences(committed, generated):
    """Lines "U+8B54 譔 pinyinLower: committed "zhèn", generated "zhuàn"", in code-point order."""
    lines = []
    for cp in sorted(committed.keys() | generated.keys()):
        old, new = committed.get(cp), generated.get(cp)
        if old is None or new is None:
            lines.append(f'U+{cp:04X} {chr(cp)}: {"no committed row" if old is None else "no generated row"}')
            continue
        for index, (a, b) in enumerate(zip(old, new)):
            if a != b:
                field = FIELDS[index] if len(old) == len(new) == len(FIELDS) else f'text {index + 1}'
                lines.append(f'U+{cp:04X} {chr(cp)} {field}: committed "{a}", generated "{b}"')
        if len(old) != len(new):
            lines.append(f'U+{cp:04X} {chr(cp)}: committed {len(old)} texts, generated {len(new)}')
    return lines


def line_differences(committed, generated, committed_start, generated_start):
    """Lines "line 376: - ..." (committed) and "line 376: + ..." (generated), numbered as in the files."""
    lines = []
    matcher = difflib.SequenceMatcher(None, committed, generated, autojunk=False)
    for tag, i1, i2, j1, j2 in matcher.get_opcodes():
        if tag != 'equal':
            lines += [f'line {committed_start + i + 1}: - {committed[i]}' for i in range(i1, i2)]
            lines += [f'line {generated_start + j + 1}: + {generated[j]}' for j in range(j1, j2)]
    return lines


class Comparison:
    """What differs between the committed generated files and the ones the generator makes now."""

    def __init__(self):
        self.differing_files = []
        self.row_counts = []  # (file, line)
        self.rows = []   # (file, line)
        self.other = []  # (file, line)
        self.header_notes = []

    def compare(self, path, committed_text, generated_text):
        old_header, old_body = split_header(path, committed_text)
        new_header, new_body = split_header(path, generated_text)
        if old_body != new_body:
            self.differing_files.append(path)
            old_rows, old_blocks, old_skeleton = rows_and_skeleton(old_body)
            new_rows, new_blocks, new_skeleton = rows_and_skeleton(new_body)
            self.row_counts += [(path, line) for line in row_count_differences(old_blocks, new_blocks)]
            self.rows += [(path, line) for line in row_differences(old_rows, new_rows)]
            self.other += [(path, line) for line in line_differences(old_skeleton, new_skeleton,
                                                                     len(old_header), len(new_header))]
        elif old_header != new_header:
            self.header_notes.append(f'{path}: only its leading comment differs from what the generator writes; '
                                     'a normal run rewrites it')

    def report(self):
        """The lines that tell the differences: blocks with another number of rows first, as the likely cause of the
        rows that differ; then the first SHOWN rows and the first SHOWN other lines."""
        lines = [f'{path}: {line}' for path, line in self.row_counts]
        lines += [f'differs from what the generator makes: {path}' for path in self.differing_files]
        for title, found, rest in (('rows that differ:', self.rows, 'differing texts'),
                                   ('other lines that differ (- committed, + generated):', self.other, 'lines')):
            if found:
                lines.append(title)
                lines += [f'  {path}: {line}' for path, line in found[:SHOWN]]
                if len(found) > SHOWN:
                    lines.append(f'  ... and {len(found) - SHOWN} more {rest}')
        return lines
