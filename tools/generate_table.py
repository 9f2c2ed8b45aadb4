#!/usr/bin/env python3
"""Generates the reading blocks under ruby/table/ and their digests in tests/data/block_digests.tsv from
tools/given_rows.tsv, tools/slice_facts.tsv and the reading sources. Nothing is written while any input line is bad
or any source file is missing or unreadable, and the files that change replace the old ones all together or, when one
cannot be written or the run is stopped by SIGINT, SIGTERM or SIGHUP, not at all.

Every field fixed in given_rows.tsv wins. The other rows take their pinyinLower from the first reading with a tone mark
in zdic.txt, then from the Unicode Han Database (kMandarin, kHanyuPinlu, kXHC1983, kHanyuPinyin), Terra Pinyin and
go-pinyin, skipping readings that break a fact of their range in slice_facts.tsv; their stroke count is the first
that the facts allow of the stroke-order dictionary's sequence lengths, its last entry (the mainland form) first, then
of the kTotalStrokes values. The four other texts follow by the row rules. The digests are made from the
generator's own rows, not from the C++ it writes; the table audit test checks the built table against them. Every
file that cannot be read or written, and every line that is not UTF-8, is one error line, never a traceback.
"""

import argparse
import errno
import os
import signal
import sys
from pathlib import Path

import inputs
import sources
import stop_signals
import table_files
import text_files
from committed_diff import Comparison
from row_choice import ROWS, STROKES, Sources, build_rows

REPOSITORY = Path(__file__).resolve().parent.parent
DEFAULT_ZDIC = REPOSITORY.parent / 'shared' / 'data' / 'zdic.txt'
GIVEN_ROWS = 'tools/given_rows.tsv'
SLICE_FACTS = 'tools/slice_facts.tsv'


def shown(path):
    """path as a message names it, so that the user can open it from the current directory: relative to that
    directory when it lies under it, else absolute. Run from the repository without --root: tools/given_rows.tsv."""
    try:
        path, here = Path(os.path.abspath(path)), Path.cwd()
    except OSError:  # the current directory is gone
        return str(path)
    return str(path.relative_to(here)) if path.is_relative_to(here) else str(path)


def fail(lines):
    for line in lines:
        print(line, file=sys.stderr)
    sys.exit(1)


def stray_files(root, leftovers):
    """Files in ruby/table/ that the generator does not make, but for the temporary files an interrupted run left:
    CMake compiles every .cpp there."""
    table_dir = root / table_files.TABLE_DIR
    if not table_dir.is_dir():
        return []
    try:
        found = sorted(table_dir.iterdir())
    except OSError as problem:
        return [f'{shown(table_dir)}: cannot be listed: {text_files.reason(problem)}']
    made = table_files.generated_paths() + [f'{table_files.TABLE_DIR}/{path.name}' for path in leftovers]
    return [f'{shown(path)}: not made by the generator (CMake compiles every .cpp in {table_files.TABLE_DIR}/); '
            'remove it' for path in found if f'{table_files.TABLE_DIR}/{path.name}' not in made]


def leftover_files(root):
    """The temporary files that interrupted runs left beside the generated files, or beside the files that links
    among them lead to."""
    return text_files.leftover_temporaries([root / path for path in table_files.generated_paths()])


def read_inputs(root, zdic, leftovers, writing):
    """The rows of the table and the notes on them, source versions first; exits naming every bad input line, missing
    source file and stray table file, and in a check run every file that an interrupted run left."""
    errors = inputs.InputErrors()
    given_name = shown(root / GIVEN_ROWS)
    given = inputs.read_given_rows(root / GIVEN_ROWS, given_name, errors)
    facts = inputs.read_slice_facts(root / SLICE_FACTS, shown(root / SLICE_FACTS), errors)
    errors += sources.missing_sources(zdic)
    errors += stray_files(root, leftovers)
    if not writing:
        errors += [f'{shown(path)}: left by an interrupted run of the generator; remove it, or let a write run remove '
                   'it' for path in leftovers]
    if errors:
        fail(errors)
    srcs = Sources.read(zdic, errors)
    if errors:
        fail(errors)
    rows, notes, origin = build_rows(srcs, given, facts, given_name, errors)
    if errors:
        fail(errors)
    return rows, sources.version_notes(zdic, srcs.zdic_digest) + notes, origin


def committed(root, generated):
    """{path: (name in messages, committed bytes or MISSING)} of the generated files; exits naming every file that
    cannot be read."""
    errors, found = inputs.InputErrors(), {}
    for path in generated:
        name = shown(root / path)
        found[path] = name, text_files.read_bytes(root / path, name, errors, missing_allowed=True)
    if errors:
        fail(errors)
    return found


def check(root, generated):
    """The lines telling how the committed files differ from the generated ones, and the notes on their headers;
    exits naming every line of a committed file that is not UTF-8."""
    comparison, missing, errors = Comparison(), [], inputs.InputErrors()
    for path, (name, old) in committed(root, generated).items():
        if old is text_files.MISSING:
            missing.append(f'missing: {name}')
        else:
            text = text_files.decoded(old, name, errors)
            if text is not None:
                comparison.compare(name, text, generated[path])
    if errors:
        fail(errors)
    return missing + comparison.report(), comparison.header_notes


def unchanged(old, text):
    """Whether committed bytes already hold text, as a text-mode read would see them."""
    try:
        return old is not text_files.MISSING and text_files.as_text(old) == text
    except UnicodeDecodeError:
        return False


