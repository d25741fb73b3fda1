#!/usr/bin/python3
"""packaging/copyright against what the games are and ship: Debian's
machine-readable format, read strictly; our code, art, sound, level and tools
under the zlib licence, word for word the LICENSE at the root; each font
under the licence its Debian package gives it, with that licence's full
text; every licence named has its text, and every Files pattern names
something that exists.

Usage: copyright_file.py REPO BUILD_DIR"""
import subprocess
import sys
import warnings
from fnmatch import fnmatchcase
from pathlib import Path

from debian import copyright as dep5

repo, build = Path(sys.argv[1]), Path(sys.argv[2])
failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def words(text):
    return " ".join(line.strip() for line in text.splitlines() if line.strip() not in ("", "."))


def read_strictly(path):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with open(path, encoding="utf-8") as file:
            return dep5.Copyright(file, strict=True)


ours = read_strictly(repo / "packaging/copyright")
standalone = {paragraph.license.synopsis.lower(): paragraph.license.text
              for paragraph in ours.all_license_paragraphs()}


def licence_text(licence):
    return licence.text or standalone.get(licence.synopsis.lower(), "")


for paragraph in ours.all_files_paragraphs():
    if not licence_text(paragraph.license).strip():
        fail(f"{' '.join(paragraph.files)}: licence {paragraph.license.synopsis} has no text")

# Our own files: the zlib licence, the same words as LICENSE.
tracked = subprocess.run(["git", "-C", str(repo), "ls-files"], capture_output=True, text=True,
                         check=True).stdout.split()
for path in ("polar/main.cpp", "typist/shell/main.cpp", "tools/art/art_main.cpp", "data/gfx/title.png",
             "data/audio", "data/words", "polar/level_data.cpp", "tools/level/level1.txt"):
    paragraph = ours.find_files_paragraph(path)
    if paragraph is None or paragraph.license.synopsis != "Zlib":
        fail(f"{path} is not under the zlib licence")
    elif "all rights reserved" in paragraph.copyright.lower():
        fail(f"{path}: all rights reserved")
licence_file = (repo / "LICENSE").read_text(encoding="utf-8")
if words(standalone.get("zlib", "")) not in words(licence_file):
    fail("the zlib licence in packaging/copyright differs from LICENSE")

# Each font under its package's own licence and text.
fonts = [line.split() for line in (repo / "tools/fonts/fonts.list").read_text().splitlines()
         if line.strip() and not line.startswith("#")]
for target, package, _ in fonts:
    paragraph = ours.find_files_paragraph("data/" + target)
    theirs = read_strictly(f"/usr/share/doc/{package}/copyright").find_files_paragraph("font.ttf")
    if paragraph is None or paragraph.license.synopsis.lower() != theirs.license.synopsis.lower():
        fail(f"{target}: not under {package}'s licence {theirs.license.synopsis}")
        continue
    their_text = theirs.license.text or {
        p.license.synopsis.lower(): p.license.text
        for p in read_strictly(f"/usr/share/doc/{package}/copyright").all_license_paragraphs()
    }.get(theirs.license.synopsis.lower(), "")
    if words(licence_text(paragraph.license)) != words(their_text):
        fail(f"{target}: the text of {theirs.license.synopsis} differs from {package}'s")
    if package not in (paragraph.comment or ""):
        fail(f"{target}: the paragraph does not name the package {package}")

# Every pattern names a tracked file, or a file of the build's data.
built = [str(p.relative_to(build)) for p in (build / "data").rglob("*")]
for paragraph in ours.all_files_paragraphs():
    for pattern in paragraph.files:
        if not any(fnmatchcase(path, pattern) for path in tracked + built):
            fail(f"Files: {pattern} names nothing")

if failures:
    sys.exit(1)
print(f"PASS: packaging/copyright: {len(list(ours.all_files_paragraphs()))} Files paragraphs, "
      f"licences {', '.join(sorted(standalone))}")
