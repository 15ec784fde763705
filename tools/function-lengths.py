#!/usr/bin/env python3
"""Lists every function in the C++ sources that is longer than a reader can
hold (80 lines by default, from its opening brace to its closing one) and
fails when there is one.

Tables of data are not functions: a brace that opens an initializer (after
'=', '(', ',', '{', 'return' and the like) is not counted, nor is a class,
struct, enum or namespace body; the functions inside those are. A lambda
counts as part of the function that holds it.

usage: function-lengths.py [--max N] [DIR ...]   (default: src)
"""

import argparse
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".cpp", ".h"}


def blank_out(text):
    """The text with comments, string and character literals turned into
    blanks (line breaks kept), so that braces in them do not count."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if m:
                end = text.find(")" + m.group(1) + '"', i)
                j = n if end < 0 else end + len(m.group(1)) + 2
                out.append(re.sub(r"[^\n]", " ", text[i:j]))
                i = j
            else:
                out.append(c)
                i += 1
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # a digit separator: 1'000
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(" " * (j - i))
            i = j
        elif c == "#" and (i == 0 or text[i - 1] == "\n"):
            # A preprocessor line (and its continuations) holds no function.
            j = i
            while True:
                k = text.find("\n", j)
                if k < 0:
                    k = n
                    break
                if text[k - 1] != "\\":
                    break
                j = k + 1
            out.append(re.sub(r"[^\n]", " ", text[i:k]))
            i = k
        else:
            out.append(c)
            i += 1
    return "".join(out)


SCOPE_WORDS = re.compile(r"\b(namespace|class|struct|union|enum)\b[^;{}()]*$")
INITIALIZER_END = re.compile(r"(=|\(|,|\{|\[|\breturn|\?|:|&&|\|\|)\s*$")
FUNCTION_END = re.compile(
    r"\)\s*(const|noexcept|override|final|mutable|&|&&|\s|->\s*[\w:<>,\s*&]+|"
    r"noexcept\([^)]*\))*$"
)


def functions(text):
    """(name, first line, number of lines) of each function body in text."""
    code = blank_out(text)
    found = []
    stack = []  # for each open brace: 'scope', 'function', 'other'
    start = 0  # where the text before the next brace begins
    i = 0
    while i < len(code):
        c = code[i]
        if c == "{":
            before = code[start:i]
            head = before.rsplit(";", 1)[-1].rsplit("}", 1)[-1]
            inside_function = any(k == "function" for k, _, _ in stack)
            if inside_function:
                kind = "other"
            elif SCOPE_WORDS.search(head.strip()) and ")" not in head.split("{")[-1]:
                kind = "scope"
            elif FUNCTION_END.search(head.rstrip()) and not INITIALIZER_END.search(head.rstrip()):
                kind = "function"
            elif re.search(r"\)\s*:\s*[\w:]+\s*[({]", head):  # a constructor's member inits
                kind = "function"
            else:
                kind = "other"
            stack.append((kind, i, head))
            start = i + 1
        elif c == "}":
            if stack:
                kind, opened, head = stack.pop()
                if kind == "function":
                    first = code.count("\n", 0, opened) + 1
                    last = code.count("\n", 0, i) + 1
                    name = re.findall(r"([~\w:]+)\s*\(", head)
                    found.append((name[0] if name else "?", first, last - first + 1))
            start = i + 1
        elif c == ";":
            start = i + 1
        i += 1
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--max", type=int, default=80)
    parser.add_argument("dirs", nargs="*", default=["src"])
    args = parser.parse_args()
    long_ones = []
    for d in args.dirs:
        for path in sorted(pathlib.Path(d).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            for name, line, length in functions(path.read_text(encoding="utf-8", errors="replace")):
                if length > args.max:
                    long_ones.append((length, f"{path}:{line}: {name} is {length} lines"))
    for _, message in sorted(long_ones, reverse=True):
        print(message)
    if long_ones:
        print(f"{len(long_ones)} function(s) longer than {args.max} lines: split them where a step has a name")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
