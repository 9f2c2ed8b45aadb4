"""The ranges of the reading table, one generated source file each, in build order."""

SLICES = [(0x4E00 + 1300 * i, 0x4E00 + 1300 * i + 1299) for i in range(15)] + [(0x9A2C, 0x9FA5)]


def slice_of(cp):
    return next(i for i, (first, last) in enumerate(SLICES) if first <= cp <= last)
