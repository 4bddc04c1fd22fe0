"""PNG files from code, with the standard library only: 8-bit RGBA, unfiltered, best zlib
compression, so the same pixels always give the same bytes.

    png(width, height, pixel)     # pixel(x, y) -> (r, g, b, a) in 0..255
    png_rgba(width, height, data) # data: width * height * 4 bytes, rows top to bottom
    read_png(data)                # (width, height, RGBA bytes) of a file these functions wrote
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png(width, height, pixel):
    """A PNG of `width` x `height` RGBA pixels, `pixel(x, y)` giving each (r, g, b, a)."""
    data = bytearray()
    for y in range(height):
        for x in range(width):
            data.extend(bytes(pixel(x, y)))
    return png_rgba(width, height, data)


def png_rgba(width, height, data):
    """A PNG of ready RGBA bytes, rows top to bottom."""
    if len(data) != width * height * 4:
        raise ValueError(f"{len(data)} bytes for a {width}x{height} RGBA image")
    stride = width * 4
    rows = b"".join(b"\0" + bytes(data[y * stride:(y + 1) * stride]) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
            chunk(b"IEND", b""))


def read_png(data):
    """(width, height, RGBA bytes) of an 8-bit RGBA PNG with unfiltered rows, as written here."""
    if data[:8] != SIGNATURE:
        raise ValueError("not a PNG file")
    offset, idat, header = 8, b"", None
    while offset < len(data):
        length, kind = struct.unpack_from(">I4s", data, offset)
        body = data[offset + 8:offset + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        offset += 12 + length
    if header is None or header[2:5] != (8, 6, 0):
        raise ValueError("only 8-bit RGBA PNGs are read")
    width, height = header[:2]
    raw = zlib.decompress(idat)
    stride = width * 4 + 1
    if any(raw[y * stride] != 0 for y in range(height)):
        raise ValueError("only unfiltered PNG rows are read")
    return width, height, b"".join(raw[y * stride + 1:(y + 1) * stride] for y in range(height))
