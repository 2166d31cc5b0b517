"""A person taken to another PC through the Settings window: Export writes one
archive, Import on a fresh working directory gives the same person, a person
who is there is replaced only when the carer says so, and a hostile archive
changes nothing."""

import io
import os
import shutil
import tarfile
import time
import unittest

from kivo_e2e import SessionTest, wait_until

DICT = "W HELLO\nW THERE\nD  hello-there\n"
CONF = "label1 ABC\nmode spell\ntime 2.5\n"


def tree(top):
    """Every file below `top` with its bytes."""
    found = {}
    for folder, _, files in os.walk(top):
        for name in files:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, top)] = f.read()
    return found


def with_size(path, header_at, size):
    """The member whose header is at `header_at` declares `size` bytes (which the archive does not hold)."""
    with open(path, "r+b") as f:
        f.seek(header_at)
        header = bytearray(f.read(512))
        header[124:136] = b"%011o\0" % size
        header[148:156] = b" " * 8
        header[148:156] = b"%06o\0 " % sum(header)
        f.seek(header_at)
        f.write(header)


class PersonTransfer(SessionTest, unittest.TestCase):

    def open_settings(self, s, name):
        return s.open_settings(name)[1]

    def answer(self, s, title, key="Return"):
        """Waits for the dialog `title` and answers it with `key`."""
        dialog = s.wait_window("^%s$" % title)
        s.wait_drawn(dialog)
        time.sleep(0.3)
        s.key(dialog, key)
        s.wait_gone(dialog)

    def export_ann(self):
        """ann's folder of a first working directory, exported into its home folder; the archive's path."""
        s = self.session()
        s.make_profiles(["ann"])
        s.write("users/ann/aac.conf", CONF)
        s.write("users/ann/logs/dict.txt", DICT)
        s.write("users/ann/journal/2027-01-02.tsv", "08:00:01.000\tselect\tgroup\n")
        s.start()
        settings = self.open_settings(s, "ann")
        s.key(settings, "alt+e")
        chooser = s.wait_window("^Export: the folder for the archive$")
        s.wait_drawn(chooser)
        time.sleep(0.3)
        s.key(chooser, "alt+e")
        self.answer(s, "Export and import")
        archives = [n for n in os.listdir(s.dir) if n.startswith("kivo-ann-") and n.endswith(".tar")]
        self.assertEqual(len(archives), 1, os.listdir(s.dir))
        return os.path.join(s.dir, archives[0]), tree(s.path("users", "ann"))

    def import_into(self, s, archive_name, as_name="zed"):
        """Opens Settings for `as_name` and imports the archive of that name from the home folder."""
        settings = self.open_settings(s, as_name)
        s.key(settings, "alt+i")
        chooser = s.wait_window("^Import: the archive of a person$")
        s.wait_drawn(chooser)
        time.sleep(0.3)
        s.type(chooser, archive_name)
        time.sleep(0.5)
        s.key(chooser, "Return")
        return settings

    def test_export_then_import_on_a_fresh_working_directory_gives_the_same_person(self):
        archive, ann = self.export_ann()
        s = self.session()
        s.make_profiles(["zed"])
        shutil.copy(archive, s.dir)
        s.start()
        self.import_into(s, os.path.basename(archive))
        self.answer(s, "Export and import")
        self.assertEqual(tree(s.path("users", "ann")), ann)
        self.assertEqual(sorted(os.listdir(s.path("users"))), ["ann", "zed"])
        # ann logs in as she was, with her settings. The name goes into the
        # login window only once Settings is gone (under the emulator the
        # typing could reach it before its close).
        settings = s.wait_window("^Settings - zed$")
        s.key(settings, "Escape")
        s.wait_gone(settings)
        login = s.login_window()
        s.set_name(login, "ann")
        s.click_ok(login)
        s.wait_board()
        self.assertIn("User name - ann \n", s.stdout())

    def test_a_person_who_is_there_is_replaced_only_when_the_carer_says_so(self):
        archive, ann = self.export_ann()
        s = self.session()
        s.make_profiles(["ann"])
        s.write("users/ann/logs/dict.txt", "W OTHER\n")
        before = tree(s.path("users"))
        shutil.copy(archive, s.dir)
        s.start()
        self.import_into(s, os.path.basename(archive), as_name="ann")
        self.answer(s, "Export and import", key="Escape")  # the question: no
        self.assertEqual(tree(s.path("users")), before)
        settings = s.wait_window("^Settings - ann$")
        s.key(settings, "Escape")
        s.wait_gone(settings)
        self.import_into(s, os.path.basename(archive), as_name="ann")
        self.answer(s, "Export and import", key="alt+y")  # the question: yes
        self.answer(s, "Export and import")  # imported
        self.assertEqual(tree(s.path("users", "ann")), ann)
        self.assertEqual(os.listdir(s.path("users")), ["ann"])

    def test_a_hostile_archive_is_refused_with_nothing_changed(self):
        s = self.session()
        s.make_profiles(["zed"])
        manifest = b"kivo person archive 1\nname zed\n"
        hostile = {
            "link.tar": [("MANIFEST", manifest), ("zed/stolen", "->/etc/passwd")],
            "escape.tar": [("MANIFEST", manifest), ("zed/../../outside", b"x")],
            "huge.tar": [("MANIFEST", manifest), ("zed/aac.conf", 0o77777777777)],
        }
        for name, members in hostile.items():
            with tarfile.open(s.path(name), "w", format=tarfile.USTAR_FORMAT) as tar:
                for member, content in members:
                    info = tarfile.TarInfo(member)
                    if isinstance(content, str):
                        info.type, info.linkname = tarfile.SYMTYPE, content[2:]
                        tar.addfile(info)
                    elif isinstance(content, int):
                        tar.addfile(info)
                        huge_header = tar.offset - 512
                        huge_size = content
                    else:
                        info.size = len(content)
                        tar.addfile(info, io.BytesIO(content))
            if name == "huge.tar":
                with_size(s.path(name), huge_header, huge_size)
        before = tree(s.path("users"))
        s.start()
        for name in hostile:
            with self.subTest(archive=name):
                self.import_into(s, name)
                self.answer(s, "Export and import")
                s.key(s.wait_window("^Settings - zed$"), "Escape")
                wait_until(lambda: len(s.visible_windows()) == 1, "the Settings window to close")
        self.assertEqual(tree(s.path("users")), before)
        self.assertEqual(os.listdir(s.path("users")), ["zed"])
        self.assertFalse(os.path.exists(os.path.join(os.path.dirname(s.dir), "outside")))


if __name__ == "__main__":
    unittest.main()
