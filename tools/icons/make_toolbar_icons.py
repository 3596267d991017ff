#!/usr/bin/python3
"""Writes the toolbar's button pictures, resources/icons/<name>.svg: simple line drawings of our own on a
24 x 24 grid, made from a few shapes (arrows, bars, pages, notes, plus and minus marks, short labels).
Run it again after changing a drawing here; the SVG files are committed."""
import os
import sys

INK = "#2b2b2b"
BLUE = "#2f6fb5"
RED = "#c0392b"
GREEN = "#2e8b57"


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">\n'
            + body + '</svg>\n')


def line(x1, y1, x2, y2, w=1.6, c=INK, dash=None):
    d = f' stroke-dasharray="{dash}"' if dash else ''
    return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{c}" stroke-width="{w}"'
            f' stroke-linecap="round"{d}/>\n')


def path(d, w=1.6, c=INK, fill="none"):
    return (f'<path d="{d}" stroke="{c}" stroke-width="{w}" fill="{fill}" stroke-linecap="round"'
            f' stroke-linejoin="round"/>\n')


def rect(x, y, w, h, c=INK, fill="none", sw=1.4, rx=0):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" stroke="{c}" stroke-width="{sw}" fill="{fill}"/>\n'


def circle(x, y, r, c=INK, fill="none", sw=1.4):
    return f'<circle cx="{x}" cy="{y}" r="{r}" stroke="{c}" stroke-width="{sw}" fill="{fill}"/>\n'


def dot(x, y, r=1.5, c=INK):
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}"/>\n'


def text(x, y, s, size=9, c=INK, weight="bold"):
    return (f'<text x="{x}" y="{y}" font-family="DejaVu Sans, sans-serif" font-size="{size}"'
            f' font-weight="{weight}" fill="{c}" text-anchor="middle">{s}</text>\n')


def arrow(direction, x=12, y=12, size=8, c=INK, w=2):
    h = size / 2
    if direction == "up":
        return line(x, y + h, x, y - h, w, c) + path(f"M{x-3.5},{y-h+3.5} L{x},{y-h} L{x+3.5},{y-h+3.5}", w, c)
    if direction == "down":
        return line(x, y - h, x, y + h, w, c) + path(f"M{x-3.5},{y+h-3.5} L{x},{y+h} L{x+3.5},{y+h-3.5}", w, c)
    if direction == "left":
        return line(x + h, y, x - h, y, w, c) + path(f"M{x-h+3.5},{y-3.5} L{x-h},{y} L{x-h+3.5},{y+3.5}", w, c)
    return line(x - h, y, x + h, y, w, c) + path(f"M{x+h-3.5},{y-3.5} L{x+h},{y} L{x+h-3.5},{y+3.5}", w, c)


def plus(x=18, y=18, c=GREEN):
    return circle(x, y, 4.5, c, "white", 1.2) + line(x - 2.5, y, x + 2.5, y, 1.4, c) + line(x, y - 2.5, x, y + 2.5, 1.4, c)


def minus(x=18, y=18, c=RED):
    return circle(x, y, 4.5, c, "white", 1.2) + line(x - 2.5, y, x + 2.5, y, 1.4, c)


def page(x=5, y=3, w=13, h=17):
    return path(f"M{x},{y} H{x+w-4} L{x+w},{y+4} V{y+h} H{x} Z", 1.3, INK, "white") + path(
        f"M{x+w-4},{y} V{y+4} H{x+w}", 1.1)


def lines_of_text(x=7, y=8, n=3, w=9):
    return "".join(line(x, y + 3 * i, x + w, y + 3 * i, 1.1) for i in range(n))


def note_head(x, y, filled=True):
    return (f'<ellipse cx="{x}" cy="{y}" rx="3.2" ry="2.3" transform="rotate(-20 {x} {y})" stroke="{INK}"'
            f' stroke-width="1.3" fill="{INK if filled else "white"}"/>\n')


def duration(kind):
    """A numbered-notation note 5 with the lines and dots of the duration."""
    body = text(12, 15, "5", 12)
    under = {"4th": 0, "2th": 0, "2th-dot": 0, "1th": 0, "4th-dot": 0, "8th": 1, "16th": 2, "32th": 3,
             "8th-dot": 1}[kind]
    right = {"2th": 1, "2th-dot": 1, "1th": 3}.get(kind, 0)
    for i in range(under):
        body += line(7, 18 + 2.3 * i, 17, 18 + 2.3 * i, 1.2)
    if right:
        body = text(6, 15, "5", 11)
        for i in range(right):
            body += line(11 + 4.5 * i, 11, 14 + 4.5 * i, 11, 1.5)
    if kind.endswith("-dot"):
        body += dot(19.5 if not right else 21.5, 13.5, 1.4)
    return body