def changed_files(root, generated):
    """The generated files whose text changed; exits naming every committed file that cannot be read and every
    generated file that must not be written through."""
    found = committed(root, generated)
    errors = unsafe_places(root, found)
    if errors:
        fail(errors)
    return [text_files.Change(root / path, name, old, generated[path])
            for path, (name, old) in found.items() if not unchanged(old, generated[path])]


def unsafe_places(root, found):
    """A line for each generated file that a write run must not write through: a link that leads nowhere, one that
    leads out of the root, and a second name of a file that is already one of them. A link to a file under the root
    is followed."""
    problems, real_root, names = [], Path(os.path.realpath(root)), {}
    for path, (name, _) in found.items():
        place = root / path
        target = Path(os.path.realpath(place))
        if os.path.islink(place) and not os.path.exists(place):
            problems.append(f'{name}: a link to {os.readlink(place)}, which is not there; make it a file or remove it')
        elif not target.is_relative_to(real_root):
            problems.append(f'{name}: leads to {target}, outside {real_root}; the generator writes only under its '
                            'root')
        elif target in names:
            problems.append(f'{name}: the same file as {names[target]}; each generated file must be a file of its '
                            'own')
        else:
            names[target] = name
    return problems


def write(changes, leftovers):
    """Removes the leftovers and replaces the changed files, all of them or, when one cannot be written or a stopping
    signal comes, none."""
    errors = inputs.InputErrors()
    try:
        text_files.replace_all(changes, leftovers, errors)
    except stop_signals.Stopped as stop:
        if errors:  # an old file could not be put back
            fail(errors + [f'generate_table.py: stopped by {stop.name}'])
        raise
    if errors:
        fail(errors)


def main(argv=None):
    # The docstring's first paragraph says what the tool does; the rest is for readers of the code.
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--zdic', metavar='PATH', type=Path, default=DEFAULT_ZDIC,
                        help='the zdic.txt to read (default: ../shared/data/zdic.txt beside the repository, here '
                             '%(default)s)')
    parser.add_argument('--check', action='store_true',
                        help='write nothing; regenerate in memory and exit 1 when a row, the block list or the '
                             'digests differ from the committed files, telling what differs')
    parser.add_argument('--root', metavar='DIR', type=Path, default=REPOSITORY,
                        help='read the inputs and write or check the outputs under DIR instead of this repository, '
                             'e.g. to try edited copies of the .tsv files (default: this repository, here '
                             '%(default)s)')
    args = parser.parse_args(argv)

    writing = not args.check
    leftovers = leftover_files(args.root)
    rows, notes, origin = read_inputs(args.root, args.zdic, leftovers, writing)
    generated = table_files.generated_files(rows)
    report = [f'{counted} by origin: ' + ', '.join(f'{name} {n}' for (what, name), n in sorted(origin.items())
                                                   if what == counted) for counted in (ROWS, STROKES)]
    report += notes
    differences, changes = [], []
    if writing:
        changes = changed_files(args.root, generated)
        report += [f'{shown(path)}: left by an interrupted run of the generator; removed' for path in leftovers]
    else:
        differences, header_notes = check(args.root, generated)
        report += header_notes + differences
    # Told before anything is written, so that an output that cannot be written leaves the files as they were.
    say(report)
    if writing:
        write(changes, leftovers)
    sys.exit(1 if differences else 0)


def say(lines):
    """Prints lines to standard output; exits naming the reason when they cannot be written."""
    if sys.stdout is None:  # what Python makes of a standard output that was closed
        fail([f'generate_table.py: cannot write the output: {os.strerror(errno.EBADF)}'])
    if hasattr(sys.stdout, 'reconfigure'):
        # An output whose encoding lacks a character gets an escape for it, not a traceback.
        sys.stdout.reconfigure(errors='backslashreplace')
    try:
        print('\n'.join(lines), flush=True)
    except OSError as problem:
        # What could not be written must not be tried again at exit, which would end in a traceback.
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
        fail([f'generate_table.py: cannot write the output: {text_files.reason(problem)}'])


def run():
    """main, with a file error that main does not name itself (a folder that cannot be searched, say) told in one
    line, and a stopping signal told in one line before it ends the run."""
    stop_signals.install()
    try:  # a signal may come while an error is told, too
        try:
            main()
        except OSError as problem:
            where = f'{problem.filename}: ' if problem.filename is not None else ''
            fail([f'generate_table.py: {where}{text_files.reason(problem)}'])
        finally:
            stop_signals.hold_until_exit()
    except stop_signals.Stopped as stop:
        end_by_signal(stop)


def end_by_signal(stop):
    """Tells that the run stopped, then ends by the signal itself, so that a shell or make sees it stop as it asked."""
    try:
        print(f'generate_table.py: stopped by {stop.name}; the generated files are as they were', file=sys.stderr)
        sys.stderr.flush()
        sys.stdout.flush()
    except (OSError, ValueError, AttributeError):
        pass  # a terminal that hung up, or a standard output already closed: nothing more to tell
    signal.signal(stop.signum, signal.SIG_DFL)
    signal.pthread_sigmask(signal.SIG_UNBLOCK, [stop.signum])
    os.kill(os.getpid(), stop.signum)
    sys.exit(128 + stop.signum)  # not reached where the signal ends the process


if __name__ == '__main__':
    run()
