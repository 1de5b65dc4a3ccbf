"""The painted shapes of a PDF page that TIRAL's reports draw, read from its content stream:
what the tests of the reports' charts read back."""
import re
import zlib
from pathlib import Path


def colour(numbers):
    return tuple(round(float(value) * 255) for value in numbers)


class Shape:
    def __init__(self, kind, points, fill, stroke):
        self.kind, self.points, self.fill, self.stroke = kind, points, fill, stroke
        xs = [x for x, _ in points]
        ys = [y for _, y in points]
        self.left, self.right, self.top, self.bottom = min(xs), max(xs), min(ys), max(ys)

    @property
    def centre(self):
        return ((self.left + self.right) / 2, (self.top + self.bottom) / 2)


def page_shapes(path):
    """Every painted path of page 1's content stream: its kind ("re" for rectangles, "path"
    for the rest), its points in drawing units, and the fill and stroke colours it was painted
    with."""
    data = Path(path).read_bytes()
    streams = re.findall(rb"stream\r?\n(.*?)endstream", data, re.S)
    for stream in streams:
        try:
            text = zlib.decompress(stream).decode("latin-1")
        except zlib.error:
            continue
        if " re" in text and " m" in text:
            break
    else:
        raise RuntimeError("no page stream")
    shapes = []
    fill = stroke = (0, 0, 0)
    operands = []
    points = []
    kind = "path"
    for token in text.split():
        if re.fullmatch(r"-?[0-9.]+", token):
            operands.append(float(token))
            continue
        if token == "scn" and len(operands) >= 3:
            fill = colour(operands[-3:])
        elif token == "SCN" and len(operands) >= 3:
            stroke = colour(operands[-3:])
        elif token in ("m", "l") and len(operands) >= 2:
            points.append((operands[-2], operands[-1]))
        elif token == "c" and len(operands) >= 6:
            points.extend([(operands[-6], operands[-5]), (operands[-4], operands[-3]),
                           (operands[-2], operands[-1])])
        elif token == "re" and len(operands) >= 4:
            x, y, w, h = operands[-4:]
            points.extend([(x, y), (x + w, y + h)])
            kind = "re"
        elif token in ("S", "s", "f", "F", "f*", "B", "B*", "b", "b*"):
            if points:
                painted_fill = fill if token not in ("S", "s") else None
                painted_stroke = stroke if token not in ("f", "F", "f*") else None
                shapes.append(Shape(kind, points, painted_fill, painted_stroke))
            points = []
            kind = "path"
        elif token == "n":
            points = []
            kind = "path"
        operands = []
    return shapes
