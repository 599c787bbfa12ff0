#!/usr/bin/env python3
"""Draws the terrain tiles, their decorations and the background backdrops as vector sprites:
Content/Sprites/Terrain.json and Content/Sprites/Backdrops.json. Tile units: a tile spans x 0..20, the ground
line lies at y 0.6 (the profiles match the colliders in Content/Templates/TerrainTiles.cpp)."""
import json, math, os, random

G = 0.6                      # ground line
SURF = G - 0.5 / 4.15        # sea surface
BED = G - 2.6                # seabed
BOTTOM = -12.0
W = 20.0

def r(v): return round(v, 3)
def pts(ps): return [[r(x), r(y)] for x, y in ps]
def grad(y0, y1, c0, c1, x=0): return {"from": [x, r(y0)], "to": [x, r(y1)], "colors": [c0, c1]}
def poly(ps, fill): return {"polygon": pts(ps), "fill": fill}
def rect(x0, y0, x1, y1, fill, radius=None):
    s = {"rect": [r(x0), r(y0), r(x1), r(y1)], "fill": fill}
    if radius: s["radius"] = radius
    return s
def circle(x, y, rad, fill): return {"circle": [r(x), r(y), r(rad)], "fill": fill}
def ellipse(x, y, rx, ry, fill): return {"ellipse": [r(x), r(y), r(rx), r(ry)], "fill": fill}
def line(ps, width, fill): return {"line": pts(ps), "width": width, "fill": fill}

def surface(profile):
    return [(x, G + h) for x, h in profile]

def ground(profile, top, mid, soil, band=0.35, light=None):
    """The ground body under a profile: a coloured surface band over soil, down to the drawing's bottom."""
    top_pts = surface(profile)
    hi = max(y for _, y in top_pts)
    shapes = [poly(top_pts + [(W, BOTTOM), (0, BOTTOM)], grad(hi - band - 1.2, BOTTOM + 4, soil[0], soil[1]))]
    band_pts = top_pts + [(x, y - band) for x, y in reversed(top_pts)]
    shapes.append(poly(band_pts, grad(hi, hi - band - 0.2, top, mid)))
    if light:  # a stroke's rounded ends would reach past the tile
        shapes.append(line([(min(max(x, 0.2), W - 0.2), y) for x, y in top_pts], 0.08, light))
    return shapes

FLAT = [(0, 0), (W, 0)]
SOIL = ("#7A6A4F", "#4A3F30")
SIER1 = [(0, 0), (2, 0.4), (5, 1.6), (8, 3.2), (11, 4.4), (14, 5.9), (17, 7.4), (20, 8.4)]
SIER2 = [(0, 8.4), (3, 10.6), (6, 13.8), (8.5, 16.6), (10, 17.2), (11.5, 16.4), (14, 13.6), (17, 10.5), (20, 8.4)]
SIER3 = [(W - x, h) for x, h in reversed(SIER1)]
HILLS = [(0, 0), (3, 0.3), (6, 1.5), (9, 2.6), (11, 2.6), (14, 1.5), (17, 0.3), (20, 0)]
LAKE = [(0, 0), (3.5, 0), (5, -1.5), (15, -1.5), (16.5, 0), (20, 0)]
RIVER = [(0, 0), (7, 0), (8, -1.1), (12, -1.1), (13, 0), (20, 0)]
WATER_TOP, WATER_DEEP = "#4C9AD6", "#1F6FB2"

def water(x0, x1, y_bottom):
    return [rect(x0, y_bottom, x1, SURF, grad(SURF, y_bottom, WATER_TOP, WATER_DEEP)),
            rect(x0, SURF - 0.12, x1, SURF, "#8CC8EEcc")]

def tufts(xs, colour):
    return [poly([(x - 0.25, G), (x - 0.05, G + 0.35), (x + 0.05, G + 0.05), (x + 0.2, G + 0.3), (x + 0.3, G)], colour)
            for x in xs]

