#!/usr/bin/env python3
"""Puts the page's own files beside the module in the build folder, with the game's version in the
manifest and the offline worker's cache version: the game's version and a hash of what every file
the worker keeps holds, so a release or any change replaces the cache a phone holds, and a rebuild
of the same sources keeps it. Usage: stamp_worker.py PAGE_DIR BUILD_DIR VERSION."""
import hashlib
import pathlib
import re
import shutil
import sys

page = pathlib.Path(sys.argv[1])
out = pathlib.Path(sys.argv[2])
version = sys.argv[3]

for name in ("index.html", "quillmart-page.js"):
    shutil.copyfile(page / name, out / name)
manifest = (page / "manifest.webmanifest").read_text()
(out / "manifest.webmanifest").write_text(manifest.replace("@VERSION@", version))

worker = (page / "sw.js").read_text()
listed = re.search(r"var FILES = \[(.*?)\];", worker, re.S)
if not listed:
    sys.exit(f"stamp_worker.py: no \"var FILES = [...];\" list in {page / 'sw.js'}")
digest = hashlib.sha256()
for name in re.findall(r"'([^']+)'", listed.group(1)):
    path = out / ("index.html" if name == "./" else name)
    if not path.is_file():
        sys.exit(f"stamp_worker.py: {path} is missing (sw.js lists {name!r})")
    data = path.read_bytes()
    if name == "quillmart.js":
        # The data package's loader carries a random id, new at every link, that says nothing about
        # what players get: the data's own bytes are hashed.
        data = re.sub(rb'"package_uuid": *"[0-9a-f-]+"', b'"package_uuid":""', data)
    digest.update(name.encode() + b"\0" + data)
(out / "sw.js").write_text(worker.replace("@VERSION@", version + "-" + digest.hexdigest()[:16]))
