#!/usr/bin/env python3
"""Prints a recipe of a guide's page, <pre id="ID">, as the page shows it.

Usage: guide_recipe.py PAGE ID
"""
import html
import re
import sys

page, recipe = sys.argv[1], sys.argv[2]
with open(page, encoding="utf-8") as file:
    text = file.read()
found = re.search(r'<pre id="%s">(.*?)</pre>' % re.escape(recipe), text, re.S)
if not found:
    sys.exit(f"{page} has no recipe <pre id=\"{recipe}\">")
print(html.unescape(re.sub(r"<[^>]+>", "", found.group(1))))