def mountain_rock(profile, snow):
    shapes = ground(profile, "#9C8672", "#7E6A59", ("#6E5A4C", "#4A3D34"), band=1.2, light="#B8A690")
    # strata and a green foot
    top = surface(profile)
    for k in range(1, 4):
        shapes.append(line([(min(max(x, 0.2), W - 0.2), y - 1.6 * k - 0.4) for x, y in top], 0.12, "#6A584A88"))
    if snow:
        cap = [(x, y) for x, y in top if y > G + 13.2]
        xs = [x for x, _ in cap]
        left, right = min(xs) - 1.2, max(xs) + 1.2
        capline = [(left, G + 12.4)] + cap + [(right, G + 12.4)]
        jag = [(right - 0.8, G + 13.0), (right - 1.9, G + 12.3), (left + 2.4, G + 12.8), (left + 1.0, G + 12.2)]
        shapes.append(poly(capline + jag, grad(G + 17.2, G + 12.4, "#FFFFFF", "#DCE8F2")))
    return shapes

tiles = {}
tiles["GroundGrass"] = ground(FLAT, "#8CC65A", "#5E9E3E", SOIL, light="#A6D86E") + tufts([2.5, 9, 12.5, 18], "#4E8F3A")
farm = ground(FLAT, "#8DBF4E", "#5E9E3E", SOIL)
for i, x in enumerate(range(0, 20, 4)):
    farm.append(rect(x, G - 0.02, x + 4, G + 0.14, "#D9C45A" if i % 2 == 0 else "#9CCB55"))
tiles["GroundFarmland"] = farm
tiles["GroundForest"] = ground(FLAT, "#4F8A3A", "#2F6B35", SOIL) + tufts([1, 6, 11, 16.5], "#2B5E34")
tiles["GroundHills"] = ground(HILLS, "#7DBB5A", "#4E8F3A", SOIL, band=0.5, light="#98CF6C")
tiles["GroundLake"] = water(3.4, 16.6, G - 1.6) + ground(LAKE, "#8CC65A", "#5E9E3E", SOIL)
tiles["GroundRiver"] = water(6.9, 13.1, G - 1.2) + ground(RIVER, "#7DBB5A", "#4E8F3A", SOIL)
tiles["GroundOlives"] = ground(FLAT, "#B9A35A", "#94833F", ("#8A6B45", "#5E4830"), light="#CDB96C")
tiles["GroundTown"] = ground(FLAT, "#A8BF6A", "#7F9E4A", SOIL) + [rect(0, G - 0.18, W, G - 0.02, "#8C9299")]
tiles["GroundBeach"] = ground(FLAT, "#EBD9A6", "#D9BF80", ("#B89A68", "#7D6647"), light="#F5E8C4")
shore = ground(FLAT, "#E3CF98", "#C9B07A", ("#8F8A7E", "#5F5B52"), light="#F0E2B8")
for side in (0, W):
    d = 1 if side == 0 else -1
    shore.append(poly([(side, G - 0.3), (side + d * 1.6, G - 0.4), (side + d * 2.2, G - 2.6), (side + d * 1.2, BED - 1.4),
                       (side, BED - 1.6)], "#7E786C"))
tiles["GroundShore"] = shore
sea = [rect(0, BED, W, SURF, grad(SURF, BED, WATER_TOP, WATER_DEEP)), rect(0, SURF - 0.16, W, SURF, "#8CC8EE")]
sea.append(poly([(0, BED + 0.15), (5, BED + 0.3), (11, BED + 0.05), (16, BED + 0.35), (W, BED + 0.15), (W, BOTTOM),
                 (0, BOTTOM)], grad(BED + 0.3, BOTTOM + 4, "#C8B27C", "#6E5E44")))
tiles["GroundSea"] = sea
tiles["GroundDesert"] = ground(FLAT, "#D4744A", "#B3542F", ("#9A4428", "#5E2A1A"), light="#E38E62")
tiles["GroundPlains"] = ground(FLAT, "#D2BE6A", "#B8A24F", SOIL, light="#E0CF82") + tufts([3, 7.5, 11, 17], "#A08A3C")
tiles["GroundSierra1"] = mountain_rock(SIER1, False)
tiles["GroundSierra2"] = mountain_rock(SIER2, True)
tiles["GroundSierra3"] = mountain_rock(SIER3, False)

def airport_ground(extra):
    shapes = ground(FLAT, "#8C9299", "#6E747B", ("#6B6B62", "#45453F"), band=0.3)
    return shapes + extra
