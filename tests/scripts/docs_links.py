#!/usr/bin/python3
"""Every link in README.md and docs/*.md leads somewhere: a relative link to a
file that is there, and a link with #heading to a heading of its file, as a
Markdown viewer makes the heading's anchor. Links inside code (fenced, or between backticks) are examples, not links.

First a scratch copy of the documents gets one planted fault at a time, and
the check must catch each, so that a pass below means something.

Usage: docs_links.py SOURCE_DIR
"""
import pathlib
import re
import shutil
import sys
import tempfile

LINK = re.compile(r"\[[^\]]*\]\(([^)\s]+)\)")
FENCE = re.compile(r"^\s*(```|~~~)")


def prose_lines(text):
    """The lines outside fenced code, with inline code blanked."""
    in_fence = False
    for line in text.split("\n"):
        if FENCE.match(line):
            in_fence = not in_fence
            continue
        yield "" if in_fence else re.sub(r"`[^`]*`", "``", line)


def documents(root):
    return [root / "README.md"] + sorted((root / "docs").glob("*.md"))


def dangling_links(root):
    faults = []
    for doc in documents(root):
        if not doc.exists():
            continue
        for line in prose_lines(doc.read_text(encoding="utf-8")):
            for target in LINK.findall(line):
                if re.match(r"^[a-z]+:", target):
                    continue  # an address on the web or mail: not ours to check
                file_part, _, anchor = target.partition("#")
                linked = (doc.parent / file_part).resolve() if file_part else doc
                name = doc.relative_to(root)
                if not linked.exists():
                    faults.append(f"{name}: link to {target}: no file {file_part}")
                elif anchor and (not linked.is_file() or anchor not in anchors(linked)):
                    faults.append(f"{name}: link to {target}: no heading #{anchor}")
    return faults


def anchors(path):
    """The anchors a Markdown viewer gives the file's headings: the heading
    as written (inline code's text included), lower case, without
    punctuation, spaces as hyphens, and -1, -2, ... on repeats."""
    seen = {}
    result = set()
    in_fence = False
    for line in path.read_text(encoding="utf-8").split("\n"):
        if FENCE.match(line):
            in_fence = not in_fence
            continue
        match = None if in_fence else re.match(r"^#{1,6}\s+(.*?)\s*#*\s*$", line)
        if not match:
            continue
        slug = re.sub(r"[^\w\- ]", "", match.group(1).lower()).replace(" ", "-")
        count = seen.get(slug, 0)
        seen[slug] = count + 1
        result.add(slug if count == 0 else f"{slug}-{count}")
    return result


def copy_documents(root, into):
    (into / "docs").mkdir(parents=True)
    for doc in documents(root):
        shutil.copy(doc, into / doc.relative_to(root))


def planted_faults_are_caught(root):
    """Each planted fault must make the check fail naming the link."""
    cases = [
        # what is planted | the document | the line appended | words the fault must hold
        ("a link to a missing file", "README.md", "[gone](docs/gone.md)", "no file docs/gone.md"),
        ("a link to a missing heading", "docs/playing.md", "[keys](#no-such-heading)",
         "no heading #no-such-heading"),
        ("a heading link into another file", "README.md", "[x](docs/playing.md#nowhere)",
         "no heading #nowhere"),
    ]
    ok = True
    with tempfile.TemporaryDirectory() as scratch:
        clean = pathlib.Path(scratch) / "clean"
        copy_documents(root, clean)
        for name, doc, line, words in cases:
            copy = pathlib.Path(scratch) / name.replace(" ", "_")
            copy_documents(root, copy)
            with open(copy / doc, "a", encoding="utf-8") as out:
                out.write(f"\nSee {line}.\n")
            faults = dangling_links(copy)
            if not any(words in fault for fault in faults):
                print(f"FAIL: {name}: not caught (found: {faults})")
                ok = False
            else:
                print(f"ok: {name} is caught")
        # A link written inside code is an example, not a link.
        code = pathlib.Path(scratch) / "code"
        copy_documents(root, code)
        with open(code / "README.md", "a", encoding="utf-8") as out:
            out.write("\n```\n[gone](gone.md)\n```\n\nIn code: `[gone](gone.md)`.\n")
        if dangling_links(code) != dangling_links(clean):
            print("FAIL: a link inside code was checked")
            ok = False
    return ok


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    ok = planted_faults_are_caught(root)
    faults = dangling_links(root)
    for fault in faults:
        print(f"FAIL: {fault}")
    count = len(documents(root))
    print(f"{count} documents, {len(faults)} dangling links")
    return 0 if ok and not faults else 1


if __name__ == "__main__":
    sys.exit(main())
