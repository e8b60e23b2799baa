#!/usr/bin/env python3
"""make tidy: clang-tidy over the given sources, with a build folder's
compile database; any finding fails (.clang-tidy makes every warning an
error). A file is checked again only when something clang-tidy reads has
changed: its text after preprocessing (every header it includes), its
compile command, .clang-tidy, or clang-tidy itself. Verdicts of files found
clean are kept in ${XDG_CACHE_HOME:-~/.cache}/quorvela/tidy, as ccache keeps
objects.

usage: tidy.py BUILD_DIR [SOURCE...]: without sources, every tracked .cpp
but the benchmarks (which the build's compile database does not hold).
Run from the source folder.
"""
import concurrent.futures
import hashlib
import json
import os
import shlex
import subprocess
import sys
from pathlib import Path


def preprocessed(entry):
    """The compile command of the entry, preprocessing only, to stdout."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg == "-o":
            skip = True
        elif arg != "-c" and not arg.startswith("-o"):
            out.append(arg)
    # ccache, where CMake put it in front of the compiler, has no part here.
    if os.path.basename(out[0]) == "ccache":
        out = out[1:]
    return out + ["-E", "-P", "-o", "-"]


def key(entry, common):
    text = subprocess.run(preprocessed(entry), cwd=entry["directory"], check=True,
                          capture_output=True).stdout
    # The same sources in another clone give the same key.
    root = os.getcwd()
    digest = hashlib.sha256(common)
    digest.update(json.dumps(entry, sort_keys=True).replace(root, "").encode())
    digest.update(text.replace(root.encode(), b""))
    return digest.hexdigest()


def tidy(build, source):
    run = subprocess.run(["clang-tidy", "-p", build, "--quiet", source],
                         capture_output=True, text=True)
    return run.returncode, run.stdout + run.stderr


def main():
    build, sources = sys.argv[1], sys.argv[2:]
    # Beside the suite (make test starts it first), clang-tidy takes only
    # the cores the tests leave idle: the desktop tests, timed by a person's
    # pace, are not slowed by it.
    os.nice(19)
    if not sources:
        tracked = subprocess.run(["git", "ls-files", "*.cpp"], capture_output=True, text=True, check=True)
        sources = [s for s in tracked.stdout.split() if not s.startswith("bench/")]
    sources = [str(Path(s).resolve()) for s in sources]
    cache = Path(os.environ.get("XDG_CACHE_HOME", Path.home() / ".cache")) / "quorvela" / "tidy"
    cache.mkdir(parents=True, exist_ok=True)
    database = {str(Path(e["directory"], e["file"]).resolve()): e
                for e in json.loads(Path(build, "compile_commands.json").read_text())}
    common = (subprocess.run(["clang-tidy", "--version"], capture_output=True, check=True).stdout
              + Path(".clang-tidy").read_bytes())
    # Sources outside the database (none is expected) are always checked.
    # Each clean verdict is kept as it comes, so that a run stopped half-way
    # (a time limit, a key press) need not check those files again.
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        keys = dict(zip(sources, pool.map(
            lambda s: key(database[s], common) if s in database else None, sources)))
        todo = [s for s in sources if keys[s] is None or not (cache / keys[s]).exists()]
        checks = {pool.submit(tidy, build, s): s for s in todo}
        for check in concurrent.futures.as_completed(checks):
            source, (status, output) = checks[check], check.result()
            if status == 0 and "warning:" not in output and "error:" not in output:
                if keys[source]:
                    (cache / keys[source]).touch()
            else:
                failed += 1
                print(output, end="", flush=True)
    print(f"clang-tidy: {len(todo)} of {len(sources)} files checked "
          f"({len(sources) - len(todo)} unchanged since a clean check), {failed} with findings")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
