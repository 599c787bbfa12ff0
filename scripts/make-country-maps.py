#!/usr/bin/env python3
"""Draws the three country maps of the main menu as vector sprites (Content/Sprites/Countries.json).

Coastlines and borders are simplified outlines in longitude and latitude. Each map is fitted to the authored
city coordinates (0..1 across the sprite) by least squares, so every city dot lands on its place on the drawing.
The coordinates leave open sea of 560 units below the land and 140 above it: the menu's camera keeps its view on
the sprite, and that room lets a drag lift the south above the route panel and bring the north down under the header.
"""
import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
WIDTH = 1000.0  # world units across every country sprite

# Real positions of the cities the maps name (longitude, latitude).
CITIES = {
    "Greece": {
        "Athens": (23.73, 37.98), "Chania": (24.02, 35.51), "Corfu": (19.92, 39.62), "Heraklion": (25.14, 35.34),
        "Ioannina": (20.85, 39.66), "Kalamata": (22.11, 37.04), "Kefalonia": (20.49, 38.18), "Kos": (27.29, 36.89),
        "Mykonos": (25.33, 37.45), "Rhodes": (28.22, 36.43), "Santorini": (25.43, 36.39),
        "Thessaloniki": (22.94, 40.64), "Zakynthos": (20.90, 37.79),
    },
    "Germany": {
        "Berlin": (13.40, 52.52), "Bremen": (8.80, 53.08), "Cologne": (6.96, 50.94), "Dresden": (13.74, 51.05),
        "Frankfurt": (8.68, 50.11), "Hamburg": (9.99, 53.55), "Hanover": (9.73, 52.37), "Leipzig": (12.37, 51.34),
        "Mannheim": (8.47, 49.49), "Munich": (11.58, 48.14), "Nuremberg": (11.08, 49.45),
        "Stuttgart": (9.18, 48.78), "Sylt": (8.31, 54.90),
    },
    "Usa": {
        "Aspen": (-106.82, 39.19), "Atlanta": (-84.39, 33.75), "Boston": (-71.06, 42.36),
        "Chicago": (-87.63, 41.88), "Dallas": (-96.80, 32.78), "Denver": (-104.99, 39.74),
        "Houston": (-95.37, 29.76), "Las Vegas": (-115.14, 36.17), "Los Angeles": (-118.24, 34.05),
        "Miami": (-80.19, 25.76), "New York": (-74.00, 40.71), "Phoenix": (-112.07, 33.45),
        "Salt Lake City": (-111.89, 40.76), "San Francisco": (-122.42, 37.77), "Seattle": (-122.33, 47.61),
    },
}


def blob(lon, lat, rx, ry, n=9, turn=0.0):
    """A small island: an ellipse of n points."""
    return [(lon + rx * math.cos(turn + 2 * math.pi * i / n), lat + ry * math.sin(turn + 2 * math.pi * i / n))
            for i in range(n)]


