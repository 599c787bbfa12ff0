#!/usr/bin/env python3
"""Writes save files of the older formats 1, 2 and 3 as those game versions laid them out, and legacy records as the
first releases' runtime serialised them (its published binary record layout), with this script's own encoders (not
the game's code), so the tests read what an old install left behind. The values each file holds are the ones the
tests expect back: see the comments by each file. The second folder gets the test saves that the debug console's
save swaps put in place of the player's (the same legacy record and formats 1 and 2).

    python3 scripts/make-old-saves.py tests/Game/Fixtures Content/TestSaves
"""
import struct
import sys
from pathlib import Path

END, BYTE, INT, LONG, FLOAT, STRING, LIST, COMPOUND = 0, 1, 3, 4, 5, 8, 9, 10


def text(value):
    data = value.encode("utf-8")
    return struct.pack(">H", len(data)) + data


class Int(int):
    kind = INT


class Long(int):
    kind = LONG


class Float(float):
    kind = FLOAT


def kind_of(value):
    if isinstance(value, dict):
        return COMPOUND
    if isinstance(value, list):
        return LIST
    if isinstance(value, str):
        return STRING
    return value.kind


def payload(value, element_kind=None):
    kind = kind_of(value)
    if kind == COMPOUND:
        return b"".join(bytes([kind_of(v)]) + text(k) + payload(v) for k, v in value.items()) + bytes([END])
    if kind == LIST:
        items, element = value[0], value[1]
        return bytes([element]) + struct.pack(">i", len(items)) + b"".join(payload(i) for i in items)
    if kind == STRING:
        return text(value)
    if kind == INT:
        return struct.pack(">i", value)
    if kind == LONG:
        return struct.pack(">q", value)
    return struct.pack(">f", value)


class TagList(list):
    """A list tag: (items, element kind)."""


def ints(values):
    return TagList([[Int(v) for v in values], INT])


def strings(values):
    return TagList([list(values), STRING])


def compounds(values):
    return TagList([list(values), COMPOUND])


def root(name, content):
    return bytes([COMPOUND]) + text(name) + payload(content)


def save_file(version, chunks):
    """chunks: (id, content) in file order."""
    bodies = [root(name, content) for name, content in chunks]
    elements, offset = [], 0
    for (name, _), body in zip(chunks, bodies):
        elements.append({"startOffset": Long(offset), "chunkLength": Int(len(body)), "dataId": name})
        offset += len(body)
    index = root("dataIndex", {"indexList": compounds(elements)})
    return struct.pack("<ii", version, len(index) + 8) + index + b"".join(bodies)


def aircraft(level, unlocked):
    return {"currentLevel": Int(level), "ownedParts": Int(0), "currentFuel": Float(float("inf")),
            "engineFail": Int(0), "flapsFail": Int(0), "gearFail": Int(0), "isUnlocked": Int(1 if unlocked else 0),
            "hasBlueprint": Int(1 if unlocked else 0), "dateOfCrash": Long(0)}


def version1(with_tokens):
    # Cash under "tokens" (100, the worked chain: format 4 cash 700, tokens 150) or none (650 and 100); stars 9 in
    # "taskData", day 12, the map "Germany", the double-cash upgrade bought.
    player = {"milesTraveled": Float(321.5), "airlineName": "Gull Air", "currentLocation": "Mannheim",
              "currentMap": "Germany", "day": Int(12), "dayTime": Int(1), "nightTime": Int(0), "stars": Int(99)}
    if with_tokens:
        player["tokens"] = Int(100)
    maps = {"unlockedMaps": ints([1, 1, 0]), "unlockedUpgrades": ints([0, 1]),
            "locationsInCountries": strings(["Zakynthos", "Mannheim", "Denver"]),
            "generateDailyMission": ints([0, 0, 0]), "giftOpened": ints([1, 0, 0]),
            "locationsDailyMissions": strings(["0", "0", "0"])}
    tasks = {"stars": Int(9), "task1Tag": "land_3", "currStageTask1": Int(2), "task1Completed": Int(1)}
    planes = {"list": compounds([dict(aircraft(2, True), id=Int(1))])}
    return save_file(1, [("miscData", {"reviewed": Int(1)}), ("taskData", tasks), ("mapData", maps),
                         ("playerData", player), ("aircraftData", planes)])


def version2():
    # Cash 700, tokens 100 (format 4: tokens 150), collection power 5, stars 9, day 12; two task slots share a
    # tag, which keeps the first and leaves the second out.
    player = {"milesTraveled": Float(321.5), "airlineName": "Gull Air", "currentLocation": "Mannheim",
              "currentMap": "Germany", "day": Int(12), "dayTime": Int(1), "stars": Int(9), "cash": Int(700),
              "tokens": Int(100), "collectionPower": Int(5)}
    maps = {"unlockedMaps": ints([1, 1, 0]), "giftOpened": ints([1]), "locationsDailyMissions": strings([""]),
            "locationsInCountries": strings(["Zakynthos", "Mannheim", "Denver"]),
            "generateDailyMission": ints([0, 0, 0])}
    tasks = {"task1Tag": "land_3", "currStageTask1": Int(2), "task2Tag": "land_3", "currStageTask2": Int(1),
             "task3Tag": "fly_far", "currStageTask3": Int(4), "task3Completed": Int(1)}
    planes = {"Cub": dict(aircraft(2, True), id=Int(1))}
    return save_file(2, [("miscData", {"doubleCash": Int(1)}), ("taskData", tasks), ("mapData", maps),
                         ("playerData", player), ("playerPrefs", {"IsMusicOn": Int(0)}), ("aircraftData", planes)])


