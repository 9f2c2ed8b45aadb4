"""The generator's file access, which never ends in a traceback: a file that cannot be read or written, or a line that
is not UTF-8, becomes one line naming the file, and the generated files are replaced all together or not at all."""

import errno
import os
import re
import stat
import tempfile
from collections import namedtuple
from pathlib import Path

import stop_signals

# What read_bytes returns for a file that is not there, where the caller may expect that.
MISSING = object()

# A generated file to write: its path, its name in messages, its bytes before (or MISSING) and its new text.
Change = namedtuple('Change', 'path name old text')


def reason(problem):
    """The system's reason for an OSError ("Is a directory"), or the message of another error."""
    return getattr(problem, 'strerror', None) or str(problem)


def read_bytes(path, name, errors, decompress=None, missing_allowed=False):
    """The bytes of the file, decompressed by decompress when given; None when it cannot be read or decompressed, which
    adds an error; MISSING for a file that is not there when missing_allowed."""
    try:
        data = _regular_file_bytes(path)
        return decompress(data) if decompress else data
    # bz2 tells a damaged stream by OSError, a cut one by ValueError or EOFError.
    except (OSError, ValueError, EOFError) as problem:
        if missing_allowed and isinstance(problem, FileNotFoundError):
            return MISSING
        errors.append(f'{name}: cannot be read: {reason(problem)}')
    return None


# What a path that is no regular file leads to, by its file type.
OTHER_FILE_TYPES = {stat.S_IFIFO: 'a FIFO', stat.S_IFCHR: 'a character device', stat.S_IFBLK: 'a block device',
                    stat.S_IFSOCK: 'a socket'}


def _regular_file_bytes(path):
    """The bytes of the regular file at path; anything else raises OSError before it is opened, as opening a FIFO
    would wait for a writer and a device may act on being opened. The open does not wait either, in case the file
    changes in between."""
    _regular(os.stat(path).st_mode, path)
    fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK | os.O_NOCTTY | os.O_CLOEXEC)
    try:
        _regular(os.fstat(fd).st_mode, path)  # what was opened, had another file taken its place
        with os.fdopen(fd, 'rb', closefd=False) as f:
            return f.read()
    finally:
        os.close(fd)


def _regular(mode, path):
    """Raises OSError unless mode is that of a regular file."""
    if stat.S_ISDIR(mode):
        raise IsADirectoryError(errno.EISDIR, os.strerror(errno.EISDIR), str(path))
    if not stat.S_ISREG(mode):
        raise OSError(f'{OTHER_FILE_TYPES.get(stat.S_IFMT(mode), "a special file")}, not a regular file')


def text_lines(data, name, errors):
    """(line number, text) of each line of the bytes data, whose lines may end in LF, CR LF or CR, without a
    leading byte-order mark. A line that is not UTF-8 adds an error naming it and is left out, so that the other
    lines are still read."""
    for number, raw in enumerate(data.splitlines(), start=1):
        try:
            line = raw.decode('utf-8')
        except UnicodeDecodeError as problem:
            errors.append(f'{name}:{number}: not valid UTF-8: {problem.reason} at byte {problem.start + 1} of the '
                          'line')
            continue
        yield number, line.removeprefix('\ufeff') if number == 1 else line


def file_lines(path, name, errors, decompress=None):
    """text_lines of a file; nothing but the error when it cannot be read."""
    data = read_bytes(path, name, errors, decompress)
    if data is not None:
        yield from text_lines(data, name, errors)


def as_text(data):
    """The UTF-8 bytes data as text with LF line ends, as a text-mode read gives it; raises UnicodeDecodeError."""
    return data.decode('utf-8').replace('\r\n', '\n').replace('\r', '\n')


def decoded(data, name, errors):
    """as_text of data, or None after an error for each line that is not UTF-8."""
    try:
        return as_text(data)
    except UnicodeDecodeError:
        for _ in text_lines(data, name, errors):
            pass
        return None


def _new_file_mode():
    umask = os.umask(0)
    os.umask(umask)
    return 0o666 & ~umask


def _staged(path, data, mode):
    """A temporary file beside path that holds data, with the given mode, named as leftover_temporaries finds it."""
    path.parent.mkdir(parents=True, exist_ok=True)
    fd, temporary = tempfile.mkstemp(dir=path.parent, prefix=f'.{path.name}.', suffix='.tmp')
    try:
        with os.fdopen(fd, 'wb') as f:
            f.write(data)
        os.chmod(temporary, mode)
    except BaseException:
        os.unlink(temporary)
        raise
    return temporary


def _remove(paths):
    for path in paths:
        try:
            os.unlink(path)
        except OSError:
            pass


def _restore(replaced, errors):
    """Puts back the old bytes of the files already replaced, or removes the ones that were not there."""
    for change, target in replaced:
        try:
            if change.old is MISSING:
                os.unlink(target)
            else:
                os.replace(_staged(target, change.old, stat.S_IMODE(target.stat().st_mode)), target)
        except OSError as problem:
            errors.append(f'{change.name}: its old content could not be put back: {reason(problem)}')


def _replace_each(changes, staged, replaced, errors):
    """Stages every change, then renames each over its target; stops at the first failure, adding its error, and
    returns whether all were replaced. Raises Stopped, before a step or after the last, for a signal that came."""
    for change in changes:
        stop_signals.stop_if_asked()
        try:
            # A link stays a link: the file it leads to, under the root, is the one replaced.
            target = Path(os.path.realpath(change.path))
            # A new file gets the mode the umask allows, a replaced one keeps its own.
            mode = _new_file_mode() if change.old is MISSING else stat.S_IMODE(target.stat().st_mode)
            staged.append((change, target, _staged(target, change.text.encode('utf-8'), mode)))
        except OSError as problem:
            errors.append(f'{change.name}: cannot be written: {reason(problem)}')
            return False
    for change, target, temporary in staged:
        stop_signals.stop_if_asked()
        try:
            os.replace(temporary, target)
        except OSError as problem:
            errors.append(f'{change.name}: cannot be replaced: {reason(problem)}')
            return False
        replaced.append((change, target))
    stop_signals.stop_if_asked()
    return True


def replace_all(changes, errors):
    """Writes every change to a temporary file beside its target and only then renames them over their targets, with
    the stopping signals held back. When a step fails, or a signal came, the temporary files go and the files already
    renamed get their old bytes back; a failure adds one error naming the file, a signal raises Stopped once all is
    put back."""
    with stop_signals.held():
        staged, replaced, done = [], [], False
        try:
            done = _replace_each(changes, staged, replaced, errors)
        finally:
            if not done:
                # Those renamed are gone from their temporary names already.
                _remove(temporary for _, _, temporary in staged)
                _restore(replaced, errors)
        stop_signals.finished()


# The name of a temporary file beside the file NAME: .NAME.XXXXXXXX.tmp, as tempfile.mkstemp makes it below.
TEMPORARY_NAME = re.compile(r'\.(.+)\.[a-z0-9_]{8}\.tmp')


def temporary_for(name):
    """The name of the file that name is a temporary file for, or None."""
    m = TEMPORARY_NAME.fullmatch(name)
    return m.group(1) if m else None


def leftover_temporaries(paths):
    """The temporary files that an interrupted run left beside paths or beside the files their links lead to."""
    found = set()
    for path in paths:
        for place in {path, Path(os.path.realpath(path))}:
            try:
                names = os.listdir(place.parent)
            except OSError:
                continue  # no folder yet, or one that the run tells of when it reads or writes there
            found.update(place.parent / name for name in names if temporary_for(name) == place.name)
    return sorted(found)