dashes = [rect(x, G - 0.05, x + 1.6, G + 0.02, "#FFFFFF") for x in [1, 4.5, 8, 11.5, 15, 18.5] if x + 1.6 <= W]
lights = [circle(x, G + 0.12, 0.1, "#FFE9A8") for x in [0.5, 5.5, 10.5, 15.5]]
tiles["GroundApron"] = airport_ground([rect(0, G - 0.3, W, G, "#9AA0A7"), rect(0, G - 0.04, W, G, "#B5BAC0")])
tiles["GroundRunway"] = airport_ground([rect(0, G - 0.32, W, G, "#4A4F57")] + dashes + lights)
tiles["GroundRunwaySmall"] = airport_ground([rect(0, G - 0.28, W, G, "#4A4F57")] +
                                            [rect(x, G - 0.05, x + 1.2, G + 0.02, "#FFFFFF") for x in [1.5, 6.5, 11.5, 16.5]]
                                            + lights)
over = airport_ground([rect(0, G - 0.32, W, G, "#4A4F57")])
for x in range(1, 19, 2):
    over.append(poly([(x, G - 0.05), (x + 0.8, G + 0.02), (x + 1.6, G - 0.05), (x + 0.8, G - 0.02)], "#F2C14E"))
over += [rect(18.6 + k * 0.35, G - 0.05, 18.8 + k * 0.35, G + 0.02, "#FFFFFF") for k in range(3)]
over += [circle(x, G + 0.12, 0.1, "#FF6A5C") for x in (2, 8, 14)]
tiles["GroundOverrun"] = over

decor = {}
decor["Bush"] = [ellipse(-0.4, 0.25, 0.6, 0.45, "#4E8F3A"), ellipse(0.35, 0.3, 0.55, 0.5, "#5E9E3E")]
decor["Farmhouse"] = [rect(-2, 0, 1, 1.6, "#EFE6D2"), poly([(-2.3, 1.6), (-0.5, 2.7), (1.3, 1.6)], "#A8432B"),
                      rect(-1.4, 0, -0.7, 0.9, "#7A5A3A"), rect(0, 0.7, 0.6, 1.2, "#7FB6D9"),
                      rect(1.2, 0, 2.6, 2.4, "#B8443A"), ellipse(1.9, 2.4, 0.7, 0.35, "#8E8E8E")]
decor["HayBales"] = [circle(-0.8, 0.45, 0.45, "#E2C15A"), circle(0.3, 0.45, 0.45, "#D7B44C"),
                     circle(-0.25, 1.2, 0.42, "#E2C15A")]
decor["Reeds"] = [line([(x, 0), (x + 0.1, 1.1)], 0.08, "#5E7F3A") for x in (-0.4, -0.1, 0.2, 0.45)]
decor["Palm"] = [poly([(-0.12, 0), (0.1, 0), (0.55, 2.6), (0.4, 2.6)], "#8A6B45")] + [
    poly([(0.48, 2.6), (0.48 + 1.4 * math.cos(a), 2.6 + 0.9 * math.sin(a)), (0.48 + 0.7 * math.cos(a + 0.25), 2.6 + 0.55 * math.sin(a + 0.25))], "#3F8A3A")
    for a in (0.3, 1.2, 2.2, 2.9, -0.3 + math.pi)]
decor["Parasols"] = []
for x, c in ((-1.5, "#E5484D"), (1.2, "#2E7DF6")):
    decor["Parasols"] += [line([(x, 0), (x, 1.1)], 0.07, "#6E747B"), poly([(x - 0.8, 1.0), (x, 1.45), (x + 0.8, 1.0)], c)]
decor["Lighthouse"] = [poly([(-0.6, 0), (0.6, 0), (0.4, 4.2), (-0.4, 4.2)], "#FFFFFF"),
                       poly([(-0.55, 1.2), (0.55, 1.2), (0.5, 2.0), (-0.5, 2.0)], "#E5484D"),
                       poly([(-0.46, 3.0), (0.46, 3.0), (0.43, 3.6), (-0.43, 3.6)], "#E5484D"),
                       rect(-0.35, 4.2, 0.35, 4.8, "#FCE3A0"), poly([(-0.5, 4.8), (0.5, 4.8), (0, 5.3)], "#4A4F57")]
