#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the figures a quiz editor holds each shipped quiz to, quiz by quiz:
stages and their ratings, where the right number stands among four, the right
answer the longest, forms only the right answer has, facts two quizzes share,
the real people named as right answers, and the form of the sources.

    python3 scripts/quiz_stats.py            # every quiz in data/
    python3 scripts/quiz_stats.py -v         # and the questions behind each figure

The rules themselves are the content test's (tests/quizzes_content_test.cpp)
and the check's (tools/qse/answer_patterns.cpp); this reads the same way, to
show the figures before and after an edit."""

import itertools
import os
import re
import sys

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
VERBOSE = "-v" in sys.argv[1:]

UNITS = ("zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
         "fifteen sixteen seventeen eighteen nineteen").split()
TENS = "twenty thirty forty fifty sixty seventy eighty ninety".split()
PLAIN = set(("a an the of in on at to is are was were what which who whom whose how many much does do did you "
             "your it its this that these those by for with from and or as be been called name named most usually "
             "often word s").split())
SAME = {"baby": "young", "mostly": "main"}
REGIONS = ("africa", "asia", "europe", "north-america", "south-america", "oceania")


def quizzes():
    found = [("Everyone", os.path.join(HERE, "data/quiz.txt"), os.path.join(HERE, "data/quiz-notes.tsv"))]
    folder = os.path.join(HERE, "data/quizzes")
    for name in sorted(os.listdir(folder)):
        if name.endswith(".txt"):
            base = name[:-4]
            shown = base.replace("-", " ").replace("_", " ")
            found.append((shown[:1].upper() + shown[1:], os.path.join(folder, name),
                          os.path.join(folder, base + "-notes.tsv")))
    return found


def groups_of(path):
    lines = open(path, encoding="ascii").read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    groups, stage, n = [], 1, 0
    while n < len(lines):
        if lines[n].startswith("----"):
            stage, n = stage + 1, n + 1
            continue
        groups.append({"line": n + 1, "stage": stage, "question": lines[n], "answers": lines[n + 1:n + 5]})
        n += 5
    return groups


def notes_of(path):
    rows = open(path, encoding="utf-8").read().split("\n")
    header = rows[0].split("\t")
    notes = {}
    for row in rows[1:]:
        if row:
            fields = dict(zip(header, row.split("\t")))
            notes[int(fields["line"])] = fields
    return notes


def number(answer):
    m = re.match(r"\d+(?:[.,]\d+)*", answer)
    if m:
        return float(m.group(0).replace(",", "")), answer[m.end():]
    m = re.match(r"[A-Za-z-]+", answer)
    if not m:
        return None
    word, rest = m.group(0).lower(), answer[m.end():]
    if word == "a" and rest.startswith(" hundred"):
        return 100.0, rest[8:]
    if word in UNITS:
        return float(UNITS.index(word)), rest
    for t, ten in enumerate(TENS):
        if word == ten:
            return 20.0 + 10 * t, rest
        for u in range(1, 10):
            if word == ten + "-" + UNITS[u]:
                return 20.0 + 10 * t + u, rest
    return None


def words(text):
    return re.findall(r"[a-z0-9]+", text.lower())


def kind(rest):
    return " ".join(w[:-1] if len(w) > 1 and w.endswith("s") else w for w in words(rest))


def number_place(g):
    values = [number(a) for a in g["answers"]]
    if not all(values) or len({kind(v[1]) for v in values}) != 1:
        return None
    return sum(1 for v in values[1:] if v[0] < values[0][0])


def plural_word(w):
    return len(w) >= 3 and w.endswith("s") and w.islower() and w[-2] not in "sui'"


def ends_plural(answer):
    if " " not in answer:
        return False
    return plural_word(answer.rsplit(" ", 1)[1].rstrip(".,;:!?'\""))


def asks_for_plural(question):
    parts = question.split(" ")
    return len(parts) > 1 and parts[0].lower() in ("which", "what") and plural_word(re.split(r"[ ?,]", parts[1])[0])


def gloss(answer):
    return ", or " in answer or "(" in answer


def forms(g):
    right, wrong = g["answers"][0], g["answers"][1:]
    found = []
    if gloss(right) and not any(gloss(w) for w in wrong):
        found.append("gloss")
    if asks_for_plural(g["question"]) and ends_plural(right) and not any(ends_plural(w) for w in wrong):
        found.append("plural")
    return found


def fact_answer(answer):
    v = number(answer)
    if v and not words(v[1]):
        return "%g" % v[0]
    w = words(answer)
    if w and w[0] in ("the", "a", "an"):
        w = w[1:]
    return " ".join(w)


def telling(question):
    return {SAME.get(w, w) for w in words(question)} - PLAIN


def shared(a, b):
    pairs = []
    for g in a:
        answer, mine = fact_answer(g["answers"][0]), telling(g["question"])
        if not answer or not mine:
            continue
        for o in b:
            theirs = telling(o["question"])
            common = len(mine & theirs)
            if theirs and fact_answer(o["answers"][0]) == answer and common >= 2 and \
                    2 * common >= min(len(mine), len(theirs)):
                pairs.append((g, o))
                break
    return pairs


def quartile(values, q):
    s = sorted(values)
    at = q * (len(s) - 1)
    below = int(at)
    above = min(below + 1, len(s) - 1)
    return s[below] + (at - below) * (s[above] - s[below])


def pct(part, whole):
    return "%d of %d (%.0f%%)" % (part, whole, 100.0 * part / whole if whole else 0)


def source_form(source):
    if not source:
        return "none"
    if re.match(r"https?://", source):
        return "address and date read" if re.search(r"read \d{4}-\d\d-\d\d", source) else "address, no date"
    return "work and edition" if re.search(r"\((?:[^()]*[ ,])?\d{4}\)", source) else "no edition"


def report(name, groups, notes):
    print("== %s: %d questions" % (name, len(groups)))
    for stage in range(1, 5):
        rows = [notes.get(g["line"], {}) for g in groups if g["stage"] == stage]
        ratings = [int(r["difficulty"]) for r in rows if r.get("difficulty", "").isdigit()]
        if not ratings:
            continue
        same = sum(1 for r in ratings if r == stage)
        order = all(a <= b for a, b in zip(ratings, ratings[1:]))
        print("  stage %d: %d questions, ratings mean %.2f, middle half %.2f-%.2f, the stage's number %s%s" %
              (stage, len(ratings), sum(ratings) / len(ratings), quartile(ratings, 0.25), quartile(ratings, 0.75),
               pct(same, len(ratings)), ", in rating order" if order else ""))
    places = [[], [], [], []]
    for g in groups:
        p = number_place(g)
        if p is not None:
            places[p].append(g)
    total = sum(len(p) for p in places)
    print("  right number's place among four (smallest, 2nd, 3rd, largest; each 15%%-35%%): %s" %
          ", ".join(pct(len(p), total) for p in places))
    nearest = 0
    for g in groups:
        if number_place(g) is not None:
            values = [number(a)[0] for a in g["answers"]]
            mean = sum(values) / 4
            nearest += all(abs(values[0] - mean) <= abs(v - mean) for v in values[1:])
    print("  right number nearest the four's mean (a guess: 25%%): %s" % pct(nearest, total))
    longest = [g for g in groups if all(len(g["answers"][0]) > len(w) for w in g["answers"][1:])]
    print("  right answer strictly longest (at most 25%%): %s" % pct(len(longest), len(groups)))
    for stage in range(1, 5):
        in_stage = [g for g in groups if g["stage"] == stage]
        print("    stage %d: %s" % (stage, pct(sum(1 for g in longest if g["stage"] == stage), len(in_stage))))
    formed = [(g, f) for g in groups for f in forms(g)]
    print("  a form only the right answer has: %d" % len(formed))
    if VERBOSE:
        for g, f in formed:
            print("    %d %s: %s" % (g["line"], f, " / ".join(g["answers"])))
    people = [notes[g["line"]].get("person", "") for g in groups if notes.get(g["line"], {}).get("person")]
    if people:
        women = sum(1 for p in people if p.split()[0] == "woman")
        outside = sum(1 for p in people if p.split()[-1] not in ("europe", "north-america"))
        print("  real people as right answers: %d; women %s; from outside Europe and North America %s" %
              (len(people), pct(women, len(people)), pct(outside, len(people))))
    else:
        print("  real people as right answers: not marked in the notes")
    forms_of = {}
    for g in groups:
        forms_of.setdefault(source_form(notes.get(g["line"], {}).get("source", "")), []).append(g)
    print("  sources: " + ", ".join("%s %d" % (k, len(v)) for k, v in sorted(forms_of.items())))


def main():
    read = [(name, groups_of(q), notes_of(n)) for name, q, n in quizzes()]
    for name, groups, notes in read:
        report(name, groups, notes)
    print("== facts two quizzes share (at most 10 a pair)")
    for (na, ga, _), (nb, gb, _) in itertools.combinations(read, 2):
        pairs = shared(ga, gb)
        print("  %s and %s: %d" % (na, nb, len(pairs)))
        if VERBOSE:
            for g, o in pairs:
                print("    %d %s | %d %s" % (g["line"], g["question"], o["line"], o["question"]))


if __name__ == "__main__":
    main()
