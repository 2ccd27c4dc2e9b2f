#!/usr/bin/env python3
"""Makes the plain-text user guide README.txt from the README's Markdown.

    guide_text.py README.md README.txt

The guide is the part of README.md above the line
"<!-- end of the user guide -->", made readable in Notepad:

- headings become lines of their own, the first two levels underlined with
  "=" and "-" as wide as the heading;
- tables become columns aligned with blanks, a rule of "-" under the
  heading row; a CJK character counts two columns, as a double-byte
  character takes two in a Chinese system's fixed-width font; a table wider
  than the page wraps its last column;
- list items keep their "-" or number, nested ones indented;
- emphasis, code spans, links, pictures, HTML comments and backslash
  escapes go: their texts stay (a link's address beside its text when it
  leads to a website), pictures go whole;
- code blocks stay as they are, indented by four blanks;
- lines of a paragraph stay the lines they are in the source.

It is written as UTF-8 with a byte order mark and CRLF line ends, so that
Notepad shows it right on every Windows. Standard library only.
"""

import html
import re
import sys
import unicodedata

MARKER = "<!-- end of the user guide -->"
PAGE = 78  # columns a table may take before its last column wraps
GAP = "  "  # between table columns
TABLE_INDENT = "  "


def width(text):
    """Columns the text takes in a fixed-width font of a Chinese system."""
    total = 0
    for ch in text:
        if unicodedata.combining(ch):
            continue
        total += 2 if unicodedata.east_asian_width(ch) in ("W", "F", "A") and ord(ch) > 0x7F else 1
    return total


def pad(text, columns):
    return text + " " * (columns - width(text))


# --- inline markup ---------------------------------------------------------------