decor["Cactus"] = [rect(-0.2, 0, 0.2, 1.8, "#4E8F3A", 0.2), rect(-0.8, 0.7, -0.45, 1.4, "#4E8F3A", 0.17),
                   rect(-0.8, 0.7, -0.1, 1.0, "#4E8F3A", 0.15), rect(0.45, 0.9, 0.8, 1.5, "#4E8F3A", 0.17),
                   rect(0.1, 0.9, 0.8, 1.2, "#4E8F3A", 0.15)]
decor["DesertRocks"] = [poly([(-2, 0), (-1.6, 0.9), (-0.6, 1.2), (0.2, 0.6), (0.4, 0)], "#A8482E"),
                        poly([(0.2, 0), (0.8, 0.6), (1.6, 0.5), (2, 0)], "#8C3B26")]
decor["Fence"] = [line([(-1.5, 0.5), (1.5, 0.5)], 0.08, "#8A6B45"), line([(-1.5, 0.25), (1.5, 0.25)], 0.08, "#8A6B45")] + [
    rect(x - 0.06, 0, x + 0.06, 0.7, "#7A5A3A") for x in (-1.4, -0.5, 0.5, 1.4)]
decor["Windmill"] = [poly([(-0.15, 0), (0.15, 0), (0.06, 3.2), (-0.06, 3.2)], "#C9CED6")] + [
    line([(0, 3.2), (1.3 * math.cos(a), 3.2 + 1.3 * math.sin(a))], 0.1, "#E6EAEE") for a in (0.5, 0.5 + 2.094, 0.5 + 4.189)]
# White village with terracotta roofs and a blue dome; a town of mixed facades.
village = []
for x, w, h in ((-3.6, 1.8, 1.4), (-1.6, 1.6, 1.9), (0.2, 2.0, 1.3), (2.4, 1.4, 1.7)):
    village += [rect(x, 0, x + w, h, "#F4F1EA"), rect(x - 0.1, h, x + w + 0.1, h + 0.18, "#C8553D"),
                rect(x + 0.3, h * 0.45, x + 0.6, h * 0.75, "#2E6FB7")]
village += [rect(-1.2, 1.9, -0.4, 2.3, "#F4F1EA"), ellipse(-0.8, 2.3, 0.45, 0.4, "#2E6FB7")]
decor["HousesVillage"] = village
town = []
for x, w, h, wall, roof in ((-3.8, 1.7, 1.6, "#E8D8B8", "#8E3B2E"), (-1.9, 1.5, 2.3, "#D98E5A", "#6E2E24"),
                            (-0.2, 1.9, 1.5, "#F0E6D2", "#A8432B"), (1.9, 1.6, 2.0, "#C9D4DC", "#4A4F57")):
    town += [rect(x, 0, x + w, h, wall), poly([(x - 0.15, h), (x + w / 2, h + 0.8), (x + w + 0.15, h)], roof)]
    town += [rect(x + 0.3, h * 0.5, x + 0.65, h * 0.8, "#7FB6D9"), rect(x + w - 0.65, h * 0.5, x + w - 0.3, h * 0.8, "#7FB6D9")]
decor["HousesTown"] = town
decor["TerminalLarge"] = [rect(-3.5, 0, 3.5, 2.2, "#E6EAEE"), rect(-3.5, 1.0, 3.5, 1.8, "#7FB6D9"),
                          rect(-3.7, 2.2, 3.7, 2.5, "#4A4F57"), rect(-1.0, 0, 1.0, 0.9, "#5FA3DA"),
                          rect(3.5, 0.9, 5.0, 1.4, "#C9CED6"), rect(4.7, 0, 5.0, 0.9, "#8C9299")]
decor["TerminalMedium"] = [rect(-3, 0, 3, 1.9, "#E6EAEE"), rect(-3, 0.9, 3, 1.55, "#7FB6D9"),
                           rect(-3.2, 1.9, 3.2, 2.15, "#4A4F57"), rect(-0.8, 0, 0.8, 0.8, "#5FA3DA")]
