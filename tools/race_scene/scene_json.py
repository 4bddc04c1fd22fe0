"""Scene objects and components as the content loader reads them, and the file's layout."""

import json


def r(value):
    """Millimetres are plenty; adding 0.0 writes a rounded -0.0 as 0.0."""
    return round(value, 3) + 0.0


def pose(circuit, s, lateral=0.0, lift=0.0):
    """A transform on the centre line at `s`, `lateral` metres to the left, `lift` above the
    road, facing along the track."""
    x, z = circuit.place(s, lateral)
    return {"position": [r(x), r(circuit.height(s) + lift), r(z)],
            "rotation": [0, r(circuit.heading(s)), 0]}


def obj(name, components=(), children=(), tag=None, active=True, transform=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if transform:
        o["transform"] = transform
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(kind, fields=None, enabled=True):
    c = {"type": kind}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def trigger(size, centre=(0.0, 2.0, 0.0)):
    return comp("BoxCollider", {"isTrigger": True, "size": list(size), "center": list(centre)})


def mesh(vertices, triangles, surface=None):
    fields = {"vertices": vertices, "triangles": triangles}
    if surface:
        fields["surface"] = surface
    return comp("MeshCollider", fields)


def dump(value, indent=0):
    """JSON with scalars and short lists on one line, so the file stays readable."""
    pad = "  " * indent
    flat = json.dumps(value, separators=(", ", ": "))
    if isinstance(value, (dict, list)) and len(pad) + len(flat) <= 80:
        return flat
    if isinstance(value, dict):
        items = [f'{pad}  {json.dumps(k)}: {dump(v, indent + 1)}' for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list) and value and any(isinstance(v, (dict, list)) for v in value):
        items = [pad + "  " + dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    if isinstance(value, list):
        parts = [json.dumps(v) for v in value]
        line = "[" + ", ".join(parts) + "]"
        if len(line) + len(pad) <= 96:
            return line
        rows, row = [], []
        for part in parts:
            if row and len(pad) + 2 + len(", ".join(row + [part])) > 96:
                rows.append(", ".join(row))
                row = []
            row.append(part)
        rows.append(", ".join(row))
        return "[\n" + ",\n".join(pad + "  " + row for row in rows) + "\n" + pad + "]"
    return json.dumps(value)