CODE_SPAN = re.compile(r"(`+)(.+?)\1", re.S)
IMAGE = re.compile(r"!\[([^\]]*)\]\([^)]*\)")
LINK = re.compile(r"\[([^\]]+)\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
REF_LINK = re.compile(r"\[([^\]]+)\]\[[^\]]*\]")
AUTOLINK = re.compile(r"<((?:https?|ftp|mailto):[^>\s]+)>")
STRONG = re.compile(r"(\*\*|__)(?=\S)(.+?)(?<=\S)\1")
EMPHASIS_STAR = re.compile(r"\*(?=\S)(.+?)(?<=\S)\*")
EMPHASIS_UNDERSCORE = re.compile(r"(?<![0-9A-Za-z_])_(?=\S)(.+?)(?<=\S)_(?![0-9A-Za-z_])")
STRIKE = re.compile(r"~~(?=\S)(.+?)(?<=\S)~~")
HTML_TAG = re.compile(r"</?[A-Za-z][A-Za-z0-9-]*(?:\s[^<>]*)?/?>")
ESCAPE = re.compile(r"\\([!\"#$%&'()*+,\-./:;<=>?@\[\\\]^_`{|}~])")


def inline(text):
    """The text of a line of Markdown, its markup gone."""
    # Code spans first: what they hold is shown as it is.
    kept = []

    def keep(value):
        kept.append(value)
        return "\0%d\0" % (len(kept) - 1)

    text = CODE_SPAN.sub(lambda m: keep(m.group(2).strip(" ") if m.group(2).strip(" ") else m.group(2)), text)
    text = ESCAPE.sub(lambda m: keep(m.group(1)), text)
    text = IMAGE.sub(lambda m: m.group(1), text)

    def link(m):
        label, target = m.group(1), m.group(2)
        if re.match(r"(?:https?|ftp)://", target) and target != label:
            return "%s（%s）" % (label, keep(target))
        return label

    text = LINK.sub(link, text)
    text = REF_LINK.sub(lambda m: m.group(1), text)
    text = AUTOLINK.sub(lambda m: keep(m.group(1)), text)
    text = re.sub(r"<br\s*/?>", " ", text, flags=re.I)
    text = HTML_TAG.sub("", text)
    for pattern in (STRONG, STRIKE):
        while pattern.search(text):
            text = pattern.sub(lambda m: m.group(m.lastindex), text)
    text = EMPHASIS_STAR.sub(lambda m: m.group(1), text)
    text = EMPHASIS_UNDERSCORE.sub(lambda m: m.group(1), text)
    text = html.unescape(text).replace("\u00a0", " ")
    return re.sub("\0(\\d+)\0", lambda m: kept[int(m.group(1))], text)


# --- tables --------------------------------------------------------------------------

DELIMITER_ROW = re.compile(r"^\s*\|?\s*:?-+:?\s*(\|\s*:?-+:?\s*)*\|?\s*$")


def cells(line):
    """The cells of a table row; "\\|" is a "|" inside a cell."""
    line = line.strip()
    if line.startswith("|"):
        line = line[1:]
    if line.endswith("|") and not line.endswith("\\|"):
        line = line[:-1]
    parts, cell, i = [], "", 0
    while i < len(line):
        if line[i] == "\\" and i + 1 < len(line) and line[i + 1] == "|":
            cell += "\\|"
            i += 2
            continue
        if line[i] == "|":
            parts.append(cell)
            cell = ""
        else:
            cell += line[i]
        i += 1
    parts.append(cell)
    return [re.sub(r"\s+", " ", inline(c.strip())) for c in parts]


CLOSING = "，。、；：？！）」』”’》〉】,.;:?!)"
OPENING = "（「『“‘《〈【"


def wrap(text, columns):
    """Lines of at most columns columns; breaks at blanks, or between CJK characters."""
    lines, line = [], ""
    cjk = "\u2e80-\u9fff\uf900-\ufaff\uff00-\uffef\u2018-\u201f"
    tokens = re.findall(r"[^\s%s]+|[%s]|\s+" % (cjk, cjk), text)
    # A closing mark stays with what it closes, an opening one with what follows.
    for i in range(len(tokens) - 1, 0, -1):
        if tokens[i][0] in CLOSING and not tokens[i - 1].isspace():
            tokens[i - 1 : i + 1] = [tokens[i - 1] + tokens[i]]
    for i in range(len(tokens) - 2, -1, -1):
        if tokens[i][-1] in OPENING and not tokens[i + 1].isspace():
            tokens[i : i + 2] = [tokens[i] + tokens[i + 1]]
    for token in tokens:
        if token.isspace():
            token = " "
        if line and width(line + token) > columns:
            lines.append(line.rstrip())
            line = "" if token == " " else token
        else:
            line += token
    if line.strip() or not lines:
        lines.append(line.rstrip())
    return lines


def table(rows):
    """rows: the heading row's cells, then the body rows' cells."""
    count = max(len(r) for r in rows)
    rows = [r + [""] * (count - len(r)) for r in rows]
    widths = [max(width(r[c]) for r in rows) for c in range(count)]
    total = len(TABLE_INDENT) + sum(widths) + len(GAP) * (count - 1)
    # Too wide for the page: the widest column wraps, never narrower than its heading.
    wide = widths.index(max(widths))
    if count > 1 and total > PAGE:
        widths[wide] = max(PAGE - (total - widths[wide]), 20, width(rows[0][wide]))
    out = []
    for n, row in enumerate(rows):
        parts = [wrap(cell, widths[c]) if c == wide and cell else [cell] for c, cell in enumerate(row)]
        for i in range(max(len(p) for p in parts)):
            line = GAP.join(pad(p[i] if i < len(p) else "", widths[c]) for c, p in enumerate(parts))
            out.append((TABLE_INDENT + line).rstrip())
        if n == 0:
            out.append(TABLE_INDENT + GAP.join("-" * w for w in widths))
    return out


# --- blocks ----------------------------------------------------------------------------

ATX = re.compile(r"^ {0,3}(#{1,6})(?:\s+(.*?))?(?:\s+#+)?\s*$")
SETEXT = re.compile(r"^ {0,3}(=+|-+)\s*$")
FENCE = re.compile(r"^(\s*)(```+|~~~+)")
ITEM = re.compile(r"^(\s*)([-*+]|\d{1,9}[.)])\s+(.*)$")
RULE = re.compile(r"^ {0,3}([-*_])(\s*\1){2,}\s*$")
PICTURE_LINE = re.compile(r"^\s*(!\[[^\]]*\]\([^)]*\)\s*)+$")


def heading(level, text):
    text = inline(text).strip()
    lines = ["", text]
    if level <= 2:
        lines.append(("=" if level == 1 else "-") * width(text))
    lines.append("")
    return lines


def convert(markdown):
    markdown = markdown.replace("\r\n", "\n").replace("\r", "\n")
    end = markdown.find(MARKER)
    if end < 0:
        raise ValueError("no line " + MARKER)
    markdown = re.sub(r"<!--.*?-->", "", markdown[:end], flags=re.S)
    source = markdown.split("\n")
    out = []
    lists = []  # (source indent, output indent of the item's text) of the open list items
    i = 0
    while i < len(source):
        line = source[i].rstrip()
        following = source[i + 1].rstrip() if i + 1 < len(source) else ""
        if not line.strip():
            out.append("")
            i += 1
            continue
        indent = len(line) - len(line.lstrip(" "))
        # After a blank line, what is not indented as far as an item's text
        # is no longer part of that item.
        if lists and out and out[-1] == "" and not ITEM.match(line):
            while lists and indent < lists[-1][1]:
                lists.pop()
        fence = FENCE.match(line)
        if fence:
            close = re.compile(r"^\s*" + re.escape(fence.group(2)[0]) + "{%d,}\\s*$" % len(fence.group(2)))
            i += 1
            base = (lists[-1][1] if lists else 0) + 4
            while i < len(source) and not close.match(source[i]):
                out.append((" " * base + source[i].rstrip()).rstrip())
                i += 1
            i += 1
            continue
        if indent >= 4 and not lists and (not out or not out[-1]):
            while i < len(source) and (source[i].startswith("    ") or not source[i].strip()):
                out.append("    " + source[i].rstrip()[4:] if source[i].strip() else "")
                i += 1
            continue
        atx = ATX.match(line)
        if atx:
            lists = []
            out += heading(len(atx.group(1)), atx.group(2) or "")
            i += 1
            continue
        if "|" in line and DELIMITER_ROW.match(following) and "-" in following:
            lists = []
            rows = [cells(line)]
            i += 2
            while i < len(source) and source[i].strip() and "|" in source[i]:
                rows.append(cells(source[i]))
                i += 1
            out += [""] + table(rows) + [""]
            continue
        if RULE.match(line):
            out.append("")
            i += 1
            continue
        if PICTURE_LINE.match(line):
            i += 1
            continue
        if line.lstrip().startswith(">"):
            out.append("  " + inline(re.sub(r"^\s*>\s?", "", line)).strip())
            i += 1
            continue
        item = ITEM.match(line)
        if item:
            spaces, mark, text = item.groups()
            while lists and lists[-1][0] >= len(spaces):
                lists.pop()
            prefix = "- " if mark in "-*+" else mark + " "
            level_indent = lists[-1][1] if lists else 0
            out.append(" " * level_indent + prefix + inline(text).strip())
            lists.append((len(spaces), level_indent + len(prefix)))
            i += 1
            continue
        if SETEXT.match(following) and not ITEM.match(line) and not lists:
            out += heading(1 if following.strip()[0] == "=" else 2, line)
            i += 2
            continue
        # A paragraph line, or the continuation of a list item.
        while lists and indent <= lists[-1][0] and indent > 0:
            lists.pop()
        text = inline(re.sub(r"(\s{2,}|\\)$", "", line.strip())).strip()
        out.append(" " * (lists[-1][1] if lists else 0) + text)
        i += 1

    # One blank line between blocks, none at the ends, no trailing blanks.
    text = "\n".join(l.rstrip() for l in out)
    text = re.sub(r"\n{3,}", "\n\n", text).strip("\n")
    return text + "\n"


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: guide_text.py README.md README.txt")
    with open(sys.argv[1], encoding="utf-8") as f:
        text = convert(f.read())
    with open(sys.argv[2], "wb") as f:
        f.write(b"\xef\xbb\xbf" + text.replace("\n", "\r\n").encode("utf-8"))


if __name__ == "__main__":
    main()