def version3():
    # Currencies cash 1234, tokens 77, seasonal 9, collection power 3; the starter pack bought; stars 9, day 12.
    player = {"milesTraveled": Float(321.5), "airlineName": "Gull Air", "currentLocation": "Mannheim",
              "currentMap": "Germany", "day": Int(12), "dayTime": Int(1), "stars": Int(9),
              "currencies": {"Cash": Int(1234), "Tokens": Int(77), "Seasonal": Int(9), "CollectionPower": Int(3)},
              "completedTutorials": strings(["hangar"])}
    maps = {"unlockedMaps": ints([1, 1, 0]), "giftOpened": ints([1]), "locationsDailyMissions": strings([""])}
    tasks = {"dailyTasks": {"lastTaskReset": Long(0), "taskData": {"land_3": {"currentStage": Int(2),
                                                                                 "wasAwarded": Int(0)}}}}
    shop = {"nonConsumables": {"boughStarterPack": Int(1)}}
    planes = {"Cub": dict(aircraft(2, True), id=Int(1))}
    return save_file(3, [("miscData", {"instantRepair": Int(1)}), ("taskData", tasks), ("mapData", maps),
                         ("playerData", player), ("playerPrefs", {"IsMusicOn": Int(0)}), ("aircraftData", planes),
                         ("seasonPassData", {}), ("shopData", shop), ("questsData", {})])


# The legacy record: one class record of 37 typed members, its texts inline, its lists as the runtime's generic
# list objects over single-dimension arrays, written after it.
LEGACY_MEMBERS = [
    ("milesTraveled", "f"), ("airlineName", "s"), ("currentLocation", "s"), ("successfulFlights", "i"),
    ("waterLands", "i"), ("currentMap", "s"), ("tokens", "i"), ("day", "i"), ("dayTime", "b"), ("nightTime", "b"),
    ("datesOfCrashes", "D"), ("dateOfLastDailyMission", "d"), ("gearFails", "B"), ("flapFails", "B"),
    ("engineFails", "B"), ("unlockedAircraft", "B"), ("unlockedMaps", "B"), ("unlockedUpgrades", "B"),
    ("locationsInCountries", "S"), ("generateDailyMission", "B"), ("giftOpened", "B"),
    ("locationsDailyMissions", "S"), ("currentFuel", "F"), ("stars", "i"), ("dateOfLastTaskReset", "d"),
    ("task1Tag", "s"), ("task2Tag", "s"), ("task3Tag", "s"), ("task1Completed", "b"), ("task2Completed", "b"),
    ("task3Completed", "b"), ("currStageTask1", "i"), ("currStageTask2", "i"), ("currStageTask3", "i"),
    ("reviewed", "b"), ("bought_gigaBundle", "b"), ("bought_megaBundle", "b"),
]
PRIMITIVE = {"f": 11, "F": 11, "i": 8, "b": 1, "B": 1, "d": 13, "D": 13}
ELEMENT = {"D": "System.DateTime", "B": "System.Boolean", "S": "System.String", "F": "System.Single"}


def lps(value):
    data = value.encode("utf-8")
    length, out = len(data), b""
    while True:
        part = length & 0x7F
        length >>= 7
        out += bytes([part | (0x80 if length else 0)])
        if not length:
            return out + data


def primitive(kind, value):
    return {"f": lambda v: struct.pack("<f", v), "F": lambda v: struct.pack("<f", v), "i": lambda v: struct.pack("<i", v),
            "b": lambda v: bytes([1 if v else 0]), "B": lambda v: bytes([1 if v else 0]),
            "d": lambda v: struct.pack("<q", v), "D": lambda v: struct.pack("<q", v)}[kind](value)


