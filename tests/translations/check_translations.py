#!/usr/bin/env python3
"""Fails when a translation file lags behind the sources or leaves a text untranslated.

check_translations.py LUPDATE SOURCE_LIST TS_FILE... -- LUPDATE_OPTIONS...

Each .ts file is copied and brought up to date with lupdate as `update_translations` would;
the copy must hold the same texts as the file, each with a finished, non-empty translation.
Every string literal in the sources holding Japanese must be among the texts lupdate found,
so that a text shown without UiText, UiTextMark or QtUiText is caught too.
"""
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile

JAPANESE = re.compile('[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]')
MESSAGE = re.compile(r'<message>(.*?)</message>', re.S)


def text_of(raw):
    raw = re.sub(r'<byte value="x([0-9a-fA-F]+)"/>', lambda m: chr(int(m.group(1), 16)), raw)
    return html.unescape(raw)


def messages(path):
    """{(context, source): (translation, type)} of a .ts file."""
    found = {}
    content = open(path, encoding='utf-8').read()
    for context in re.finditer(r'<context>(.*?)</context>', content, re.S):
        name = text_of(re.search(r'<name>(.*?)</name>', context.group(1), re.S).group(1))
        for m in MESSAGE.finditer(context.group(1)):
            source = text_of(re.search(r'<source>(.*?)</source>', m.group(1), re.S).group(1))
            t = re.search(r'<translation(?: type="(\w+)")?\s*(?:/>|>(.*?)</translation>)',
                          m.group(1), re.S)
            found[(name, source)] = (text_of(t.group(2) or ''), t.group(1))
    return found


def literals(path):
    """The string literals holding Japanese of a C++ file, outside comments."""
    code = open(path, encoding='utf-8').read()
    code = re.sub(r'/\*.*?\*/', '', code, flags=re.S)
    found = []
    for line in code.split('\n'):
        for lit in re.findall(r'"((?:[^"\\]|\\.)*)"', re.sub(r'//(?=(?:[^"]*"[^"]*")*[^"]*$).*', '', line)):
            if JAPANESE.search(lit):
                text = re.sub(r'\\(.)', lambda m: {'n': '\n', 'r': '\r', 't': '\t'}.get(m.group(1), m.group(1)), lit)
                found.append(text)
    return found


def main():
    args = sys.argv[1:]
    split = args.index('--')
    lupdate, source_list, ts_files = args[0], args[1], args[2:split]
    options = args[split + 1:]
    sources = [line for line in open(source_list, encoding='utf-8').read().split('\n') if line]
    faults = []
    for ts in ts_files:
        kept = messages(ts)
        with tempfile.TemporaryDirectory() as folder:
            copy = os.path.join(folder, os.path.basename(ts))
            shutil.copyfile(ts, copy)
            # Its notes on code it does not follow (stderr) are no faults of the translation.
            subprocess.run([lupdate, '@' + source_list, '-ts', copy] + options, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            current = messages(copy)
        name = os.path.basename(ts)
        for key in sorted(set(current) - set(kept)):
            faults.append(f'{name}: new text, not in the file yet: {key}')
        for key in sorted(set(kept) - set(current)):
            faults.append(f'{name}: text no longer in the sources: {key}')
        for key, (translation, kind) in sorted(current.items()):
            if key in kept and (kind is not None or not translation):
                faults.append(f'{name}: untranslated ({kind or "empty"}): {key}')
        extracted = [source for (_, source) in current]
        for path in sources:
            for text in literals(path):
                if not any(text in source for source in extracted):
                    faults.append(f'{path}: a Japanese text not marked for translation: {text!r}')
    for fault in faults:
        print(fault)
    if faults:
        print('Run `cmake --build build --target update_translations` and translate what is new.')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
