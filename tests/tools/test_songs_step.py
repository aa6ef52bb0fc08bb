"""The asset step tools/assets.d/20-songs.sh: it writes tiles/ and reuses its cached result."""

import os
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
STEP = os.path.join(ROOT, "tools", "assets.d", "20-songs.sh")


class SongsStep(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.env = dict(os.environ, OMBRELUNE_CACHE=os.path.join(self.tmp, "cache"))

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def run_step(self, out, env):
        return subprocess.run(["bash", STEP, ROOT, out], env=env, capture_output=True, text=True)

    def test_second_run_is_served_from_the_cache(self):
        out1 = os.path.join(self.tmp, "out1")
        first = self.run_step(out1, self.env)
        self.assertEqual(first.returncode, 0, first.stderr)
        listed = sorted(os.listdir(os.path.join(out1, "tiles")))
        self.assertTrue(listed)
        # With no working python3 on the path the converter cannot run, so only a cache hit
        # can produce the files the second time.
        fake_bin = os.path.join(self.tmp, "bin")
        os.makedirs(fake_bin)
        with open(os.path.join(fake_bin, "python3"), "w") as f:
            f.write("#!/bin/sh\nexit 3\n")
        os.chmod(os.path.join(fake_bin, "python3"), 0o755)
        env = dict(self.env, PATH=fake_bin + os.pathsep + self.env["PATH"])
        out2 = os.path.join(self.tmp, "out2")
        second = self.run_step(out2, env)
        self.assertEqual(second.returncode, 0, second.stderr)
        self.assertEqual(sorted(os.listdir(os.path.join(out2, "tiles"))), listed)
        for name in listed:
            with open(os.path.join(out1, "tiles", name), "rb") as a, \
                    open(os.path.join(out2, "tiles", name), "rb") as b:
                self.assertEqual(a.read(), b.read(), name)

    def test_failed_conversion_fails_the_step(self):
        fake_bin = os.path.join(self.tmp, "bin")
        os.makedirs(fake_bin)
        with open(os.path.join(fake_bin, "python3"), "w") as f:
            f.write("#!/bin/sh\nexit 3\n")
        os.chmod(os.path.join(fake_bin, "python3"), 0o755)
        env = dict(self.env, PATH=fake_bin + os.pathsep + self.env["PATH"])
        result = self.run_step(os.path.join(self.tmp, "out"), env)
        self.assertNotEqual(result.returncode, 0)
        self.assertFalse(os.listdir(os.path.join(self.tmp, "cache", "songs")),
                         "a failed run must leave no cache entry behind")


if __name__ == "__main__":
    unittest.main()
