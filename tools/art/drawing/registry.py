"""The list of pictures: resource path -> drawing, size, 9-slice border, group.

border is [left, bottom, right, top] in pixels, the order the canvas reads
from <path>.sprite.json.
"""

PICTURES = []


def picture(path, w, h, group, border=None, svg_name=None, note=""):
    """Registers one picture; the decorated function returns the SVG text."""

    def wrap(fn):
        PICTURES.append(
            dict(path=path, w=w, h=h, group=group, border=border, fn=fn, svg=svg_name, note=note)
        )
        return fn

    return wrap


def add(path, w, h, group, fn, border=None, note=""):
    PICTURES.append(dict(path=path, w=w, h=h, group=group, border=border, fn=fn, svg=None, note=note))


def alias(path, of, group, note=""):
    """A second resource path drawn from the same SVG as an existing one."""
    PICTURES.append(dict(path=path, alias=of, group=group, note=note))