decor["TerminalSmall"] = [rect(-2.4, 0, 2.4, 1.5, "#EFE6D2"), rect(-2.4, 0.7, 2.4, 1.2, "#7FB6D9"),
                          poly([(-2.7, 1.5), (0, 2.3), (2.7, 1.5)], "#C8553D"), rect(-0.6, 0, 0.6, 0.7, "#5FA3DA")]
decor["TowerLarge"] = [poly([(-0.35, 0), (0.35, 0), (0.25, 4.2), (-0.25, 4.2)], "#D5DAE0"),
                         poly([(-0.8, 4.2), (0.8, 4.2), (0.95, 5.0), (-0.95, 5.0)], "#5FA3DA"),
                         rect(-1.0, 5.0, 1.0, 5.25, "#4A4F57"), line([(0, 5.25), (0, 5.9)], 0.06, "#4A4F57"),
                         circle(0, 5.95, 0.08, "#E5484D")]
decor["TowerSmall"] = [rect(-0.3, 0, 0.3, 2.8, "#D5DAE0"), poly([(-0.7, 2.8), (0.7, 2.8), (0.8, 3.4), (-0.8, 3.4)], "#5FA3DA"),
                              rect(-0.85, 3.4, 0.85, 3.6, "#4A4F57")]
arch = [(-7 + 14 * k / 16, 0.4 + 3.0 * math.sin(math.pi * k / 16)) for k in range(17)]
decor["Hangar"] = [poly([(-7, 0)] + arch + [(7, 0)], grad(3.4, 0, "#B7C0C9", "#8C96A0")),
                   rect(-5.5, 0, 5.5, 2.4, "#C9D0D6")] + [line([(x, 0), (x, 2.4)], 0.05, "#9AA3AC") for x in (-2.75, 0, 2.75)] + [
                   rect(-5.5, 2.0, 5.5, 2.4, "#2E7DF6")]
decor["AirportSign"] = [rect(-3.4, 0, -3.15, 1.8, "#4A4F57"), rect(3.15, 0, 3.4, 1.8, "#4A4F57"),
                        rect(-4.0, 1.65, 4.0, 3.05, "#2E7DF6", 0.25), rect(-4.0, 1.65, 4.0, 1.8, "#2466C9")]
decor["SeaWaves"] = [line([(0.4, -0.05), (1.2, 0.04), (2.0, -0.05)], 0.07, "#D7EEFB"),
                     line([(3.0, -0.35), (3.7, -0.28), (4.4, -0.35)], 0.06, "#A9D6F2"),
                     rect(0.0, -0.6, 5.0, -0.59, "#4C9AD600")]

trees = {}
def pine(h, c0, c1):
    return [rect(-0.1, 0, 0.1, 0.5, "#6B4A2F"),
            poly([(-0.75, 0.35), (0, h * 0.62), (0.75, 0.35)], c0),
            poly([(-0.6, h * 0.42), (0, h * 0.85), (0.6, h * 0.42)], c1),
            poly([(-0.42, h * 0.68), (0, h), (0.42, h * 0.68)], c0)]
trees["TreePine"] = pine(2.0, "#2F6B35", "#3A7A3E")
trees["TreePineDark"] = pine(2.1, "#1F4D2B", "#2B5E34")
trees["TreeOak"] = [rect(-0.12, 0, 0.12, 0.8, "#6B4A2F"), circle(-0.35, 1.0, 0.5, "#4E8F3A"), circle(0.3, 1.05, 0.5, "#5E9E3E"),
                    circle(0, 1.35, 0.45, "#6DAA4A")]
trees["TreeOlive"] = [poly([(-0.1, 0), (0.1, 0), (0.18, 0.5), (0.02, 0.55)], "#7A5A3A"),
                      ellipse(-0.25, 0.75, 0.45, 0.28, "#7C8A3A"), ellipse(0.3, 0.8, 0.42, 0.26, "#8E9B48"),
                      ellipse(0.02, 0.98, 0.38, 0.2, "#6F7C34")]

def sprites_file(items):
    return {"sprites": [{"name": n, "shapes": s} for n, s in items.items()]}

