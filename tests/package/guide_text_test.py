#!/usr/bin/env python3
"""The plain-text user guide read back as Notepad shows it.

    guide_text_test.py GUIDE_TEXT_PY [README.md] [PACKAGE.zip]

Converts Markdown that uses every construct a user guide may hold (the
README's own guide included) with cmake/guide_text.py and checks the text:
no Markdown markup left, every heading a line of its own (the first two
levels underlined as wide as they are), and every table's cells starting at
their column, a CJK character counted two columns. With a ZIP, the README.txt
inside it is checked the same way. A column is measured here by the bytes a
character takes in GBK, as a Chinese system's fixed-width font draws it.
"""

import importlib.util
import re
import sys
import unittest
import unicodedata
import zipfile

ARGS = sys.argv[1:]
sys.argv[1:] = []
spec = importlib.util.spec_from_file_location("guide_text", ARGS[0])
guide_text = importlib.util.module_from_spec(spec)
spec.loader.exec_module(guide_text)
README = ARGS[1] if len(ARGS) > 1 else None
PACKAGE = ARGS[2] if len(ARGS) > 2 else None

END = "<!-- end of the user guide -->"


def columns(text):
    total = 0
    for ch in text:
        try:
            total += len(ch.encode("gbk"))
        except UnicodeEncodeError:
            total += 2 if unicodedata.east_asian_width(ch) in "WF" else 1
    return total


def markup_faults(text):
    faults = []
    for number, line in enumerate(text.split("\n"), 1):
        for pattern, what in (
            (r"^\s{0,3}#", "heading mark"),
            (r"\*", "emphasis or list star"),
            (r"`", "code span"),
            (r"\|", "table pipe"),
            (r"!?\[[^\]]*\]\(", "link or picture"),
            (r"<!--|-->|</?[a-zA-Z]+>", "HTML"),
            (r"(^|\s)_\S.*\S_(\s|$)", "emphasis underscore"),
            (r"\\[*_`#|\[\]]", "escape"),
            (r"&[a-z]+;|&#\d+;", "entity"),
        ):
            if re.search(pattern, line):
                faults.append("line %d: %s: %s" % (number, what, line))
    return faults


def segments(line):
    """(start column, text) of each run of text set apart by two blanks or more."""
    found = []
    for m in re.finditer(r"\S+(?: \S+)*", line):
        found.append((columns(line[: m.start()]), m.group()))
    return found


def alignment_faults(text):
    """Every table: a rule of dash groups, the heading row above it, the rows
    below it up to a blank line; each cell starts where its group starts and
    ends before the next group."""
    lines = text.split("\n")
    faults = []
    tables = 0
    for i, rule in enumerate(lines):
        groups = segments(rule)
        if len(groups) < 2 or not all(set(g) == {"-"} for _, g in groups):
            continue
        tables += 1
        starts = [s for s, _ in groups]
        ends = [s + columns(g) for s, g in groups]
        rows = [lines[i - 1]]
        j = i + 1
        while j < len(lines) and lines[j].strip():
            rows.append(lines[j])
            j += 1
        for row in rows:
            for start, cell in segments(row):
                if start not in starts:
                    faults.append("cell %r starts at column %d, not at a column of %s" % (cell, start, starts))
                    continue
                k = starts.index(start)
                if k + 1 < len(starts) and start + columns(cell) > ends[k]:
                    faults.append("cell %r runs past its column (%d > %d)" % (cell, start + columns(cell), ends[k]))
        if len(segments(lines[i - 1])) != len(groups):
            faults.append("heading row %r does not name every column" % lines[i - 1])
    return tables, faults


def heading_faults(markdown, text):
    lines = text.split("\n")
    faults = []
    for m in re.finditer(r"^(#{1,6})\s+(.+?)\s*#*\s*$", markdown.split(END)[0], re.M):
        level, title = len(m.group(1)), re.sub(r"[*_`]", "", m.group(2)).strip()
        if title not in lines:
            faults.append("heading %r is not a line of its own" % title)
            continue
        at = lines.index(title)
        if level <= 2:
            rule = "=" if level == 1 else "-"
            if at + 1 >= len(lines) or lines[at + 1] != rule * columns(title):
                faults.append("heading %r is not underlined with %s as wide as it is" % (title, rule))
    return faults


