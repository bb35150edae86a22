#!/usr/bin/env python3
"""Runs a command with all three standard streams on a new pseudo-terminal of
a given size, types the given input into it, and records everything the
terminal shows into a log. Exits with the command's status (128 plus the
signal when a signal ended it, 124 when it outlived the time limit).

Usage: run_on_terminal.py COLUMNS ROWS INPUT LOG [--timeout SECONDS] -- COMMAND...
INPUT takes \\n for a line end."""

import fcntl
import os
import pty
import select
import signal
import struct
import sys
import termios
import time


def main(argv):
    if "--" not in argv:
        print(__doc__, file=sys.stderr)
        return 2
    split = argv.index("--")
    options, command = argv[1:split], argv[split + 1:]
    timeout = 3600.0
    if "--timeout" in options:
        at = options.index("--timeout")
        timeout = float(options[at + 1])
        del options[at:at + 2]
    if len(options) != 4 or not command:
        print(__doc__, file=sys.stderr)
        return 2
    columns, rows = int(options[0]), int(options[1])
    typed = options[2].replace("\\n", "\n").encode()
    log_path = options[3]

    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
    pid = os.fork()
    if pid == 0:
        os.close(master)
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        for fd in (0, 1, 2):
            os.dup2(slave, fd)
        if slave > 2:
            os.close(slave)
        try:
            os.execvp(command[0], command)
        finally:
            os._exit(127)
    os.close(slave)
    os.write(master, typed)

    deadline = time.monotonic() + timeout
    status = None
    with open(log_path, "wb") as log:
        while True:
            ready, _, _ = select.select([master], [], [], 0.2)
            if ready:
                try:
                    data = os.read(master, 65536)
                except OSError:  # the last writer has gone
                    data = b""
                if data:
                    log.write(data)
                    continue
            if status is None:
                done, raw = os.waitpid(pid, os.WNOHANG)
                if done == pid:
                    status = raw
            if status is not None and not ready:
                break
            if status is not None and ready:
                break
            if time.monotonic() > deadline:
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
                log.write(b"\n[run_on_terminal: time limit reached]\n")
                return 124
    os.close(master)
    if os.WIFSIGNALED(status):
        return 128 + os.WTERMSIG(status)
    return os.WEXITSTATUS(status)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