# Backdrops: one repeat is 40 wide; the near ones stay under 9.5 high and the far ones under 14.5, so each is out of
# sight when its layer has sunk to the depth where the images change.
R = 40.0
def ridge(points, fill):
    return poly([(0, 0)] + points + [(R, 0)], fill)
def wave_ridge(base, amps, seed):
    rnd = random.Random(seed)
    ps = []
    for k in range(0, 41):
        x = R * k / 40
        y = base + sum(a * math.sin(2 * math.pi * f * x / R + p) for a, f, p in amps)
        ps.append((x, max(0.2, y)))
    ps[0] = (0, ps[-1][1])
    return ps
def far_colors(): return grad(13, 0, "#B9D2E6", "#D6E7F2")
bd = {}
bd["BackdropFarHarbour"] = [ridge(wave_ridge(5, [(2.2, 1, 0.3), (1.0, 3, 1.1)], 1), far_colors())]
near_h = []
near_h.append(ridge(wave_ridge(2.8, [(1.2, 1, 2.0), (0.5, 4, 0.4)], 2), grad(5, 0, "#8FB6C9", "#A9CADB")))
for x in (6, 9.5, 13):
    near_h += [rect(x, 0, x + 2.6, 1.8, "#8A9FB2"), rect(x + 0.2, 1.8, x + 2.4, 2.0, "#6F8598")]
near_h += [line([(22, 0), (22, 7.0), (27.5, 7.0)], 0.3, "#D98E5A"), line([(22, 5.2), (25, 7.0)], 0.18, "#D98E5A"),
           line([(27.5, 7.0), (27.5, 4.8)], 0.06, "#6F8598"), rect(30, 0, 36, 1.4, "#C25E4A"), rect(31, 1.4, 33, 2.4, "#E6EAEE")]
bd["BackdropNearHarbour"] = near_h
bd["BackdropFarIsland"] = [poly([(2, 0), (6, 3.5), (9, 4.8), (13, 2.6), (16, 0)], far_colors()),
                           poly([(22, 0), (27, 6.8), (30, 8.0), (34, 4.5), (38, 0)], far_colors())]
isl = [poly([(4, 0), (8, 3.4), (11, 4.2), (15, 2.2), (18, 0)], grad(4.2, 0, "#A7A27A", "#8E8A66"))]
for x, y in ((8.2, 3.2), (9.4, 3.9), (10.6, 3.8), (11.8, 3.4)):
    isl += [rect(x, y - 0.6, x + 0.8, y, "#F4F1EA"), rect(x + 0.25, y - 0.6, x + 0.5, y - 0.3, "#2E6FB7")]
isl += [poly([(24, 0), (28, 2.2), (31, 2.6), (35, 0)], grad(2.6, 0, "#9C9A74", "#86845F"))]
bd["BackdropNearIsland"] = isl
peaks = [(0, 4), (4, 8), (7, 11.5), (10, 9), (14, 13.5), (18, 8.5), (22, 10.8), (26, 12.8), (30, 7.5), (34, 10), (37, 6), (40, 4)]
snow = []
for (x0, y0), (x1, y1), (x2, y2) in zip(peaks, peaks[1:], peaks[2:]):
    if y1 > 10.5 and y1 > y0 and y1 > y2:
        f = 0.22
        snow.append(poly([(x1 - (x1 - x0) * f, y1 - (y1 - y0) * f), (x1, y1), (x1 + (x2 - x1) * f, y1 - (y1 - y2) * f)], "#F2F7FB"))
bd["BackdropFarMountains"] = [ridge(peaks[1:-1], grad(13.5, 0, "#A9BFD6", "#CADBEA"))] + snow
bd["BackdropNearMountains"] = [ridge([(3, 3.5), (7, 6.5), (11, 4.5), (16, 8.4), (21, 5.0), (26, 7.6), (31, 4.2), (36, 6.0)],
                                     grad(8.4, 0, "#6F93A6", "#8FB0BF"))]
def skyline_far():
    rnd = random.Random(7); shapes = []; x = 1.0
    while x < R - 2:
        w = rnd.uniform(1.4, 2.8); h = rnd.uniform(4, 13.5)
        shapes.append(rect(x, 0, x + w, h, "#BACFE0")); x += w + rnd.uniform(0.2, 1.4)
    return [ridge(wave_ridge(2.4, [(0.8, 1, 0)], 3), grad(3, 0, "#C5D9E8", "#D6E7F2"))] + shapes
