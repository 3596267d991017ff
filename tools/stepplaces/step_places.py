"""Writes the place (file and line) of the function behind every build and layout step of the page model,
so that `vekabc-dump --steps` can say where each step's code lives.

    step_places.py SOURCE_ROOT OUT.h

The steps are the rows of TVek4SimpleBuffer::BuildSteps() (`{"Name", &S::Function, ...}`) and of
TVek4SimpleBuffer::LayoutSteps() (`{"Name", [](S &M) { M.Function(...); }, ...}`); a function's place is
the line of its definition `... TVek4SimpleBuffer::Function(` in engine/ or playback/. A step whose row or
function cannot be found stops the build: a place that is silently missing or wrong helps nobody."""
import glob
import os
import re
import sys

ROW = {
    "build": re.compile(r'\{\s*"(\w+)"\s*,\s*&S::(\w+)'),
    "layout": re.compile(r'\{\s*"(\w+)"\s*,\s*\[\]\s*\(S\s*&M\)\s*\{\s*M\.(\w+)\s*\('),
}
TABLE = {"build": "BuildSteps", "layout": "LayoutSteps"}
DEFINITION = re.compile(r'^(?:[A-Za-z_][\w:<>,*&\s]*[\s*&])?TVek4SimpleBuffer::(~?\w+)\s*\(')


def main(root, out_path):
    sources = sorted(glob.glob(os.path.join(root, "engine", "*.cpp")) +
                     glob.glob(os.path.join(root, "playback", "*.cpp")))
    places, texts = {}, {}
    for path in sources:
        rel = os.path.relpath(path, root)
        with open(path, encoding="utf-8") as f:
            texts[rel] = f.read()
        for number, line in enumerate(texts[rel].split("\n"), 1):
            m = DEFINITION.match(line)
            if m and m.group(1) not in places:
                places[m.group(1)] = (rel, number)
    rows = []
    for table, pattern in ROW.items():
        body = None
        for text in texts.values():
            m = re.search(r'TVek4SimpleBuffer::' + TABLE[table] + r'\(\)\s*\{(.*?)\n\}\n', text, re.S)
            if m:
                body = m.group(1)
                break
        if body is None:
            sys.exit("step_places: no definition of TVek4SimpleBuffer::%s()" % TABLE[table])
        found = pattern.findall(body)
        if not found:
            sys.exit("step_places: no rows in TVek4SimpleBuffer::%s()" % TABLE[table])
        for step, function in found:
            if function not in places:
                sys.exit("step_places: %s step %s: no definition of TVek4SimpleBuffer::%s in engine/ or playback/"
                         % (table, step, function))
            rows.append((table, step, function) + places[function])
    lines = [
        "// Written by tools/stepplaces/step_places.py at build time: where the function behind each build",
        "// and layout step of the page model is defined.",
        "#pragma once",
        "",
        "struct TVek4StepPlace {",
        "    const char *Table; // \"build\" or \"layout\"",
        "    const char *Step;",
        "    const char *Function;",
        "    const char *File; // from the top of the source tree",
        "    int Line;",
        "};",
        "",
        "inline constexpr TVek4StepPlace StepPlaces[] = {",
    ]
    lines += ['    {"%s", "%s", "%s", "%s", %d},' % row for row in rows]
    lines += ["};", ""]
    new = "\n".join(lines)
    # Unchanged places leave the file alone, so that nothing that includes it builds again.
    if not os.path.exists(out_path) or open(out_path, encoding="utf-8").read() != new:
        os.makedirs(os.path.dirname(out_path), exist_ok=True)
        with open(out_path, "w", encoding="utf-8") as f:
            f.write(new)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: step_places.py SOURCE_ROOT OUT.h")
    main(sys.argv[1], sys.argv[2])
