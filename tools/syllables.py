"""The library's syllable table, as the generators in tools/ read it."""
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SYLLABLE_LIST = os.path.join(ROOT, "pinyinlib", "data", "SyllableList.inc")
COUNT = 410


def read_syllables(program):
    """The table's syllables in slot order (slot 1 first); ends program with
    a message when the table does not hold exactly COUNT of them."""
    with open(SYLLABLE_LIST, encoding="utf-8") as f:
        text = "".join(line.split("//")[0] for line in f)
    found = re.findall(r'"([a-z]+)"', text)
    if len(found) != COUNT:
        raise SystemExit("%s: %s: expected %d syllables, found %d"
                         % (program, SYLLABLE_LIST, COUNT, len(found)))
    return found