bd["BackdropFarSkyline"] = skyline_far()
def blocks(seed, hmin, hmax, wall, window, x0=1.0, x1=R - 1.0):
    rnd = random.Random(seed); shapes = []; x = x0
    while x < x1 - 1.5:
        w = rnd.uniform(1.6, 3.2); h = rnd.uniform(hmin, hmax)
        shapes.append(rect(x, 0, x + w, h, wall))
        for wy in [y * 0.9 + 0.6 for y in range(int((h - 0.8) / 0.9))]:
            shapes.append(rect(x + 0.3, wy, x + w - 0.3, wy + 0.35, window))
        x += w + rnd.uniform(0.3, 1.2)
    return shapes
bd["BackdropNearSkyline"] = blocks(11, 2.0, 9.0, "#8FA6B8", "#A9C0D0")
bd["BackdropFarTown"] = [ridge(wave_ridge(3.5, [(1.5, 1, 0.5), (0.7, 3, 2)], 4), far_colors()),
                         rect(18, 3.0, 18.8, 7.0, "#C2D6E6"), poly([(17.8, 7.0), (18.4, 9.5), (19.0, 7.0)], "#C2D6E6")]
ntown = [ridge(wave_ridge(2.0, [(0.8, 2, 1.0)], 5), grad(3, 0, "#9DBE8E", "#B2CFA2"))]
rnd = random.Random(9); x = 2.0
while x < R - 3:
    w = rnd.uniform(1.4, 2.2); h = rnd.uniform(1.2, 2.2)
    ntown += [rect(x, 0, x + w, h + 1.2, "#C9BFAE"), poly([(x - 0.1, h + 1.2), (x + w / 2, h + 2.0), (x + w + 0.1, h + 1.2)], "#B07A62")]
    x += w + rnd.uniform(0.6, 2.5)
ntown += [rect(24, 0, 25.2, 6.5, "#C9BFAE"), poly([(23.9, 6.5), (24.6, 8.8), (25.3, 6.5)], "#8E7266")]
bd["BackdropNearTown"] = ntown
bd["BackdropFarDesert"] = [poly([(0, 0), (0, 2), (5, 2), (6, 6.5), (13, 6.5), (14, 2), (22, 2.5), (23, 9.5), (26, 10.2),
                                  (31, 10.2), (32, 3), (40, 2), (40, 0)], grad(10, 0, "#E3B9A0", "#EFD2BE"))]
bd["BackdropNearDesert"] = [poly([(0, 0), (0, 1.2), (4, 1.6), (5, 5.5), (9, 5.8), (10, 1.5), (19, 1.2), (20, 8.5),
                                   (21.5, 9.2), (25, 9.0), (26, 2.0), (34, 1.4), (35, 4.0), (37, 4.2), (38, 1.2), (40, 1.2),
                                   (40, 0)], grad(9, 0, "#C97B5A", "#D99A7A"))]
# City skylines, one per city size, for the layer that shows near the airports.
bd["SkylineSmall"] = blocks(21, 1.2, 3.2, "#9FB3C2", "#BCCFDC", 8, 22)
bd["SkylineMedium"] = blocks(22, 2.0, 6.5, "#93A8B8", "#B3C7D6", 4, 30)
bd["SkylineLarge"] = blocks(23, 3.0, 12.0, "#8699AA", "#A8BCCC", 2, 38) + [
    rect(17, 0, 18.6, 14.0, "#7D91A3"), line([(17.8, 14), (17.8, 15.5)], 0.08, "#7D91A3")]

# Every backdrop repeats 40 wide, whatever it draws: an invisible base spans the repeat.
for shapes in bd.values():
    shapes.insert(0, rect(0, 0, R, 0.01, "#FFFFFF00"))

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Content", "Sprites")
for name, items in (("Terrain.json", {**tiles, **decor, **trees}), ("Backdrops.json", bd)):
    with open(os.path.join(here, name), "w") as out:
        json.dump(sprites_file(items), out, separators=(",", ":"))
        out.write("\n")
