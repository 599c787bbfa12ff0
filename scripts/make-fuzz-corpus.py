#!/usr/bin/env python3
"""Writes the seed corpora of the fuzzers: a few small NBT files and save files, encoded here
independently of the game's own writer. Run from anywhere; it rewrites fuzz/corpus/."""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz", "corpus")
END, BYTE, INT, LONG, FLOAT, STRING, LIST, COMPOUND = 0, 1, 3, 4, 5, 8, 9, 10


def text(value):
    data = value.encode("utf-8")
    return struct.pack(">H", len(data)) + data


def payload(kind, value):
    if kind == BYTE:
        return struct.pack(">b", value)
    if kind == INT:
        return struct.pack(">i", value)
    if kind == LONG:
        return struct.pack(">q", value)
    if kind == FLOAT:
        return struct.pack(">f", value)
    if kind == STRING:
        return text(value)
    if kind == LIST:
        element_kind, elements = value
        return bytes([element_kind]) + struct.pack(">i", len(elements)) + b"".join(
            payload(element_kind, e) for e in elements)
    return b"".join(bytes([k]) + text(n) + payload(k, v) for n, k, v in value) + b"\0"


def nbt_file(name, children):
    return bytes([COMPOUND]) + text(name) + payload(COMPOUND, children)


def save_file(chunks, version=4):
    body, index, offset = b"", [], 0
    for name, children in chunks:
        chunk = nbt_file(name, children)
        index.append([("startOffset", LONG, offset), ("chunkLength", INT, len(chunk)), ("dataId", STRING, name)])
        body += chunk
        offset += len(chunk)
    index_bytes = nbt_file("dataIndex", [("indexList", LIST, (COMPOUND, index))])
    return struct.pack("<ii", version, len(index_bytes) + 8) + index_bytes + body


def write(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


every_kind = [
    ("byte", BYTE, -2), ("int", INT, 417), ("long", LONG, 0x48D9A1B2C3D4E5F6), ("float", FLOAT, 0.87),
    ("airlineName", STRING, "Sky \U0001F6EB"), ("unlockedMaps", LIST, (INT, [1, 0, 0])),
    ("completedTutorials", LIST, (STRING, ["Takeoff", "Landing"])), ("empty", LIST, (COMPOUND, [])),
    ("currencies", COMPOUND, [("Cash", INT, 600), ("Tokens", INT, 50)]),
    ("rewardData", LIST, (COMPOUND, [[("isFreeRewardClaimed", INT, 1)], []])),
]
write("NbtReaderFuzz", "every_kind.nbt", nbt_file("playerData", every_kind))
write("NbtReaderFuzz", "empty_root.nbt", nbt_file("", []))
write("NbtReaderFuzz", "nested_lists.nbt", nbt_file("root", [("l", LIST, (LIST, [(LIST, [(INT, [7])]), (END, [])]))]))

route = [("personalBestQuality", FLOAT, 0.9), ("bestAwardedStars", INT, 3), ("dateOfPb", LONG, 1),
         ("routeSeen", INT, 1), ("unlockShown", INT, 0)]
new_game = [
    ("mapData", [("unlockedMaps", LIST, (INT, [1, 0, 0])), ("Greece", COMPOUND, [("route-1", COMPOUND, route)])]),
    ("playerData", [("currentMap", STRING, "Greece"), ("day", INT, 1), ("milesTraveled", FLOAT, 12.5)]),
    ("taskData", [("dailyTasks", COMPOUND, [("lastTaskReset", LONG, 5)])]),
    ("miscData", []), ("playerPrefs", [("IsMusicOn", INT, 1)]),
    ("aircraftData", [("Skylark", COMPOUND, [("currentFuel", FLOAT, 80.0), ("id", INT, 1)])]),
    ("seasonPassData", []), ("shopData", []), ("questsData", []),
]
write("SaveFileFuzz", "new_game.save", save_file(new_game))
write("SaveFileFuzz", "one_chunk.save", save_file([("playerData", every_kind)]))
write("SaveFileFuzz", "version_2.save", save_file(new_game[:6], version=2))
