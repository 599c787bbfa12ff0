#!/usr/bin/env python3
"""Draws the hangar's pictures into Content/Sprites/Hangar.json: a three-quarter view of every aircraft (its side
view turned towards the viewer, with the far wing behind the fuselage and a soft shadow), the rarity borders of the
tiles and the small marks (ad, upgrade, coming-soon silhouette). Run it again after changing a side view."""
import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
SPRITES = ROOT / "Content" / "Sprites"

# The turn: the nose comes towards the viewer and up, the tail goes away.
SCALE_X, SHEAR_Y = 0.84, 0.2
WING_GREYS = {"#A9B2BC", "#7E8994"}


def turn(point):
    x, y = point[0], point[1]
    turned = [round(x * SCALE_X, 3), round(y + x * SHEAR_Y, 3)]
    return turned + list(point[2:])


def as_polygon(shape):
    if "rect" in shape:
        x1, y1, x2, y2 = shape["rect"]
        r = shape.get("radius", 0)
        return [[x1, y1, r], [x2, y1, r], [x2, y2, r], [x1, y2, r]]
    if "ellipse" in shape:
        cx, cy, rx, ry = shape["ellipse"]
        return [[cx + rx * math.cos(a), cy + ry * math.sin(a)] for a in (i * math.pi / 10 for i in range(20))]
    return None


def turned_shape(shape):
    out = {k: v for k, v in shape.items() if k not in ("rect", "ellipse", "radius", "polygon", "line")}
    if "line" in shape:
        out["line"] = [turn(p) for p in shape["line"]]
    else:
        points = shape.get("polygon") or as_polygon(shape)
        out["polygon"] = [turn(p) for p in points]
    fill = out.get("fill")
    if isinstance(fill, dict):
        out["fill"] = dict(fill, **{"from": turn(fill["from"]), "to": turn(fill["to"])})
    return out


def is_wing(shape):
    fill = shape.get("fill")
    return isinstance(fill, dict) and set(fill.get("colors", [])) == WING_GREYS and "polygon" in shape


def bounds(shapes):
    xs, ys = [], []
    for s in shapes:
        for p in s.get("polygon", []) + s.get("line", []):
            xs.append(p[0])
            ys.append(p[1])
    return min(xs), max(xs), min(ys), max(ys)


def three_quarter(side):
    shapes = [turned_shape(s) for s in side["shapes"]]
    x0, x1, y0, _ = bounds(shapes)
    span = x1 - x0
    behind = []
    for s in side["shapes"]:
        if is_wing(s):
            far = turned_shape(s)
            # The far wing shows above and behind the fuselage, in shade.
            far["polygon"] = [[p[0] - span * 0.03, p[1] + span * 0.035] + p[2:] for p in far["polygon"]]
            far["fill"] = {"from": far["fill"]["from"], "to": far["fill"]["to"], "colors": ["#8E98A3", "#6B7685"]}
            behind.append(far)
    cx = (x0 + x1) / 2
    shadow = {"ellipse": [round(cx, 3), round(y0 - span * 0.08, 3), round(span * 0.36, 3), round(span * 0.035, 3)],
              "fill": "#0B14241F"}
    return {"name": side["name"].replace("Side", "ThreeQuarter"), "shapes": [shadow] + behind + shapes}


def border(name, color):
    w, h, r = 280, 236, 24
    return {"name": name, "shapes": [
        {"line": [[0, 0, r], [w, 0, r], [w, h, r], [0, h, r]], "closed": True, "width": 8, "fill": color}]}


def main():
    aircraft = json.loads((SPRITES / "Aircraft.json").read_text())["sprites"]
    sprites = [three_quarter(s) for s in aircraft if s["name"].endswith("Side") and s["name"] != "AirlinerSide"]
    sprites += [border("BorderCommon", "#C9CED6"), border("BorderRare", "#2E7DF6"), border("BorderEpic", "#8B5CF6"),
                border("BorderLegendary", "#F5A623")]
    sprites.append({"name": "AdPlayIcon", "shapes": [
        {"rect": [0, 0, 10, 8], "radius": 1.6, "fill": "#FFFFFF"},
        {"polygon": [[3.8, 2], [3.8, 6], [7.2, 4]], "fill": "#2E7DF6"}]})
    sprites.append({"name": "UpgradeArrowIcon", "shapes": [
        {"ellipse": [0, 0, 10, 10], "fill": "#2EBD59"},
        {"polygon": [[0, 6.5], [5.5, 0.5], [2.2, 0.5], [2.2, -6], [-2.2, -6], [-2.2, 0.5], [-5.5, 0.5]],
         "fill": "#FFFFFF"}]})
    silhouette = next(s for s in aircraft if s["name"] == "SerethJet8Side")
    ghost = three_quarter(silhouette)
    for s in ghost["shapes"][1:]:
        s["fill"] = "#C9CED6"
        s.pop("slot", None)
    sprites.append({"name": "ComingSoonSilhouette", "shapes": ghost["shapes"][1:]})
    (SPRITES / "Hangar.json").write_text(json.dumps({"sprites": sprites}, separators=(", ", ": ")) + "\n")


if __name__ == "__main__":
    main()
