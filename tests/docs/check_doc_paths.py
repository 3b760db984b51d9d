#!/usr/bin/env python3
"""Every path of the repository that a document names in backticks exists.

Usage: check_doc_paths.py SOURCE_DIR DOCUMENT...

A name counts as a path when it starts with one of the repository's top folders (`src/...`,
`tests/...`, `bench/...`) or with a folder of src (`core/...`, `ui/...`, `playback/...`,
`playlist/...`, read under src/). A place holder such as `<window>` or `*` stands for any one
name and must match at least one; a unit named without its ending (`playlist/PseudoMounts`)
exists when its header or source does, and a generated header when its template (`.in`) does.
"""

import glob
import os
import re
import sys

TOP_FOLDERS = ("src", "tests", "bench", "fuzz", "data", "cmake", "docs", "scripts",
               "translations")
SRC_FOLDERS = ("core", "ui", "playback", "playlist")
BACKTICKED = re.compile(r"`([^`\s]+)`")


def candidates(root, name):
    first = name.split("/", 1)[0]
    if first in TOP_FOLDERS:
        return [os.path.join(root, name)]
    if first in SRC_FOLDERS:
        return [os.path.join(root, "src", name)]
    return []


def exists(path):
    pattern = re.sub(r"<[^>]*>", "*", path.rstrip("/"))
    for form in (pattern, pattern + ".in", pattern + ".h", pattern + ".cpp"):
        if glob.glob(form):
            return True
    return False


def main():
    root, documents = sys.argv[1], sys.argv[2:]
    missing = []
    for document in documents:
        with open(document, encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                for name in BACKTICKED.findall(line):
                    if "/" not in name:
                        continue
                    for path in candidates(root, name):
                        if not exists(path):
                            missing.append(f"{document}:{number}: `{name}` does not exist")
    for line in missing:
        print(line)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
