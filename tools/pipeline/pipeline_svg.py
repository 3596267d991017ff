#!/usr/bin/python3
"""Draws docs/pipeline.svg from the page model's step tables, as `vekabc-dump --steps` prints them:
score text -> parsed buffer -> build steps -> layout steps -> drawing, hit test and planners -> text
replacements -> rebuild. Steps not built yet are drawn dashed and grey.

    pipeline_svg.py STEPS.txt OUT.svg
"""
import sys
from xml.sax.saxutils import escape

ROW = 17
COL_W = 340
LEFT_W = 150


def read_steps(path):
    build, layout = [], []
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 8 and parts[0] in ("build", "layout") and parts[1].isdigit():
                reads = " ".join(parts[parts.index("reads") + 1:parts.index("writes")])
                end = parts.index("at") if "at" in parts else len(parts)
                writes = " ".join(parts[parts.index("writes") + 1:end])
                (build if parts[0] == "build" else layout).append((parts[2], parts[3] == "built", reads, writes))
    return build, layout


def box(out, x, y, w, h, text, built=True, bold=False):
    stroke = "#333" if built else "#999"
    dash = "" if built else ' stroke-dasharray="4 3"'
    fill = "#f4f7fb" if built else "#fafafa"
    colour = "#111" if built else "#888"
    weight = ' font-weight="bold"' if bold else ""
    out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="3" fill="{fill}" stroke="{stroke}"{dash}/>')
    out.append(f'<text x="{x + 6}" y="{y + h / 2 + 4}" fill="{colour}"{weight}>{escape(text)}</text>')


def arrow(out, x1, y1, x2, y2, label=""):
    out.append(f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="#333" marker-end="url(#a)"/>')
    if label:
        out.append(f'<text x="{(x1 + x2) / 2 + 4}" y="{(y1 + y2) / 2 - 4}" fill="#333">{escape(label)}</text>')


def step_column(out, x, y, title, steps):
    out.append(f'<text x="{x}" y="{y - 8}" font-weight="bold">{escape(title)}</text>')
    for i, (name, built, reads, writes) in enumerate(steps):
        label = f"{i + 1}. {name}" + ("" if built else "  (not built yet)")
        box(out, x, y + i * ROW, COL_W, ROW - 3, label, built)
    return y + len(steps) * ROW


def main():
    build, layout = read_steps(sys.argv[1])
    top = 40
    x_text, x_build, x_layout = 10, 10 + LEFT_W + 40, 10 + LEFT_W + 40 + COL_W + 40
    x_out = x_layout + COL_W + 40
    height = top + max(len(build), len(layout)) * ROW + 40
    width = x_out + LEFT_W + 20
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'font-family="DejaVu Sans, sans-serif" font-size="11">',
           '<defs><marker id="a" markerWidth="8" markerHeight="8" refX="7" refY="4" orient="auto">'
           '<path d="M0,0 L8,4 L0,8 z" fill="#333"/></marker></defs>',
           f'<rect width="{width}" height="{height}" fill="white"/>']
    box(out, x_text, top, LEFT_W, 30, "score text (QString)", bold=True)
    arrow(out, x_text + LEFT_W / 2, top + 30, x_text + LEFT_W / 2, top + 80, "parse")
    box(out, x_text, top + 80, LEFT_W, 30, "parsed buffer", bold=True)
    arrow(out, x_text + LEFT_W, top + 95, x_build, top + 7)
    step_column(out, x_build, top, "page model: build steps", build)
    locate = next((i for i, s in enumerate(build) if s[0] == "LocateAllSymbols"), 0)
    arrow(out, x_build + COL_W, top + locate * ROW + 7, x_layout, top + 7)
    step_column(out, x_layout, top, "layout steps (run by LocateAllSymbols)", layout)
    box(out, x_out, top, LEFT_W, 30, "drawing, printing", bold=True)
    box(out, x_out, top + 50, LEFT_W, 30, "hit test, caret", bold=True)
    box(out, x_out, top + 100, LEFT_W, 30, "edit planners", bold=True)
    box(out, x_out, top + 170, LEFT_W, 30, "text replacements", bold=True)
    # Drawing, hit tests and planners all read the finished page model.
    for y in (top + 15, top + 65, top + 115):
        arrow(out, x_layout + COL_W, top + 15, x_out, y)
    arrow(out, x_out + LEFT_W / 2, top + 130, x_out + LEFT_W / 2, top + 170)
    # The replacements change the text, and the whole pipeline runs again.
    y_back = height - 15
    out.append(f'<polyline points="{x_out + LEFT_W / 2},{top + 200} {x_out + LEFT_W / 2},{y_back} '
               f'{x_text + 20},{y_back} {x_text + 20},{top + 30}" fill="none" stroke="#333" '
               f'marker-end="url(#a)"/>')
    out.append(f'<text x="{x_text + 30}" y="{y_back - 5}">rebuild: the new text is parsed and built again</text>')
    out.append("</svg>")
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