def spacing(direction, base):
    return base + arrow(direction, 12, 12, 9, BLUE)


ICONS = {
    "help": circle(12, 12, 9, BLUE) + text(12, 16.5, "?", 13, BLUE),
    "arc": path("M4,16 Q12,4 20,16", 1.8) + dot(4, 18) + dot(20, 18),
    "new-file": page() + plus(18, 18),
    "open-file": path("M3,7 H9 L11,9 H20 V19 H3 Z", 1.3, INK, "#f3d27a") + path("M3,19 L6,12 H22 L19,19 Z", 1.3, INK, "#f7e1a0"),
    "save-file": rect(4, 4, 16, 16, INK, "#dbe6f3") + rect(7, 4, 10, 6, INK, "white", 1.1) + rect(7, 13, 10, 7, INK, "white", 1.1),
    "export-and-print": rect(5, 10, 14, 7, INK, "#e6e6e6") + rect(8, 4, 8, 6, INK, "white", 1.1) + rect(8, 15, 8, 5, INK, "white", 1.1),
    "mode-standard": text(12, 17, "1", 14, BLUE) + dot(12, 21, 1.4, BLUE),
    "mode-extend": text(12, 19, "5", 12) + path("M7,6 Q12,1 17,6", 1.6, BLUE) + dot(12, 8, 1.2, BLUE),
    "mode-page": page(5, 3, 14, 18) + rect(8, 7, 8, 4, BLUE, "none", 1.1),
    "mode-layout": page(5, 3, 14, 18) + lines_of_text(7, 9, 3, 10) + arrow("right", 12, 19, 8, BLUE, 1.4),
    "title-block": text(12, 12, "T", 11, BLUE) + line(5, 16, 19, 16, 1.2) + line(7, 19, 17, 19, 1.2),
    "font-size": text(9, 18, "A", 14) + text(18, 18, "a", 9, BLUE),
    "undo": path("M8,8 H15 A5,5 0 0 1 15,18 H9", 2, BLUE) + path("M11,4 L7,8 L11,12", 2, BLUE),
    "backspace": path("M9,6 H20 V18 H9 L3,12 Z", 1.4, INK, "white") + line(11, 9, 17, 15, 1.6, RED) + line(17, 9, 11, 15, 1.6, RED),
    "arrow-up": arrow("up", 12, 12, 14),
    "arrow-down": arrow("down", 12, 12, 14),
    "arrow-right": arrow("right", 12, 12, 14),
    "arrow-left": arrow("left", 12, 12, 14),
    "play": path("M8,5 L19,12 L8,19 Z", 1.4, GREEN, GREEN),
    "aux-info": rect(4, 5, 16, 14, INK, "white") + line(4, 12, 20, 12, 1, BLUE, "2,1.5") + line(12, 5, 12, 19, 1, BLUE, "2,1.5"),
    "justify-all": "".join(line(4, 6 + 4 * i, 20, 6 + 4 * i, 1.6) for i in range(4)),
    "zoom-in": circle(10, 10, 6) + line(14.5, 14.5, 20, 20, 2.4) + line(7, 10, 13, 10, 1.5) + line(10, 7, 10, 13, 1.5),
    "zoom-out": circle(10, 10, 6) + line(14.5, 14.5, 20, 20, 2.4) + line(7, 10, 13, 10, 1.5),
    "float-tool": rect(4, 7, 14, 13, INK, "white") + rect(4, 7, 14, 3, INK, BLUE) + rect(8, 3, 12, 4, INK, "#dbe6f3", 1.1),
    "duration-4th": duration("4th"),
    "duration-2th": duration("2th"),
    "duration-2th-dot": duration("2th-dot"),
    "duration-1th": duration("1th"),
    "duration-4th-dot": duration("4th-dot"),
    "duration-8th": duration("8th"),
    "duration-16th": duration("16th"),
    "duration-32th": duration("32th"),
    "duration-8th-dot": duration("8th-dot"),
    "operation-panel": rect(3, 4, 18, 16, INK, "white") + rect(3, 4, 6, 16, INK, "#dbe6f3") + lines_of_text(11, 8, 3, 7),
    "colourful": circle(8, 9, 4, RED, RED) + circle(16, 9, 4, BLUE, BLUE) + circle(12, 16, 4, GREEN, GREEN),
    "grid-lines": "".join(line(4, 4 + 4 * i, 20, 4 + 4 * i, 1, INK) + line(4 + 4 * i, 4, 4 + 4 * i, 20, 1, INK) for i in range(5)),
    "copy": rect(4, 4, 11, 13, INK, "white") + rect(9, 8, 11, 13, INK, "white"),
    "cut": circle(7, 17, 3) + circle(17, 17, 3) + line(9, 15, 17, 4, 1.5) + line(15, 15, 7, 4, 1.5),
    "paste": rect(5, 5, 14, 16, INK, "#f3d27a") + rect(9, 3, 6, 4, INK, "white", 1.1) + rect(9, 10, 8, 9, INK, "white", 1.1),
    "delete": line(6, 6, 18, 18, 2.6, RED) + line(18, 6, 6, 18, 2.6, RED),
    "more": dot(6, 12, 2) + dot(12, 12, 2) + dot(18, 12, 2),
    "tuplet-arc": path("M4,15 Q12,4 20,15", 1.6) + text(12, 12, "3", 7, BLUE) + dot(4, 18) + dot(20, 18),
    "fangzi": path("M4,10 V5 H20 V10", 1.8) + text(12, 19, "1.", 8, BLUE),
    "lyrics": text(12, 11, "5", 9) + text(12, 21, "歌", 9, BLUE, "normal"),
    "text": text(12, 18, "T", 16, BLUE),
    "notes-menu": text(10, 17, "5", 13) + path("M16,9 L19,13 L22,9", 1.4),
    "dv-group": text(6, 13, "5", 8) + text(12, 13, "5", 8) + text(18, 13, "5", 8) + line(3, 16, 21, 16, 1.4) + line(9, 19, 21, 19, 1.4),
    "set-duration": text(9, 14, "5", 11) + line(4, 18, 14, 18, 1.4) + line(16, 10, 21, 10, 1.6, BLUE),
    "brace": path("M9,3 Q5,3 6,8 Q7,12 4,12 Q7,12 6,16 Q5,21 9,21", 1.6) + lines_of_text(11, 7, 2, 9) + lines_of_text(11, 16, 2, 9),
    "grace-and-chord": text(8, 11, "3", 7) + text(15, 19, "5", 11) + text(15, 10, "1", 8, BLUE),
    "attach-branch": text(12, 19, "5", 9) + rect(5, 3, 14, 8, BLUE, "none", 1.1) + text(12, 9.5, "1 2", 6, BLUE),
    "keep-width": rect(6, 11, 12, 9, INK, "#f3d27a") + path("M8.5,11 V8 A3.5,3.5 0 0 1 15.5,8 V11", 1.6),
    "narrower": arrow("right", 6, 12, 6, BLUE) + arrow("left", 18, 12, 6, BLUE) + line(12, 5, 12, 19, 1.2),
    "wider": arrow("left", 6, 12, 6, BLUE) + arrow("right", 18, 12, 6, BLUE) + line(12, 5, 12, 19, 1.2),
    "lower": arrow("down", 12, 6, 6, BLUE) + arrow("up", 12, 18, 6, BLUE) + line(5, 12, 19, 12, 1.2),
    "higher": arrow("up", 12, 6, 6, BLUE) + arrow("down", 12, 18, 6, BLUE) + line(5, 12, 19, 12, 1.2),
    "indent-more": lines_of_text(10, 6, 4, 10) + arrow("right", 5, 10.5, 5, BLUE, 1.5),
    "indent-less": lines_of_text(10, 6, 4, 10) + arrow("left", 5, 10.5, 5, BLUE, 1.5),
    "indent-remove": lines_of_text(4, 6, 4, 16) + line(4, 4, 4, 17, 1.8, BLUE),
    "line-shorter": line(4, 9, 20, 9, 1.6) + line(7, 15, 17, 15, 1.6, BLUE) + minus(19, 18),
    "line-longer": line(7, 9, 17, 9, 1.6) + line(4, 15, 20, 15, 1.6, BLUE) + plus(19, 18),
    "justify-lines": line(4, 4, 4, 20, 1.2, BLUE) + line(20, 4, 20, 20, 1.2, BLUE) + lines_of_text(5, 8, 3, 14),
    "measures-into": line(4, 8, 16, 8, 1.6) + line(16, 5, 16, 11, 1.2) + path("M20,17 H9 M12,14 L9,17 L12,20", 1.5, BLUE),
    "measures-out": line(4, 8, 16, 8, 1.6) + line(16, 5, 16, 11, 1.2) + path("M9,17 H20 M17,14 L20,17 L17,20", 1.5, BLUE),
    "single-line": lines_of_text(4, 6, 2, 16) + arrow("down", 12, 13, 5, BLUE, 1.4) + line(4, 19, 20, 19, 1.8),
    "unlock-lines": rect(6, 11, 12, 9, INK, "#dbe6f3") + path("M8.5,11 V8 A3.5,3.5 0 0 1 15.5,7", 1.6),
    "average-measures": line(3, 12, 21, 12, 1.4) + "".join(line(3 + 6 * i, 7, 3 + 6 * i, 17, 1.4) for i in range(4)),
    "horz-spacing": arrow("left", 7, 12, 8, BLUE) + arrow("right", 17, 12, 8, BLUE) + text(12, 21, "★", 6, RED, "normal"),
    "gap-less": lines_of_text(4, 5, 2, 16) + lines_of_text(4, 16, 2, 16) + minus(19, 12),
    "gap-more": lines_of_text(4, 5, 2, 16) + lines_of_text(4, 16, 2, 16) + plus(19, 12),
    "rightline-1": text(5, 13, "5", 9) + line(9, 10, 13, 10, 1.6, BLUE) + line(16, 10, 20, 10, 1.6) + text(11, 21, "1", 7, BLUE),
    "rightline-2": text(5, 13, "5", 9) + line(9, 10, 13, 10, 1.6) + line(16, 10, 20, 10, 1.6, BLUE) + text(18, 21, "2", 7, BLUE),
    "rightline-3": text(5, 13, "5", 9) + line(9, 10, 12, 10, 1.4) + line(14, 10, 17, 10, 1.4) + line(19, 10, 22, 10, 1.4, BLUE) + text(20, 21, "3", 7, BLUE),
    "rightline-4": text(5, 13, "5", 9) + line(9, 10, 12, 10, 1.4) + line(14, 10, 17, 10, 1.4) + line(19, 10, 22, 10, 1.4) + text(16, 21, "4+", 7, BLUE),
    "memo": rect(4, 4, 16, 16, INK, "#fff3a8") + lines_of_text(7, 9, 3, 10),
    "title-as-page-symbol": page(5, 3, 14, 18) + text(12, 12, "T", 8, BLUE),
    "lyric-left": text(14, 15, "歌", 10, BLUE, "normal") + arrow("left", 6, 12, 6),
    "lyric-right": text(10, 15, "歌", 10, BLUE, "normal") + arrow("right", 18, 12, 6),
    "lyric-reformat": text(8, 14, "歌", 9, BLUE, "normal") + path("M14,8 A5,5 0 1 1 14,18", 1.4) + path("M12,5 L14,8 L11,10", 1.4),
    "lyric-verse-edit": lines_of_text(4, 7, 3, 10) + path("M14,19 L20,8 L22,9 L16,20 Z", 1.2, BLUE, "#dbe6f3"),
    "lyric-edit": text(8, 15, "歌", 10, BLUE, "normal") + path("M14,19 L20,8 L22,9 L16,20 Z", 1.2, INK, "#dbe6f3"),
    "lyric-arc": path("M4,9 Q12,2 20,9", 1.6) + text(12, 20, "歌词", 8, BLUE, "normal"),
    "lyric-up": text(9, 19, "歌", 10, BLUE, "normal") + arrow("up", 18, 10, 10),
    "lyric-down": text(9, 13, "歌", 10, BLUE, "normal") + arrow("down", 18, 14, 10),
    "crescendo": path("M20,7 L4,12 L20,17", 1.6),
    "decrescendo": path("M4,7 L20,12 L4,17", 1.6),
    "symbol-narrower": text(12, 11, "5", 8) + arrow("right", 5, 17, 5, BLUE, 1.4) + arrow("left", 19, 17, 5, BLUE, 1.4),
    "symbol-wider": text(12, 11, "5", 8) + arrow("left", 6, 17, 5, BLUE, 1.4) + arrow("right", 18, 17, 5, BLUE, 1.4),
    "measure-narrower": line(3, 5, 3, 13, 1.4) + line(21, 5, 21, 13, 1.4) + arrow("right", 6, 18, 5, BLUE, 1.4) + arrow("left", 18, 18, 5, BLUE, 1.4),
    "measure-wider": line(3, 5, 3, 13, 1.4) + line(21, 5, 21, 13, 1.4) + arrow("left", 7, 18, 5, BLUE, 1.4) + arrow("right", 17, 18, 5, BLUE, 1.4),
    "attach-arc": path("M4,15 Q12,5 20,15", 1.6, BLUE) + text(12, 21, "5", 7),
    "attach-text": text(12, 12, "Aa", 9, BLUE) + text(12, 21, "5", 7),
    "attach-extend": text(12, 12, "★", 10, BLUE, "normal") + text(12, 21, "5", 7),
    "hide-symbols": rect(4, 5, 16, 14, INK, "none", 1.1) + text(12, 16, "5", 9, "#9a9a9a"),
    "delete-lines": lines_of_text(4, 6, 4, 16) + line(6, 4, 18, 18, 2, RED),
    "return": path("M19,5 V13 H6 M9,10 L6,13 L9,16", 1.8, BLUE),
}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "icons")
    os.makedirs(root, exist_ok=True)
    for name, body in ICONS.items():
        with open(os.path.join(root, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg(body))
    print(f"{len(ICONS)} pictures in {os.path.normpath(root)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
