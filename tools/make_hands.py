#!/usr/bin/env python3
"""Rasterises the outline of the two hands into the packed run tables of the hands window.

The hands are drawn from simple parts (tapered fingers, a palm polygon, a thumb), placed from the
on-screen keyboard's own key places: the window's left edge lies 10 pixels right of key A's left
edge and its top on key A's top, so each fingertip is put on the centre of its home-row key
(A S D F, J K L Ö), the middle fingers highest, and the thumbs on the space bar.

Each run covers the pixels x1 <= x < x2 of the rows y and y + 1 (y even) and is packed as
x1 * 1000000 + y * 1000 + x2. The runs come sorted by y, then by x1.

Usage: tools/make_hands.py [output file]   (default: src/lessons/handstables.cpp)
"""

import math
import os
import sys

# Key places of the keyboard on a normal screen (left, top, width, height), as the keyboard
# model lays them out; a large screen scales them 1.41 across and 1.31 down.
HOME_ROW_LEFT = 67
HOME_ROW_TOP = 89
KEY_PITCH = 39
KEY_W, KEY_H = 29, 33
SPACE = (187, 173, 161, 33)
# Home-row key numbers 10..19: A S D F G H J K L Ö.
LEFT_KEYS = (0, 1, 2, 3)      # little, ring, middle, index over A S D F
RIGHT_KEYS = (9, 8, 7, 6)     # little, ring, middle, index over Ö L K J

SIZES = {
    # name: (large screen, width, height, left hand extent, right hand extent)
    "Normal": (False, 363, 205, (0, 173), (190, 363)),
    "Large": (True, 519, 293, (0, 246), (273, 519)),
}


def scaled(left, top, width, height, large):
    if not large:
        return left, top, width, height
    return (round(left * 1.41), round(top * 1.31), round(width * 1.41), round(height * 1.31))


def key_rect(i, large):
    return scaled(HOME_ROW_LEFT + KEY_PITCH * i, HOME_ROW_TOP, KEY_W, KEY_H, large)


class Taper:
    """A finger or thumb: a segment from tip to base whose radius grows from r0 to r1."""

    def __init__(self, tip, base, r0, r1):
        self.tip, self.base, self.r0, self.r1 = tip, base, r0, r1

    def inside(self, x, y):
        (ax, ay), (bx, by) = self.tip, self.base
        dx, dy = bx - ax, by - ay
        t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)
        t = min(1.0, max(0.0, t))
        px, py = ax + t * dx, ay + t * dy
        return math.hypot(x - px, y - py) <= self.r0 + (self.r1 - self.r0) * t


class Polygon:
    def __init__(self, points):
        self.points = points

    def inside(self, x, y):
        inside = False
        pts = self.points
        j = len(pts) - 1
        for i in range(len(pts)):
            (xi, yi), (xj, yj) = pts[i], pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return inside


def hand(large, height, extent, keys, inward):
    """The parts of one hand. inward is +1 for the left hand (thumb to the right), -1 for the right."""
    origin_x, origin_y = key_rect(0, large)[0] + 10, key_rect(0, large)[1]
    _, _, kw, kh = key_rect(0, large)
    pitch = key_rect(1, large)[0] - key_rect(0, large)[0]
    sl, st, sw, sh = scaled(*SPACE, large)
    space_top = st - origin_y
    outer = extent[0] if inward > 0 else extent[1]
    inner = extent[1] if inward > 0 else extent[0]

    def cx(k):
        left, _, w, _ = key_rect(keys[k], large)
        return left + w / 2 - origin_x

    def across(x0, du):
        return x0 + inward * du

    parts = []
    # Fingers: tip top below the window's top (middle finger highest), base at the knuckles.
    tip_drop = (0.35, 0.10, 0.0, 0.14)
    tip_r = (0.17, 0.20, 0.21, 0.20)
    base_shift = (0.30, 0.12, 0.0, -0.08)
    knuckle = (0.44, 0.42, 0.41, 0.43)
    for k in range(4):
        r0 = tip_r[k] * pitch
        tip = (cx(k), tip_drop[k] * kh + r0)
        base = (across(cx(k), base_shift[k] * pitch), knuckle[k] * height)
        parts.append(Taper(tip, base, r0, r0 * 1.35))
    # Palm: from the knuckles down to the wrist at the window's bottom; its outer side touches
    # the hand's extent.
    c0, ci = cx(0), cx(3)
    palm = [
        (across(c0, -0.25 * pitch), 0.41 * height),
        (across(ci, 0.28 * pitch), 0.40 * height),
        (across(ci, 0.22 * pitch), 0.62 * height),
        (across(ci, 0.10 * pitch), 0.85 * height),
        (across(ci, -0.25 * pitch), height + 3),
        (across(c0, 0.90 * pitch), height + 3),
        (across(c0, 0.20 * pitch), 0.82 * height),
        (outer - inward * 3, 0.58 * height),
    ]
    parts.append(Polygon(palm))
    # Thumb: from the palm's lower inner side up to the space bar, its tip just past the gap's edge.
    tr = 0.18 * pitch
    tip = (inner - inward * (tr - 3), space_top + sh / 2)
    base = (across(ci, 0.05 * pitch), 0.80 * height)
    parts.append(Taper(tip, base, tr, tr * 1.6))
    return parts


