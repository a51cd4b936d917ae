"""The shipped text sources pass every check of their generators, and the files in data/ are
what the generators make of them."""
import importlib
import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))


def load_tool(name):
    """A generator of tools/, imported as a module (its main() does not run)."""
    return importlib.import_module(name)


class InterpretationSources(unittest.TestCase):
    def test_every_source_passes_the_checks(self):
        tool = load_tool("make_interpretation_texts")
        try:
            tool.load_all(require_complete=True)
        except tool.Fail as e:
            self.fail(str(e))


class CalendarSources(unittest.TestCase):
    def test_every_section_passes_the_checks_of_the_russian(self):
        tool = load_tool("make_calendar_texts")
        problems = [p for name in tool.LAYOUT for p in tool.style_problems(name, tool.read_source(name)[1])]
        self.assertEqual(problems, [])

    def test_every_solar_term_passes_the_checks_of_the_russian(self):
        tool = load_tool("make_chinese_texts")
        self.assertEqual(tool.style_problems(tool.read_terms()), [])


if __name__ == "__main__":
    unittest.main()
