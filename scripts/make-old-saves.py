#!/usr/bin/env python3
"""Writes save files of the older formats 1, 2 and 3 as those game versions laid them out, with this script's own
encoder (not the game's writer), so the tests read what an old install left behind. The values each file holds are
the ones the tests expect back: see the comments by each file.

    python3 scripts/make-old-saves.py tests/Game/Fixtures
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


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "tests/Game/Fixtures")
    out.mkdir(parents=True, exist_ok=True)
    files = {"format1.save": version1(True), "format1-without-tokens.save": version1(False),
             "format2.save": version2(), "format3.save": version3()}
    for name, data in files.items():
        (out / name).write_bytes(data)


if __name__ == "__main__":
    main()
