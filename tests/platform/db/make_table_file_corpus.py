#!/usr/bin/env python3
"""Writes the seed corpus of the table-file reader's fuzz target: a sound
table file and damaged copies of it (truncated, bytes flipped, a page's cell
pointer and the header's page count past the end, a second table, a trigger,
a foreign application id). Every file but "sound.db" must be refused.
usage: make_table_file_corpus.py CORPUS_DIR"""
import os
import sqlite3
import struct
import sys

APPLICATION_ID = 0x4B4C5446


def table_file(path, extra_sql=(), application_id=APPLICATION_ID):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute(f"PRAGMA application_id={application_id}")
    db.execute("CREATE TABLE customer (id INTEGER, name TEXT, ysmoney REAL, photo BLOB)")
    db.execute('CREATE UNIQUE INDEX "key" ON customer (id)')
    db.executemany("INSERT INTO customer VALUES (?, ?, ?, ?)",
                   [(i, "喆%|^=&" * (i % 7), 0.1 + 0.2 * i, bytes([i % 256]) * (i % 50)) for i in range(300)])
    for sql in extra_sql:
        db.execute(sql)
    db.commit()
    db.close()
    with open(path, "rb") as f:
        return bytearray(f.read())


def main(folder):
    os.makedirs(folder, exist_ok=True)
    sound = table_file(os.path.join(folder, "sound.db"))
    page_size = struct.unpack(">H", sound[16:18])[0]

    def write(name, data):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)

    write("bad-truncated-header.db", sound[:60])
    write("bad-truncated-half.db", sound[: len(sound) // 2])
    write("bad-truncated-page.db", sound[: page_size * 2 + 100])
    flipped = bytearray(sound)
    for offset in range(page_size + 8, len(flipped), 97):
        flipped[offset] ^= 0x5A
    write("bad-flipped-bytes.db", flipped)
    # The second page's first cell pointer beyond its page.
    pointer = bytearray(sound)
    cell_pointers = page_size + 8 if pointer[page_size] in (0x0A, 0x0D) else page_size + 12
    pointer[cell_pointers: cell_pointers + 2] = struct.pack(">H", 0xFFF0)
    write("bad-cell-pointer-past-end.db", pointer)
    # The header's page count and the schema's root page past the end of the file.
    pages = bytearray(sound)
    pages[28:32] = struct.pack(">I", 0x7FFFFFF0)
    write("bad-page-count-past-end.db", pages)
    root = bytearray(sound)
    at = root.find(b"CREATE TABLE customer")
    if at > 0:
        root[at - 1] = 0x7F  # the record's root page number, just before its SQL text
    write("bad-root-page-moved.db", root)
    os.remove(os.path.join(folder, "sound.db"))
    write("sound.db", sound)
    table_file(os.path.join(folder, "bad-second-table.db"), ["CREATE TABLE other (x)"])
    table_file(os.path.join(folder, "bad-trigger.db"),
               ["CREATE TRIGGER t AFTER INSERT ON customer BEGIN SELECT 1; END"])
    table_file(os.path.join(folder, "bad-foreign-application.db"), application_id=0)
    write("bad-empty.db", b"")
    write("bad-text.db", b"not a table file at all\n" * 10)


if __name__ == "__main__":
    main(sys.argv[1])
