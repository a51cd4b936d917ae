"""The generator of the interpretation texts refuses an aspect section that names some, not all,
of the aspects of its class that its pair of bodies can form."""
import unittest

from test_shipped_sources import load_tool

tool = load_tool("make_interpretation_texts")

FILLER = " Остальное в этом разделе говорит о характере и судьбе."


class AspectClass(unittest.TestCase):
    def problems(self, row, key, text):
        return tool.aspect_class_problems("aspects", row, "aspects/x.txt", {key: text + FILLER})

    def test_refuses_part_of_the_class(self):
        # row, key (the other body, the class), text, the aspects it leaves out
        cases = [
            (0, "4.2", "Квадрат или оппозиция между Солнцем и Марсом дают характер борца.", "полуквадрат"),
            (4, "0.2", "Марс в квадрате или оппозиции к Солнцу рвётся вперёд.", "полуквадрат"),
            (4, "10.2", "Квадрат к узлу тревожит, оппозиция к нему тянет назад.", "полуквадрат"),
            (8, "9.1", "Долгий секстиль Нептуна и Плутона знаком всему веку.", "полусекстиль, трин"),
            (8, "9.1", "Секстиль и полусекстиль, в тринадцать лет…", "трин"),
            (7, "8.1", "Секстиль или трин между Ураном и Нептуном.", "полусекстиль"),
            (2, "3.1", "Секстиль Меркурия к Венере красит речь.", "полусекстиль"),
            (3, "2.1", "Полусекстиль Венеры к Меркурию…", "секстиль"),
        ]
        for row, key, text, missing in cases:
            with self.subTest(text=text):
                found = self.problems(row, key, text)
                self.assertEqual(len(found), 1, found)
                self.assertIn(f"@{key}", found[0])
                self.assertTrue(found[0].split(" but not ")[1].startswith(missing + ","), found[0])

    def test_passes_the_whole_class_or_the_class_named(self):
        cases = [
            (0, "4.2", "Полуквадрат, квадрат или оппозиция между Солнцем и Марсом дают характер борца."),
            (4, "0.2", "Марс в полуквадрате, квадрате или оппозиции к Солнцу рвётся вперёд."),
            (0, "4.2", "Напряжённый аспект между Солнцем и Марсом даёт характер борца."),
            (8, "9.1", "Полусекстиль, секстиль и трин Нептуна с Плутоном знакомы целым векам."),
            (8, "9.1", "Гармоничный аспект Нептуна и Плутона, в тринадцать лет…"),
            # the pairs that stay close name what they can form, and may name what they cannot
            (0, "3.2", "Полуквадрат — единственный из них; квадрат и оппозиция невозможны."),
            (3, "0.1", "Из гармоничных связей возможен только полусекстиль."),
            (2, "3.1", "Полусекстиль или секстиль; трина между ними не бывает."),
            (3, "2.2", "Только полуквадрат: Меркурий и Венера не образуют квадрата."),
            (0, "2.1", "Полусекстиль между ними невозможен: Меркурий не уходит так далеко."),
            (2, "0.2", "Квадрата и оппозиции между Меркурием и Солнцем не бывает."),
            # a section of the other class is not read for this one's names
            (0, "4.1", "В отличие от квадрата, трин и секстиль, как и полусекстиль, не ранят."),
        ]
        for row, key, text in cases:
            with self.subTest(text=text):
                self.assertEqual(self.problems(row, key, text), [])


if __name__ == "__main__":
    unittest.main()