def runs_for(name):
    large, width, height, left_ext, right_ext = SIZES[name]
    hands = [
        (left_ext, hand(large, height, left_ext, LEFT_KEYS, +1)),
        (right_ext, hand(large, height, right_ext, RIGHT_KEYS, -1)),
    ]
    values = []
    for y in range(0, height, 2):
        row = []
        sy = y + 1.0  # between the run's two rows
        for (x0, x1), parts in hands:
            start = None
            for x in range(x0, x1 + 1):
                on = x < x1 and any(p.inside(x + 0.5, sy) for p in parts)
                if on and start is None:
                    start = x
                elif not on and start is not None:
                    row.append((start, x))
                    start = None
        for x1, x2 in row:
            values.append(x1 * 1000000 + y * 1000 + x2)
    check(name, values, width, height, left_ext, right_ext)
    return values


def check(name, values, width, height, left_ext, right_ext):
    rows = {}
    for v in values:
        rows.setdefault(v // 1000 % 1000, []).append((v // 1000000, v % 1000))
    assert sorted(rows) == list(range(0, height, 2)), name + ": a row without runs"
    for y, runs in rows.items():
        assert 2 <= len(runs) <= 10, "%s: %d runs in row %d" % (name, len(runs), y)
        assert any(x2 <= left_ext[1] for _, x2 in runs) and any(x1 >= right_ext[0] for x1, _ in runs), \
            "%s: a hand is missing in row %d" % (name, y)
    xs1 = [v // 1000000 for v in values]
    xs2 = [v % 1000 for v in values]
    left = [(a, b) for a, b in zip(xs1, xs2) if b <= left_ext[1]]
    right = [(a, b) for a, b in zip(xs1, xs2) if a >= right_ext[0]]
    assert len(left) + len(right) == len(values), name + ": a run crosses the gap"
    assert min(a for a, _ in left) == left_ext[0] and max(b for _, b in left) == left_ext[1], name + ": left extent"
    assert min(a for a, _ in right) == right_ext[0] and max(b for _, b in right) == right_ext[1], name + ": right extent"
    assert max(xs2) <= width


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "src", "lessons", "handstables.cpp")
    lines = [
        "// Generated by tools/make_hands.py from the outline of the two hands; do not edit.",
        "",
        '#include "lessons/handsregion.h"',
        "",
        "namespace hands {",
    ]
    for name in ("Normal", "Large"):
        values = runs_for(name)
        lines.append("")
        lines.append("static const std::int32_t k%sRuns[] = {" % name)
        for i in range(0, len(values), 8):
            lines.append("    " + ", ".join(str(v) for v in values[i:i + 8]) + ",")
        lines.append("};")
    lines += [
        "",
        "std::span<const std::int32_t> NormalRuns() { return kNormalRuns; }",
        "std::span<const std::int32_t> LargeRuns() { return kLargeRuns; }",
        "",
        "}  // namespace hands",
        "",
    ]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
