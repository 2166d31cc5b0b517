"""The login picture and the groups' pictures are shown, also under the
moving highlight, and the X server holds their pixels: the process keeps no
more shared memory than one copy of them on the way there (the toolkit's own
image drawing keeps scratch images of 768 KiB for the life of the process)."""

import unittest

from kivo_e2e import SessionTest


def colours(shot, box):
    width, _, rgb = shot
    left, top, right, bottom = box
    seen = set()
    for y in range(top, bottom):
        row = (y * width) * 3
        for x in range(left, right):
            seen.add(bytes(rgb[row + 3 * x:row + 3 * x + 3]))
    return len(seen)


def shared_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("RssShmem:"):
                return int(line.split()[1])
    return 0


# 4 bytes a pixel: the login picture, 260 x 180, and ten icons of 48 x 48.
PICTURES_KIB = (260 * 180 + 10 * 48 * 48) * 4 / 1024.0


class Pictures(SessionTest, unittest.TestCase):

    def test_pictures_are_drawn_from_the_server(self):
        s = self.session()
        # The second group is held while it is spoken: the highlight is then
        # behind its picture, whose transparent parts show it.
        s.hold_on("d")
        s.start()
        login = s.login_window()
        s.wait_drawn(login)
        width, _ = s.geometry(login)
        # The picture fills the left two columns of the login window's grid.
        self.assertGreater(colours(s.screenshot(login), (0, 0, width // 3, 200)), 100)

        board = s.login()
        s.wait_holding()
        s.wait_drawn(board)
        shot = s.screenshot(board)
        for group in range(10):
            left, top, right, bottom = s.cell_box(group, group + 1, 0, 2)
            picture = (left + 4, top + 4, right - 4, (top + bottom) // 2)
            self.assertGreater(colours(shot, picture), 12, "the picture of group %d" % (group + 1))
        self.assertLessEqual(shared_kib(s.kivo.pid), PICTURES_KIB)
        s.release()
        s.close(board)
        self.assertEqual(s.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
