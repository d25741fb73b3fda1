#!/usr/bin/env python3
"""Writes a web page's translations: the catalogues' entries for the texts
the page's own script marks (those located at SCRIPT), as a JavaScript table
window.pageTranslations = {"fr": {"Loading...": "Chargement…"}, ...} that the
page loads before the script.

Usage: page_translations.py OUTPUT.js SCRIPT CATALOGUE.po...
(SCRIPT as the catalogues' "#:" lines name it, e.g. polar/web/page_words.js)
"""
import json
import os
import sys


def unquote(text):
    # A PO string's escapes: \\n, \\t, \\" and \\\\.
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == '\\' and i + 1 < len(text):
            out.append({'n': '\n', 't': '\t', '"': '"', '\\': '\\'}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def entries(path):
    """(locations, fuzzy, msgid, msgstr) of each entry of a catalogue."""
    entry = None
    field = None
    with open(path, encoding='utf-8') as lines:
        for line in list(lines) + ['']:
            line = line.rstrip('\n')
            if not line.strip():
                if entry is not None:
                    yield entry
                entry = None
                continue
            if entry is None:
                entry = {'locations': [], 'fuzzy': False, 'msgid': '', 'msgstr': ''}
            if line.startswith('#:'):
                entry['locations'] += line[2:].split()
            elif line.startswith('#,'):
                entry['fuzzy'] = 'fuzzy' in line
            elif line.startswith('#'):
                continue
            elif line.startswith('msgid "') or line.startswith('msgstr "'):
                field = line.split(' ', 1)[0]
                entry[field] = unquote(line[len(field) + 2:-1])
            elif line.startswith('"') and field:
                entry[field] += unquote(line[1:-1])
            else:
                field = None  # plural forms and contexts: no page text has them


def main():
    output, script, catalogues = sys.argv[1], sys.argv[2], sys.argv[3:]
    table = {}
    for catalogue in catalogues:
        language = os.path.splitext(os.path.basename(catalogue))[0]
        words = {}
        for entry in entries(catalogue):
            located = any(place.split(':')[0] == script for place in entry['locations'])
            if located and entry['msgid'] and entry['msgstr'] and not entry['fuzzy']:
                words[entry['msgid']] = entry['msgstr']
        if words:
            table[language] = words
    with open(output, 'w', encoding='utf-8') as out:
        out.write('// Made by tools/po/page_translations.py from po/; do not edit.\n')
        out.write('window.pageTranslations = ')
        json.dump(table, out, ensure_ascii=False, indent=1, sort_keys=True)
        out.write(';\n')


if __name__ == '__main__':
    main()