LAND = {
    "Greece": [
        # Mainland with the Peloponnese, joined at the isthmus.
        [(20.0, 39.7), (20.6, 40.1), (21.0, 40.7), (21.8, 41.1), (22.9, 41.3), (24.0, 41.5), (25.3, 41.3),
         (26.2, 41.7), (26.6, 41.3), (26.0, 40.8), (25.0, 40.95), (24.4, 40.9), (23.7, 40.7), (23.9, 40.3),
         (23.5, 40.0), (23.3, 40.2), (22.95, 40.6), (22.6, 40.3), (22.6, 40.0), (22.9, 39.6), (23.3, 39.2),
         (23.0, 39.0), (22.8, 38.9), (23.2, 38.6), (23.8, 38.35), (24.1, 38.1), (23.95, 37.7), (23.6, 37.95),
         (23.2, 38.0), (22.95, 37.92), (23.2, 37.6), (22.9, 37.5), (22.75, 37.1), (23.1, 36.45), (22.7, 36.45),
         (22.5, 36.8), (22.35, 36.45), (22.15, 36.9), (21.95, 36.75), (21.7, 36.8), (21.55, 37.3), (21.3, 37.65),
         (21.1, 37.85), (21.4, 38.15), (21.8, 38.28), (22.4, 38.15), (22.85, 38.02), (22.6, 38.35), (21.9, 38.38),
         (21.45, 38.35), (21.0, 38.55), (20.75, 38.95), (20.3, 39.3)],
        # Crete
        [(23.5, 35.5), (23.6, 35.62), (24.1, 35.58), (24.3, 35.37), (25.0, 35.42), (25.7, 35.32), (26.3, 35.3),
         (26.2, 35.0), (25.5, 34.98), (24.7, 34.93), (24.0, 35.15), (23.5, 35.25)],
        # Euboea
        [(22.9, 38.95), (23.4, 38.92), (24.15, 38.5), (24.6, 38.05), (24.4, 37.98), (23.6, 38.5), (22.95, 38.8)],
        blob(19.88, 39.62, 0.2, 0.3, turn=0.6), blob(20.55, 38.2, 0.22, 0.2), blob(20.82, 37.77, 0.13, 0.12),
        blob(26.3, 39.2, 0.4, 0.22), blob(26.0, 38.4, 0.16, 0.22), blob(26.75, 37.72, 0.25, 0.1),
        blob(28.0, 36.2, 0.18, 0.32, turn=0.7), blob(27.2, 36.85, 0.25, 0.08), blob(25.5, 37.05, 0.14, 0.16),
        blob(25.35, 37.45, 0.09, 0.07), blob(25.43, 36.41, 0.07, 0.1), blob(25.15, 37.05, 0.1, 0.09),
        blob(24.68, 40.68, 0.17, 0.13), blob(25.2, 39.9, 0.2, 0.12),
    ],
    "Germany": [
        [(7.2, 53.3), (7.0, 52.6), (6.7, 52.0), (6.0, 51.85), (6.2, 51.4), (5.95, 51.0), (6.1, 50.7), (6.4, 50.3),
         (6.15, 49.9), (6.4, 49.5), (6.6, 49.2), (7.5, 49.15), (8.2, 48.97), (7.6, 48.3), (7.55, 47.6), (8.6, 47.6),
         (9.5, 47.55), (10.2, 47.3), (10.9, 47.45), (11.4, 47.5), (12.2, 47.6), (12.9, 47.5), (13.0, 47.85),
         (12.75, 48.2), (13.45, 48.55), (13.8, 48.8), (12.9, 49.35), (12.4, 49.8), (12.1, 50.3), (12.9, 50.45),
         (13.9, 50.75), (14.3, 51.0), (14.8, 50.9), (15.0, 51.1), (14.7, 51.6), (14.6, 52.3), (14.15, 52.85),
         (14.4, 53.3), (14.2, 53.9), (13.4, 54.1), (13.7, 54.45), (13.1, 54.55), (12.4, 54.35), (11.9, 54.15),
         (11.0, 54.0), (10.8, 54.3), (11.1, 54.5), (10.2, 54.45), (9.9, 54.8), (8.7, 54.9), (8.6, 54.5),
         (8.9, 54.1), (8.9, 53.9), (8.5, 53.55), (8.1, 53.5)],
        blob(8.33, 54.9, 0.07, 0.15),
    ],
    "Usa": [
        [(-124.7, 48.4), (-123.0, 49.0), (-95.15, 49.0), (-95.15, 49.4), (-94.6, 48.7), (-91.5, 48.05),
         (-89.5, 48.0), (-84.8, 46.9), (-83.5, 46.0), (-82.4, 43.0), (-83.1, 42.3), (-82.5, 41.7), (-79.0, 42.8),
         (-79.2, 43.4), (-76.5, 44.2), (-75.0, 45.0), (-71.5, 45.0), (-70.0, 46.7), (-69.2, 47.45), (-67.8, 47.1),
         (-67.8, 45.7), (-67.0, 44.8), (-68.8, 44.2), (-70.2, 43.7), (-70.8, 42.9), (-70.6, 42.0), (-70.0, 41.8),
         (-71.0, 41.5), (-72.9, 41.2), (-74.0, 40.6), (-74.1, 39.7), (-74.9, 38.9), (-75.5, 38.0), (-76.0, 37.0),
         (-75.7, 35.6), (-76.5, 34.7), (-77.9, 33.9), (-79.2, 33.2), (-80.9, 32.0), (-81.4, 30.7), (-81.2, 29.5),
         (-80.5, 28.2), (-80.0, 26.7), (-80.3, 25.3), (-81.1, 25.1), (-81.8, 26.1), (-82.7, 27.9), (-82.8, 29.1),
         (-84.0, 30.1), (-85.4, 29.7), (-86.5, 30.4), (-88.0, 30.5), (-89.6, 30.2), (-89.2, 29.2), (-90.5, 29.1),
         (-92.0, 29.6), (-93.8, 29.7), (-94.8, 29.3), (-96.4, 28.4), (-97.4, 27.3), (-97.2, 26.0), (-99.1, 26.5),
         (-99.5, 27.5), (-100.9, 29.4), (-101.4, 29.8), (-102.4, 29.8), (-103.1, 29.0), (-104.5, 29.6),
         (-106.5, 31.8), (-108.2, 31.8), (-108.2, 31.3), (-111.1, 31.3), (-114.8, 32.5), (-117.1, 32.5),
         (-118.4, 33.8), (-119.2, 34.1), (-120.6, 34.6), (-121.9, 36.6), (-122.5, 37.5), (-123.0, 38.2),
         (-123.7, 39.0), (-124.2, 40.4), (-124.1, 42.0), (-124.5, 43.0), (-123.9, 46.2), (-124.1, 47.0)],
    ],
}

