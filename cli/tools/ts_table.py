#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the English table of telvaro-book from a Qt translation file.

  ts_table.py IN.ts OUT.cpp

Every finished translation of the context "Telvaro" becomes an entry of source text and
English text, sorted by the source's UTF-8 bytes, so that the program finds a text by
binary search; a text with a count ("%n", plural forms in the file) has its singular and
its plural. Texts are written with octal escapes: the output is plain ASCII.
"""
import sys
import xml.etree.ElementTree as ET


def literal(text):
    out = ['"']
    for b in text.encode("utf-8"):
        c = chr(b)
        if 0x20 <= b < 0x7F and c not in '\\"?':
            out.append(c)
        else:
            out.append("\\%03o" % b)
    out.append('"')
    return "".join(out)


def main(source, target):
    pairs = {}
    for context in ET.parse(source).getroot().iter("context"):
        if context.findtext("name") != "Telvaro":
            continue
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete"):
                continue
            forms = [f.text or "" for f in translation.iter("numerusform")]
            if message.get("numerus") == "yes":
                # English: one, then every other number.
                if len(forms) == 2 and all(forms):
                    pairs[message.findtext("source") or ""] = (forms[0], forms[1])
                continue
            text = translation.text or ""
            if text:
                pairs[message.findtext("source") or ""] = (text, None)
    lines = [
        "// Made by cli/tools/ts_table.py from the translation file; do not edit.",
        "#include <cstddef>",
        "namespace telvaro::cli {",
        "struct TextPair { const char* source; const char* english; const char* plural; };",
        "extern const TextPair kEnglishTexts[];",
        "extern const std::size_t kEnglishTextCount;",
        "const TextPair kEnglishTexts[] = {",
    ]
    for key in sorted(pairs, key=lambda s: s.encode("utf-8")):
        english, plural = pairs[key]
        lines.append("    {%s,\n     %s,\n     %s}," %
                     (literal(key), literal(english), literal(plural) if plural else "nullptr"))
    lines.append('    {nullptr, nullptr, nullptr}};')
    lines.append("const std::size_t kEnglishTextCount = %d;" % len(pairs))
    lines.append("}  // namespace telvaro::cli")
    with open(target, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
