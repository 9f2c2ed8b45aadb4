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

import stop_signals  # first: a run holds the stopping signals back from here until it can tell them

if __name__ == '__main__':
    stop_signals.hold_from_start()

import argparse  # noqa: E402
import errno  # noqa: E402
import os  # noqa: E402
import sys  # noqa: E402
from pathlib import Path  # noqa: E402

import inputs  # noqa: E402
import sources  # noqa: E402
import table_files  # noqa: E402
import text_files  # noqa: E402
from committed_diff import Comparison  # noqa: E402
from row_choice import ROWS, STROKES, Sources, build_rows  # noqa: E402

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


def stray_files(root):
    """Files in ruby/table/ that the generator does not make, but for its temporary files: CMake compiles every .cpp
    there."""
    table_dir = root / table_files.TABLE_DIR
    if not table_dir.is_dir():
        return []
    try:
        found = sorted(table_dir.iterdir())
    except OSError as problem:
        return [f'{shown(table_dir)}: cannot be listed: {text_files.reason(problem)}']
    made = table_files.generated_paths()
    # A temporary file of a generated one is a leftover, told as such.
    return [f'{shown(path)}: not made by the generator (CMake compiles every .cpp in {table_files.TABLE_DIR}/); '
            'remove it' for path in found
            if f'{table_files.TABLE_DIR}/{text_files.temporary_for(path.name) or path.name}' not in made]


def leftover_files(root):
    """The temporary files that interrupted runs left beside the generated files, or beside the files that links
    among them lead to."""
    return text_files.leftover_temporaries([root / path for path in table_files.generated_paths()])


def remove_leftovers(leftovers):
    """Removes the leftovers, first thing in a write run, and tells each; exits naming one that cannot be removed."""
    removed, errors = [], inputs.InputErrors()
    for path in leftovers:
        try:
            os.unlink(path)
            removed.append(path)
        except FileNotFoundError:
            pass  # gone already
        except OSError as problem:
            errors.append(f'{shown(path)}: left by an interrupted run of the generator, cannot be removed: '
                          f'{text_files.reason(problem)}')
    if removed:
        say([f'{shown(path)}: left by an interrupted run of the generator; removed' for path in removed])
    if errors:
        fail(errors)


def read_inputs(root, zdic, leftovers):
    """The rows of the table and the notes on them, source versions first; exits naming every bad input line, missing
    source file, stray table file and leftover of an interrupted run."""
    errors = inputs.InputErrors()
    given_name = shown(root / GIVEN_ROWS)
    given = inputs.read_given_rows(root / GIVEN_ROWS, given_name, errors)
    facts = inputs.read_slice_facts(root / SLICE_FACTS, shown(root / SLICE_FACTS), errors)
    errors += sources.missing_sources(zdic)
    errors += stray_files(root)
    errors += [f'{shown(path)}: left by an interrupted run of the generator; remove it, or let a write run remove it'
               for path in leftovers]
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
    """A line for each generated file that a write run must not write through: one whose path holds a link that
    leads nowhere, one that leads out of the root, and one that another generated file already names. A link to a
    file or folder under the root is followed."""
    problems, real_root, names, dangling = [], Path(os.path.realpath(root)), {}, []
    for path, (name, _) in found.items():
        place = root / path
        target = Path(os.path.realpath(place))
        broken = next((link for link in [place, *place.parents] if link.is_relative_to(root) and link != root
                       and os.path.islink(link) and not os.path.exists(link)), None)
        if broken is not None:
            if broken not in dangling:  # a folder link is told once, not for each file under it
                dangling.append(broken)
                problems.append(f'{shown(broken)}: a link to {os.readlink(broken)}, which is not there; the generator '
                                'writes through a link only to what is there')
        elif not target.is_relative_to(real_root):
            problems.append(f'{name}: leads to {target}, outside {real_root}; the generator writes only under its '
                            'root')
        elif target in names:
            problems.append(f'{name}: the same file as {names[target]}; each generated file must be a file of its '
                            'own')
        else:
            names[target] = name
    return problems


def write(changes):
    """Replaces the changed files, all of them or, when one cannot be written or a stopping signal comes, none."""
    errors = inputs.InputErrors()
    try:
        text_files.replace_all(changes, errors)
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
    if writing:
        remove_leftovers(leftovers)
        leftovers = []
    rows, notes, origin = read_inputs(args.root, args.zdic, leftovers)
    generated = table_files.generated_files(rows)
    report = [f'{counted} by origin: ' + ', '.join(f'{name} {n}' for (what, name), n in sorted(origin.items())
                                                   if what == counted) for counted in (ROWS, STROKES)]
    report += notes
    differences, changes = [], []
    if writing:
        changes = changed_files(args.root, generated)
    else:
        differences, header_notes = check(args.root, generated)
        report += header_notes + differences
    # Told before anything is written, so that an output that cannot be written leaves the files as they were.
    say(report)
    if writing:
        write(changes)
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
    try:  # a signal may come while an error is told, too
        try:
            stop_signals.install()
            main()
        except OSError as problem:
            where = f'{problem.filename}: ' if problem.filename is not None else ''
            fail([f'generate_table.py: {where}{text_files.reason(problem)}'])
        finally:
            stop_signals.hold_until_exit()
    except stop_signals.Stopped as stop:
        stop_signals.end_by(stop, f'generate_table.py: stopped by {stop.name}; the generated files are as they were')


if __name__ == '__main__':
    run()
