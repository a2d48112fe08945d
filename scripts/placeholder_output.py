"""Where the placeholder scripts write, and the mark every layout they write carries.

The scripts write into res/ of this checkout, or into the folder TM_PLACEHOLDER_ROOT names (the
regeneration test runs them into a copy). Each layout file they write starts with a "generated"
field naming the script that was run to write it: the loader ignores the field, and it tells a
developer to change the script and run it again instead of editing the file."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.environ.get("TM_PLACEHOLDER_ROOT") or os.path.join(HERE, "..", "res")


def generator():
    """The script that was run, as "scripts/<name>.py"."""
    main = getattr(sys.modules.get("__main__"), "__file__", None) or "make-placeholders.py"
    return "scripts/" + os.path.basename(main)


def layout_json(doc):
    """The text of a layout file: its generator first, then the layout."""
    return json.dumps({"generated": generator(), **doc}, indent=1, ensure_ascii=False) + "\n"
