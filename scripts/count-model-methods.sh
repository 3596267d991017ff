#!/usr/bin/env bash
# Counts the member functions the page-model class declares (inline bodies, constructors, operators and
# deleted members included; members of the types nested in it left out) and prints "declared: N".
#
#   scripts/count-model-methods.sh [HEADER]   (HEADER defaults to engine/Vek4.Buffer.SimpleBuffer.h)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
header=${1:-$root/engine/Vek4.Buffer.SimpleBuffer.h}
exec /usr/bin/python3 - "$header" <<'PY'
import re, sys

text = open(sys.argv[1], encoding="utf-8").read()
# Comments, string and character literals and preprocessor lines say nothing about declarations.
text = re.sub(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', ' ', text, flags=re.S)
text = re.sub(r'^[ \t]*#[^\n]*', ' ', text, flags=re.M)

start = re.search(r'\bclass\s+TVek4SimpleBuffer\s*\{', text)
if not start:
    sys.exit("count-model-methods: no class TVek4SimpleBuffer in " + sys.argv[1])

# Walk the class body and cut it into member declarations at the class's own level: a declaration ends at
# a ';' or at the '}' closing an inline body. Text inside braces (bodies, nested types) is left out.
declarations, current, depth = [], [], 1
for ch in text[start.end():]:
    if ch == '{':
        depth += 1
        if depth == 2: current.append('{}')
        continue
    if ch == '}':
        depth -= 1
        if depth == 0: break
        if depth == 1:
            declarations.append(''.join(current)); current = []
        continue
    if depth != 1: continue
    if ch == ';':
        declarations.append(''.join(current)); current = []
    else:
        current.append(ch)

def is_function(decl):
    d = re.sub(r'\b(public|private|protected)\s*:', ' ', decl).strip()
    if not d or re.match(r'(using|typedef|friend|static_assert)\b', d):
        return False
    # A nested type's definition has no parameter list; "class T *f();" is a function.
    d = re.sub(r'^(enum|struct|class|union)\b', ' ', d).strip()
    # The first '(' outside template brackets must follow a name: f(, ~T(, operator==(.
    angle = 0
    for i, ch in enumerate(d):
        if ch == '<': angle += 1
        elif ch == '>': angle = max(0, angle - 1)
        elif ch == '=' and angle == 0 and not d[i:i + 2] == '==' and not re.search(r'operator\s*\S*$', d[:i]):
            return False  # a data member with an initializer
        elif ch == '(' and angle == 0:
            return re.search(r'([A-Za-z_0-9~]|operator\s*\S+)\s*$', d[:i]) is not None
    return False

print("declared: %d" % sum(1 for d in declarations if is_function(d)))
PY
