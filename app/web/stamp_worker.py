#!/usr/bin/env python3
"""Writes the game's version into the page's manifest, and the offline worker's cache version: the
game's version and a hash of every file the worker keeps, so a new release (and each new build) of
the page replaces the cache a phone holds. Usage: stamp_worker.py BUILD_DIR VERSION."""
import hashlib
import pathlib
import re
import sys

out = pathlib.Path(sys.argv[1])
version = sys.argv[2]
manifest = out / "manifest.webmanifest"
manifest.write_text(manifest.read_text().replace("@VERSION@", version))
worker = (out / "sw.js").read_text()
files = re.search(r"var FILES = \[(.*?)\];", worker, re.S).group(1)
digest = hashlib.sha256()
for name in re.findall(r"'([^']+)'", files):
    path = out / ("index.html" if name == "./" else name)
    digest.update(path.read_bytes())
(out / "sw.js").write_text(worker.replace("@VERSION@", version + "-" + digest.hexdigest()[:16]))