def legacy_record(values, class_name="FileAccess_Handler+SaveFile"):
    ids = iter(range(2, 10_000))
    out = bytes([0]) + struct.pack("<iiii", 1, -1, 1, 0)
    out += bytes([12]) + struct.pack("<i", 1000) + lps("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, "
                                                         "PublicKeyToken=null")
    out += bytes([5]) + struct.pack("<i", 1) + lps(class_name) + struct.pack("<i", len(LEGACY_MEMBERS))
    out += b"".join(lps(name) for name, _ in LEGACY_MEMBERS)
    types = {"f": 0, "i": 0, "b": 0, "d": 0, "s": 1}
    out += bytes(types.get(kind, 3) for _, kind in LEGACY_MEMBERS)
    for _, kind in LEGACY_MEMBERS:
        if kind in types and kind != "s":
            out += bytes([PRIMITIVE[kind]])
        elif kind not in types:
            out += lps(list_class(kind))
    out += struct.pack("<i", 1000)
    later = []
    for name, kind in LEGACY_MEMBERS:
        value = values[name]
        if kind == "s":
            out += bytes([10]) if value is None else bytes([6]) + struct.pack("<i", next(ids)) + lps(value)
        elif kind in types:
            out += primitive(kind, value)
        else:
            list_id = next(ids)
            out += bytes([9]) + struct.pack("<i", list_id)
            later.append((list_id, kind, value))
    layouts, arrays = {}, []
    for list_id, kind, items in later:
        array_id = next(ids)
        if kind in layouts:
            out += bytes([1]) + struct.pack("<ii", list_id, layouts[kind])
        else:
            layouts[kind] = list_id
            out += bytes([4]) + struct.pack("<i", list_id) + lps(list_class(kind)) + struct.pack("<i", 3)
            out += lps("_items") + lps("_size") + lps("_version")
            out += bytes([6 if kind == "S" else 7, 0, 0]) + (b"" if kind == "S" else bytes([PRIMITIVE[kind]]))
            out += bytes([8, 8])
        out += bytes([9]) + struct.pack("<i", array_id) + struct.pack("<ii", len(items), 1)
        arrays.append((array_id, kind, items))
    for array_id, kind, items in arrays:
        # The runtime's lists keep spare room: the array is longer than the list.
        if kind == "S":
            out += bytes([17]) + struct.pack("<ii", array_id, len(items) + 1)
            out += b"".join(bytes([6]) + struct.pack("<i", next(ids)) + lps(item) for item in items) + bytes([10])
        else:
            out += bytes([15]) + struct.pack("<ii", array_id, len(items) + 1) + bytes([PRIMITIVE[kind]])
            out += b"".join(primitive(kind, item) for item in items + [items[0] if items else 0])
    return out + bytes([11])


def list_class(kind):
    return (f"System.Collections.Generic.List`1[[{ELEMENT[kind]}, mscorlib, Version=4.0.0.0, Culture=neutral, "
            "PublicKeyToken=b77a5c561934e089]]")


def legacy_values():
    # Tokens 100 (the worked chain: format 4 cash 700, tokens 150), stars 9, day 12, the map "Germany", three
    # aircraft of which the second is owned (the first always is), the double-cash upgrade bought.
    return {"milesTraveled": 321.5, "airlineName": "Gull Air", "currentLocation": "Mannheim",
            "successfulFlights": 17, "waterLands": 2, "currentMap": "Germany", "tokens": 100, "day": 12,
            "dayTime": True, "nightTime": False, "datesOfCrashes": [0, 0, 0], "dateOfLastDailyMission": 0,
            "gearFails": [False, True, False], "flapFails": [False, False, False],
            "engineFails": [False, False, False], "unlockedAircraft": [False, True, False],
            "unlockedMaps": [True, True, False], "unlockedUpgrades": [False, True],
            "locationsInCountries": ["Zakynthos", "Mannheim", "Denver"],
            "generateDailyMission": [False, False, False], "giftOpened": [True, False, False],
            "locationsDailyMissions": ["0", "0", "0"], "currentFuel": [50.0, 60.0, 70.0], "stars": 9,
            "dateOfLastTaskReset": 0, "task1Tag": "land_3", "task2Tag": None, "task3Tag": None,
            "task1Completed": True, "task2Completed": False, "task3Completed": False, "currStageTask1": 2,
            "currStageTask2": 0, "currStageTask3": 0, "reviewed": True, "bought_gigaBundle": False,
            "bought_megaBundle": False}


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "tests/Game/Fixtures")
    out.mkdir(parents=True, exist_ok=True)
    files = {"format1.save": version1(True), "format1-without-tokens.save": version1(False),
             "format2.save": version2(), "format3.save": version3()}
    record = legacy_record(legacy_values())
    files["legacy.dat"] = record
    # Planted legacy files, each unreadable: garbage, a record of another class, a text running past the end.
    files["legacy-garbage.dat"] = bytes(range(256)) * 4
    files["legacy-other-class.dat"] = legacy_record(legacy_values(), "Shop_Handler+Receipt")
    cut = record.index(lps("Gull Air"))
    files["legacy-past-the-end.dat"] = record[:cut] + bytes([0x7F]) + b"Gull Air"
    for name, data in files.items():
        (out / name).write_bytes(data)
    test_saves = Path(sys.argv[2] if len(sys.argv) > 2 else "Content/TestSaves")
    test_saves.mkdir(parents=True, exist_ok=True)
    swaps = {"Legacy.bin": record, "NbtSave_v1.save": version1(True), "NbtSave_v2.save": version2()}
    for name, data in swaps.items():
        (test_saves / name).write_bytes(data)


if __name__ == "__main__":
    main()
