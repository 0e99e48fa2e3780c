#!/usr/bin/env python3
"""The installed launcher's reading of its arguments and environment: it runs from a scratch
tree (bin/vantorel beside libexec/vantorel/vantorel, as installed) in front of a stand-in program
that records the arguments it was given.

Usage: launcher_test.py LAUNCHER"""
import os
import shutil
import subprocess
import sys
import tempfile

FAKE = """#!/bin/sh
for a in "$@"; do printf '%s\\n' "$a"; done
"""


def main():
    launcher = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "bin"))
        os.makedirs(os.path.join(root, "libexec", "vantorel"))
        shutil.copy(launcher, os.path.join(root, "bin", "vantorel"))
        os.chmod(os.path.join(root, "bin", "vantorel"), 0o755) # the install gives it these
        fake = os.path.join(root, "libexec", "vantorel", "vantorel")
        with open(fake, "w") as f:
            f.write(FAKE)
        os.chmod(fake, 0o755)
        # Started through a symbolic link, as from a PATH folder of links.
        os.symlink(os.path.join(root, "bin", "vantorel"), os.path.join(root, "link"))
        home, work = os.path.join(root, "home"), os.path.join(root, "work")
        os.makedirs(home)
        os.makedirs(work)
        for name in ("save.qcs", "a b.stm"):
            open(os.path.join(work, name), "w").close()
        default = os.path.join(home, ".local", "share", "vantorel")

        def run(args, xdg=None):
            env = {"PATH": os.environ["PATH"], "HOME": home}
            if xdg is not None:
                env["XDG_DATA_HOME"] = xdg
            result = subprocess.run([os.path.join(root, "link")] + args, cwd=work, env=env,
                                    capture_output=True, text=True, timeout=10)
            return result.stdout.splitlines(), result.stderr

        cases = [
            ("nothing: the per-user folder", [], None, ["ddir", default]),
            ("XDG_DATA_HOME", [], root + "/xdg", ["ddir", root + "/xdg/vantorel"]),
            ("a relative XDG_DATA_HOME is invalid", [], "rel", ["ddir", default]),
            ("the user's ddir", ["ddir", "elsewhere", "scale:2"], None, ["ddir", "elsewhere", "scale:2"]),
            ("ddir as the last word is no ddir", ["ddir"], None, ["ddir", default, "ddir"]),
            ("open with a relative file", ["open", "save.qcs"], None, ["ddir", default, "open", work + "/save.qcs"]),
            ("open takes any next word", ["open", "ddir", "x"], None, ["ddir", default, "open", work + "/ddir", "x"]),
            ("a bare file", ["a b.stm", "kiosk"], None, ["ddir", default, "open", work + "/a b.stm", "kiosk"]),
            ("a bare absolute file", [work + "/save.qcs"], None, ["ddir", default, "open", work + "/save.qcs"]),
            ("a file URL", ["file://" + work + "/a%20b.stm"], None, ["ddir", default, "open", work + "/a b.stm"]),
            ("a localhost URL, a backslash", ["file://localhost/t/x%5Cy\\n"], None, ["ddir", default, "open", "/t/x\\y\\n"]),
            ("another host's file", ["file://host/x.qcs"], None, ["ddir", default]),
            ("a bare link goes last", ["vtsave:12#a", "proxy:h:1"], None,
             ["ddir", default, "proxy:h:1", "vtsave", "vtsave:12#a"]),
            ("nothing after a link counts", ["vtsave", "vtsave:1", "ddir", "d"], None,
             ["ddir", default, "vtsave", "vtsave:1", "ddir", "d"]),
            ("unknown words pass unevaluated", ["$(touch injected)", "--x"], None,
             ["ddir", default, "$(touch injected)", "--x"]),
        ]
        for name, args, xdg, expected in cases:
            got, errors = run(args, xdg)
            if got != expected:
                failures.append("%s: %r gave %r, not %r %s" % (name, args, got, expected, errors))
        if not os.path.isdir(default) or not os.path.isdir(root + "/xdg/vantorel"):
            failures.append("the data folders were not made")
        if sorted(os.listdir(work)) != ["a b.stm", "save.qcs"]:
            failures.append("the working folder changed (an argument evaluated?): %r" % os.listdir(work))
    for failure in failures:
        print("FAIL: " + failure)
    print("%d cases, %d failed" % (len(cases), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