STYLE = {
    # The land's two-stop gradient (top to bottom) and its shore, per look.md's map styles.
    "Greece": {"land": ("#B7B86A", "#8E9A4E"), "edge": "#E9E2C8"},
    "Germany": {"land": ("#7FB366", "#4F8A45"), "edge": "#DCE8CF"},
    "Usa": {"land": ("#C9B777", "#B4784C"), "edge": "#EFE3C2"},
}


def fit(country):
    """Least-squares affine map (lon, lat) -> (u, v) from the authored city coordinates."""
    rows, us, vs = [], [], []
    for path in sorted((ROOT / "Content/Data/Cities" / country).glob("*.json")):
        city = json.loads(path.read_text())
        lon, lat = CITIES[country][city["cityName"]]
        rows.append((lon, lat, 1.0))
        us.append(city["coordinates"][0])
        vs.append(city["coordinates"][1])

    def solve(target):
        # Normal equations for three unknowns.
        a = [[sum(r[i] * r[j] for r in rows) for j in range(3)] for i in range(3)]
        b = [sum(r[i] * t for r, t in zip(rows, target)) for i in range(3)]
        for col in range(3):
            pivot = max(range(col, 3), key=lambda r: abs(a[r][col]))
            a[col], a[pivot] = a[pivot], a[col]
            b[col], b[pivot] = b[pivot], b[col]
            for r in range(3):
                if r != col:
                    f = a[r][col] / a[col][col]
                    a[r] = [x - f * y for x, y in zip(a[r], a[col])]
                    b[r] -= f * b[col]
        return [b[i] / a[i][i] for i in range(3)]

    cu, cv = solve(us), solve(vs)
    worst = max(math.hypot(cu[0] * r[0] + cu[1] * r[1] + cu[2] - u, cv[0] * r[0] + cv[1] * r[1] + cv[2] - v)
                for r, u, v in zip(rows, us, vs))
    return cu, cv, worst


def sprite(country):
    cu, cv, worst = fit(country)
    # The sprite keeps the country's true proportions: km east per km north at its latitude.
    lat0 = sum(lat for _, lat in CITIES[country].values()) / len(CITIES[country])
    lon_span = 1.0 / cu[0]
    lat_span = 1.0 / cv[1]
    height = WIDTH * lat_span / (lon_span * math.cos(math.radians(lat0)))
    style = STYLE[country]
    # The sea is the map's border colour, the camera's background, so the drawing has no visible edge.
    border = json.loads((ROOT / "Content/Data/Maps" / f"Map{country}.json").read_text())["borderColor"]

    def place(lon, lat):
        u = cu[0] * lon + cu[1] * lat + cu[2]
        v = cv[0] * lon + cv[1] * lat + cv[2]
        return [round((u - 0.5) * WIDTH, 1), round((v - 0.5) * height, 1)]

    shapes = [{"rect": [-WIDTH / 2, -height / 2, WIDTH / 2, height / 2], "fill": border}]
    for outline in LAND[country]:
        points = [place(lon, lat) for lon, lat in outline]
        # A light shore under the land reads as surf from afar.
        shapes.append({"line": points, "closed": True, "width": 5.0, "fill": style["edge"]})
        shapes.append({"polygon": points,
                       "fill": {"from": [0, height / 2], "to": [0, -height / 2], "colors": list(style["land"])}})
    return {"name": "Country" + country, "shapes": shapes}, worst, height


def main():
    sprites = []
    for country in ("Greece", "Germany", "Usa"):
        made, worst, height = sprite(country)
        print(f"{country}: {WIDTH:.0f} x {height:.0f} units, worst city fit {worst:.3f} of the map")
        sprites.append(made)
    out = ROOT / "Content/Sprites/Countries.json"
    out.write_text(json.dumps({"sprites": sprites}, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
