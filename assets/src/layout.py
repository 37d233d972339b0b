"""The game's board-area layout, computed the way the game computes it.

Used by the preview and the geometry check to place points, slots and
buttons exactly where the game draws them, so that the pictures can be
checked against those places at any window size.
"""
from dataclasses import dataclass, field


def dround(v):
    """Round to nearest, halves to the even neighbour (Python's round does this)."""
    return int(round(v))


def trunc(v):
    return int(v)


@dataclass
class Layout:
    client: tuple
    drawbox: tuple           # left, top, width, height of the board area in the window
    buttonbox: tuple         # left, top, width, height of the bottom bar in the window
    hand: tuple              # left, top, right, bottom (board-area pixels)
    slot_area: tuple
    slot_size: int
    slot_col_gap: int
    slot_row_gap: int
    board: tuple
    ring_spacing: int
    board_margin: int
    point_size: int
    rings: list = field(default_factory=list)     # Bounds per ring
    centers: dict = field(default_factory=dict)   # (ring, pos) -> (x, y)
    buttons: list = field(default_factory=list)   # four squares, bottom-bar pixels

    def slot_rect(self, k):
        l, t = self.slot_area[0], self.slot_area[1]
        if k % 2 == 0:
            l += self.slot_size + self.slot_col_gap
        t += ((k - 1) // 2) * (self.slot_size + self.slot_row_gap)
        return (l, t, l + self.slot_size, t + self.slot_size)

    def point_rect(self, ring, pos):
        x, y = self.centers[(ring, pos)]
        s = self.point_size // 2
        return (x - s, y - s, x + s, y + s)


DX = {1: 0, 2: 1, 3: 2, 4: 2, 5: 2, 6: 1, 7: 0, 8: 0}
DY = {1: 0, 2: 0, 3: 0, 4: 1, 5: 2, 6: 2, 7: 2, 8: 1}


def compute(cw, ch):
    """Layout for a window whose client area is cw x ch pixels.

    The board area is the client area less 80 pixels at the top (title bar)
    and 40 at the right, above the bottom bar (height ch div 14, 40 pixels
    short of the right edge).
    """
    bar_h = ch // 14
    db_w, db_h = cw - 40, ch - 80 - bar_h
    drawbox = (0, 80, db_w, db_h)
    buttonbox = (0, ch - bar_h, cw - 40, bar_h)
    h = ch
    rw, rh = db_w, db_h - 100                      # R: bottom raised by 100

    w = dround(h * 130 / 500)
    hand = (0, 0, w, dround(w * 2.3076923076923075))
    slot_area = (hand[0] + w // 8, hand[1] + w // 20, hand[2] - w // 8, hand[3] - w // 12)
    slot_size = w // 3
    col_gap = (slot_area[2] - slot_area[0]) - 2 * slot_size
    row_gap = dround(((slot_area[3] - slot_area[1]) - 5 * slot_size) / 4)

    left, top, right, bottom = w + 20, 0, rw - 80, rh
    W, H = right - left, bottom - top
    a = trunc(H * 1.3333333333333333)
    b = trunc(W * 0.75)
    if a + left <= rw:
        right = left + a
    else:
        bottom = top + b
    shift = (rw - right) // 2
    left, right = left + shift, right + shift
    board = (left, top, right, bottom)
    W, H = right - left, bottom - top

    lay = Layout((cw, ch), drawbox, buttonbox, hand, slot_area, slot_size, col_gap, row_gap,
                 board, dround(H * 0.13333333333333333), dround(H * 0.06666666666666667),
                 dround(H * 0.11666666666666667))
    for r in (1, 2, 3):
        g = lay.board_margin + (r - 1) * lay.ring_spacing
        bounds = (g + left, g + top, W - g + left, H - g + top)
        lay.rings.append(bounds)
        hw, hh = (bounds[2] - bounds[0]) // 2, (bounds[3] - bounds[1]) // 2
        for p in range(1, 9):
            lay.centers[(r, p)] = (bounds[0] + DX[p] * hw, bounds[1] + DY[p] * hh)

    # bottom bar: client rect moved in by 25 left/right and 5 top/bottom
    side = bar_h - 10
    x = 25
    for i in range(4):
        lay.buttons.append((x, 5, x + side, 5 + side))
        x += side + (30 if i == 0 else 10)
    return lay