SAMPLE = """# 使用说明

开头一段，带 **粗体**、*斜体*、__另一种粗体__、`代码 [Brackwell]`、[链接](docs/a.md)、
[网站](https://example.org/x) 和 \\[转义\\]，还有 HKEY_CURRENT_USER\\Software 与 d_lilv=4.9。

![一张图](docs/picture.png)

## 表格 *带强调*

| 名称 | 说明 | 数 |
|:---|:---:|---:|
| **安装版** | `loancalc.exe` 在 %LOCALAPPDATA%\\Programs 里 | 1 |
| 长说明 | 这一格很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长，需要换行 | 22 |
| 空格 | | 333 |
| ~~删去~~ | &lt;尖括号&gt; | 4 |

### 第三级标题

- 一项 **重要**
  接着的一行
  - 下一级的一项
    1. 编号的一项
- 另一项

1. 第一
2. 第二

一段。

    缩进的代码  原样

```
围起来的代码  原样
```

> 引用的一段

---

Setext 标题
-----------

最后一段 &amp; 实体。<!-- 注释 -->

<!-- end of the user guide -->

# 开发者的部分

不应出现。
"""


class GuideText(unittest.TestCase):
    def check(self, markdown, text):
        self.assertEqual(markup_faults(text), [])
        tables, faults = alignment_faults(text)
        self.assertEqual(faults, [])
        self.assertEqual(heading_faults(markdown, text), [])
        self.assertNotIn(END, text)
        self.assertNotIn("\n\n\n", text)
        return tables

    def test_every_construct_becomes_plain_aligned_text(self):
        text = guide_text.convert(SAMPLE)
        self.assertEqual(self.check(SAMPLE, text), 1)
        for kept in ("粗体", "斜体", "代码 [Brackwell]", "链接", "网站", "https://example.org/x", "[转义]",
                     "HKEY_CURRENT_USER\\Software", "d_lilv=4.9", "loancalc.exe", "删去", "<尖括号>",
                     "接着的一行", "编号的一项", "\n    缩进的代码  原样\n", "\n    围起来的代码  原样\n",
                     "引用的一段", "最后一段 & 实体。", "\n第三级标题\n", "\nSetext 标题\n-----------\n"):
            self.assertIn(kept, text)
        for gone in ("一张图", "docs/a.md", "注释", "开发者的部分", "不应出现"):
            self.assertNotIn(gone, text)

    def test_nested_items_are_indented_under_their_item(self):
        lines = guide_text.convert(SAMPLE).split("\n")
        item = next(l for l in lines if "一项 重要" in l)
        nested = next(l for l in lines if "下一级的一项" in l)
        continued = next(l for l in lines if "接着的一行" in l)
        self.assertTrue(item.startswith("- "))
        self.assertGreater(len(nested) - len(nested.lstrip()), 0)
        self.assertEqual(len(continued) - len(continued.lstrip()), 2)

    def test_a_wide_table_wraps_its_last_column_within_the_page(self):
        text = guide_text.convert(SAMPLE)
        self.assertTrue(all(columns(l) <= 78 for l in text.split("\n") if "需要换行" in l or "很长" in l))

    def test_without_the_end_marker_it_refuses(self):
        with self.assertRaises(ValueError):
            guide_text.convert("# 标题\n")

    @unittest.skipUnless(README, "no README.md given")
    def test_the_readme_guide(self):
        with open(README, encoding="utf-8") as f:
            markdown = f.read()
        self.assertGreaterEqual(self.check(markdown, guide_text.convert(markdown)), 1)

    @unittest.skipUnless(PACKAGE, "no package given")
    def test_the_packaged_guide(self):
        with zipfile.ZipFile(PACKAGE) as z:
            name = next(n for n in z.namelist() if n.endswith("/README.txt") or n == "README.txt")
            raw = z.read(name)
        self.assertTrue(raw.startswith(b"\xef\xbb\xbf"))
        self.assertNotIn(b"\n", raw.replace(b"\r\n", b""))
        text = raw[3:].decode("utf-8").replace("\r\n", "\n")
        with open(README, encoding="utf-8") as f:
            self.assertGreaterEqual(self.check(f.read(), text), 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
