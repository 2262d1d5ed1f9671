#!/usr/bin/env python3
"""Writes the offline worker's version: a hash of every file it keeps, so each new build of the
page replaces the cache a phone holds. Usage: stamp_worker.py BUILD_DIR."""
import hashlib
import pathlib
import re
import sys

out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
worker = (out / "sw.js").read_text()
files = re.search(r"var FILES = \[(.*?)\];", worker, re.S).group(1)
digest = hashlib.sha256()
for name in re.findall(r"'([^']+)'", files):
    path = out / ("index.html" if name == "./" else name)
    digest.update(path.read_bytes())
(out / "sw.js").write_text(worker.replace("@VERSION@", digest.hexdigest()[:16]))
