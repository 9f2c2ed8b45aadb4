"""SIGINT, SIGTERM and SIGHUP stop the generator, but never halfway through replacing its files: while it replaces them
the signals are held back, and one that came meanwhile has the files already replaced put back before it takes
effect. Once the replacing is over the run has finished, and a signal then lets it end as it would have."""

import os
import signal
import sys

STOPPING = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)

_state = {'finished': False, 'stopping': None, 'mask at start': None}


class Stopped(BaseException):
    """A stopping signal came before the files were replaced: the files are as they were."""

    def __init__(self, signum):
        super().__init__(signum)
        self.signum = signum
        self.name = signal.Signals(signum).name


def _stop(signum, _frame):
    if _state['finished'] or _state['stopping'] is not None:
        return  # the run has finished, or is already ending for an earlier signal
    _state['stopping'] = signum
    raise Stopped(signum)


def hold_from_start():
    """Holds the stopping signals back until install(), so that one that comes while the modules load is told too
    rather than ending the run in a traceback or without a word."""
    _state['mask at start'] = signal.pthread_sigmask(signal.SIG_BLOCK, STOPPING)


def install():
    """Lets the stopping signals raise Stopped, then lets through one held back since hold_from_start(). One that was
    ignored when the run began (nohup) stays ignored."""
    _state.update(finished=False, stopping=None)
    for signum in STOPPING:
        if signal.getsignal(signum) is not signal.SIG_IGN:
            signal.signal(signum, _stop)
    mask, _state['mask at start'] = _state['mask at start'], None
    if mask is not None:
        signal.pthread_sigmask(signal.SIG_SETMASK, mask)


class held:
    """Holds the stopping signals back inside a with block; the block asks stop_if_asked() between its steps. When
    the block is left, a signal held back meanwhile takes effect as it would have outside, which the block's call of
    finished() makes nothing."""

    def __enter__(self):
        self._mask = signal.pthread_sigmask(signal.SIG_BLOCK, STOPPING)

    def __exit__(self, *_):
        signal.pthread_sigmask(signal.SIG_SETMASK, self._mask)


def stop_if_asked():
    """Inside held: raises Stopped when a stopping signal that is not ignored came."""
    watched = [signum for signum in STOPPING if signal.getsignal(signum) is not signal.SIG_IGN]
    info = signal.sigtimedwait(watched, 0) if watched else None
    if info is not None:
        if _state['stopping'] is None:
            _state['stopping'] = info.si_signo
        raise Stopped(info.si_signo)


def finished():
    """Inside held: the replacing is over, every file replaced or, after a failure told as an error, put back; a
    stopping signal from now on leaves the run to end as it would."""
    _state['finished'] = True


def hold_until_exit():
    """The run is over, its exit status decided: a stopping signal from now on is held back, rather than cutting the
    exit short with the status of a process it killed."""
    signal.pthread_sigmask(signal.SIG_BLOCK, STOPPING)


def end_by(stop, line):
    """Tells line, then ends the process by the signal itself, so that a shell or make sees it stop as it asked."""
    try:
        print(line, file=sys.stderr, flush=True)
        sys.stdout.flush()
    except (OSError, ValueError, AttributeError):
        pass  # a terminal that hung up, or a standard output already closed: nothing more to tell
    signal.signal(stop.signum, signal.SIG_DFL)
    signal.pthread_sigmask(signal.SIG_UNBLOCK, [stop.signum])
    os.kill(os.getpid(), stop.signum)
    sys.exit(128 + stop.signum)  # not reached where the signal ends the process
